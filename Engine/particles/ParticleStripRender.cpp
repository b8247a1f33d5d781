// The strip classes, drawn through the application's quad batch with the system's effect:
// "StripAll" draws each particle's trail (or, with trailLen 10, a straight streak to its start
// point), "StripOne" one ribbon through all particles, newest to oldest. Points are taken to
// world space here (the node's matrix is not pushed). Every segment is one quad that faces the
// eye: its side vectors are the cross product of the segment with the line from the eye to a
// reference point, scaled by the width at that end.
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleDrawing.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

namespace tkx {

namespace {

// The length of trailLen that draws straight streaks instead of the recorded trails.
constexpr int32_t kStreakTrailLen = 10;

struct StripEnd {
    CVector point;
    CVector reference;  // the point the eye looks at for this end's side vector
    float width;
    uint32_t colour;
    float v;
};

CVector SideVector(const CVector& direction, const StripEnd& end, const CVector& eye)
{
    return direction.Cross(end.reference - eye).Normalized() * end.width;
}

// The quad from start to end: start - s0, start + s0, end + s1, end - s1 (u 0, 1, 1, 0). s0 is
// computed when startSide is null, else taken from it; the end's side vector is returned for
// the next segment.
CVector WriteSegment(const StripEnd& start, const StripEnd& end, const CVector& eye, const CVector* startSide)
{
    const CVector direction = end.point - start.point;
    const CVector s0 = startSide ? *startSide : SideVector(direction, start, eye);
    const CVector s1 = SideVector(direction, end, eye);
    WorldVertex* quad = APP0->ReserveWorldQuad();
    const CVector p0 = start.point - s0, p1 = start.point + s0, p2 = end.point + s1, p3 = end.point - s1;
    quad[0] = {p0.x, p0.y, p0.z, start.colour, 0.0f, start.v};
    quad[1] = {p1.x, p1.y, p1.z, start.colour, 1.0f, start.v};
    quad[2] = {p2.x, p2.y, p2.z, end.colour, 1.0f, end.v};
    quad[3] = {p3.x, p3.y, p3.z, end.colour, 0.0f, end.v};
    return s1;
}

CVector ToWorld(const CMatrix& world, const CVector& p)
{
    return world.TransformNormal(p) + CVector{world.m41, world.m42, world.m43};
}

// A point of the system's space in world space: through the node's matrix with updateXForm,
// else relative to its origin.
CVector WorldPoint(const ParticleSystem& system, const CMatrix& world, const CVector& position, const CVector& origin)
{
    return system.updateXForm ? ToWorld(world, position) : position + origin;
}

// The states of the strips and the batch with the system's effect; false without the
// application to batch with.
bool BeginStrips(IDevice& device, ParticleSystem& system)
{
    if (!APP0)
        return false;
    ApplyParticleBlend(device, system.blendMode);
    BindParticleTexture(device, system);
    device.SetCullMode(kParticleCullClockwise, true);
    APP0->BeginQuadBatch(QuadBatch::kWorldKind);
    APP0->SetQuadBatchEffect(system.m_shader);
    return true;
}

void EndStrips()
{
    APP0->FlushQuadBatchIfAny();
    APP0->SetQuadBatchEffect(nullptr);
}

void DrawStreak(const ParticleSystem& system, const CMatrix& world, const Particle& particle, const CVector& eye)
{
    const CVector current = WorldPoint(system, world, particle.position, particle.origin);
    const CVector reference = system.updateXForm ? particle.origin : current;
    const StripEnd start{current, reference, particle.size, particle.color, 0.0f};
    const StripEnd end{WorldPoint(system, world, particle.startPosition, particle.origin), reference, particle.size,
                       particle.color, 1.0f};
    WriteSegment(start, end, eye, nullptr);
}

// From the particle to its newest trail point, then back through the older points to point 0.
void DrawTrail(const ParticleSystem& system, const CMatrix& world, const Particle& particle, const CVector& eye)
{
    const int n = particle.trail ? std::min(int(particle.trailCount), TrailBuffer::kPoints) : 0;
    if (n <= 0)
        return;
    const float g = 1.0f / float(n + 1);
    const CVector first = WorldPoint(system, world, particle.position, particle.origin);
    StripEnd start{first, first, particle.size, particle.color, 0.0f};
    CVector side;
    for (int i = 0; i < n; ++i) {
        const TrailPoint& point = particle.trail->points[n - 1 - i];
        const CVector p = WorldPoint(system, world, point.position, point.origin);
        start.v = 1.0f - float(i - 1) * g;
        const StripEnd end{p, p, point.size, point.color, 1.0f - float(i) * g};
        side = WriteSegment(start, end, eye, i == 0 ? nullptr : &side);
        start = end;
    }
}

}  // namespace

int StripAllParticleSystem::Render(const CMatrix& world, ParticleSystemInstance& instance)
{
    IDevice* device = BeginParticleDraw(instance);
    if (!device || !BeginStrips(*device, *this))
        return 1;
    const CVector eye = *device->GetCameraPosition();
    const uint32_t drawn = DrawnParticleCount(instance);
    const Particle* particle = instance.head;
    for (uint32_t p = 0; p < drawn && particle; ++p, particle = particle->next) {
        if (trailLen == kStreakTrailLen)
            DrawStreak(*this, world, *particle, eye);
        else
            DrawTrail(*this, world, *particle, eye);
    }
    EndStrips();
    return 1;
}

int StripOneParticleSystem::Render(const CMatrix& world, ParticleSystemInstance& instance)
{
    IDevice* device = BeginParticleDraw(instance);
    if (!device || !BeginStrips(*device, *this))
        return 1;
    const CVector eye = *device->GetCameraPosition();
    const float scale = std::sqrt(world.m11 * world.m11 + world.m21 * world.m21 + world.m31 * world.m31);
    const int count = int(DrawnParticleCount(instance));
    const auto end = [&](const Particle& particle, int index, float v) {
        return StripEnd{WorldPoint(*this, world, particle.position, particle.origin), particle.origin,
                        particle.size * scale, particle.color,
                        texTiling ? v : float(index) / float(count)};
    };
    const Particle* particle = instance.head;
    CVector side;
    for (int i = 0; i + 1 < count && particle->next; ++i, particle = particle->next)
        side = WriteSegment(end(*particle, i, 0.0f), end(*particle->next, i + 1, 1.0f), eye, i == 0 ? nullptr : &side);
    EndStrips();
    return 1;
}

}  // namespace tkx
