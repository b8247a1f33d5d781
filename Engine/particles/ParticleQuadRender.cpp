// The quad render classes: "Quad" and "GlowQuad" face the camera, "Sprite" lies flat, parallel
// to the ground (on the terrain with specific). Each particle is one quad of the instance's one
// indexed draw from the class's quad range.
#include "Core/math/MathUtil.h"
#include "Engine/ITraceLine.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleDrawing.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

#include <algorithm>

namespace tkx {

namespace {

// Water cells of 32 units: the grid the sprites' ground height is sampled in.
constexpr float kGroundSampleScale = 0.03125f;

struct QuadCorners {
    CVector offsets[4];
};

// Corner offsets scaled by the particle's size (times the factor), the particle's colour, and
// texture coordinates (0, 0), (0, 1), (1, 1), (1, 0).
void WriteParticleQuad(WorldVertex* quad, const CVector& base, const QuadCorners& corners, float size, uint32_t colour)
{
    const CVector p0 = base + corners.offsets[0] * size, p1 = base + corners.offsets[1] * size;
    const CVector p2 = base + corners.offsets[2] * size, p3 = base + corners.offsets[3] * size;
    quad[0] = {p0.x, p0.y, p0.z, colour, 0.0f, 0.0f};
    quad[1] = {p1.x, p1.y, p1.z, colour, 0.0f, 1.0f};
    quad[2] = {p2.x, p2.y, p2.z, colour, 1.0f, 1.0f};
    quad[3] = {p3.x, p3.y, p3.z, colour, 1.0f, 0.0f};
}

// The blend, texture and cull states of the class, then one quad per drawn particle, newest
// first; sizeFactor scales every particle.
template <class BasePoint>
void DrawQuads(IDevice& device, const ParticleSystem& system, const ParticleSystemInstance& instance,
               ParticleIndexRange range, int cullMode, const QuadCorners& corners, float sizeFactor,
               BasePoint&& basePoint)
{
    ApplyParticleBlend(device, system.blendMode);
    BindParticleTexture(device, system);
    device.SetCullMode(cullMode, true);
    const int drawn = int(DrawnParticleCount(instance));
    DrawParticleVertices(device, system.m_shader, range, PRIMITIVE_TRIANGLE_LIST, 4 * drawn, 2 * drawn,
                         [&](WorldVertex* vertices) {
                             const Particle* particle = instance.head;
                             int q = 0;
                             for (; q < drawn && particle; ++q, particle = particle->next)
                                 WriteParticleQuad(vertices + 4 * q, basePoint(*particle), corners,
                                                   particle->size * sizeFactor, particle->color);
                             std::fill(vertices + 4 * q, vertices + 4 * drawn, WorldVertex{});
                         });
}

// c0 = -U - R, c1 = -U + R, c2 = U + R, c3 = U - R of the current view's right and up axes.
QuadCorners CameraCorners(IDevice& device)
{
    CVector right, up, forward;
    device.GetViewAxes(&right, &up, &forward);
    return {{-up - right, -up + right, up + right, up - right}};
}

}  // namespace

int QuadParticleSystem::Render(const CMatrix& world, ParticleSystemInstance& instance)
{
    IDevice* device = BeginParticleDraw(instance);
    if (!device)
        return 1;
    ParticleWorldScope scope(*device, *this, world);
    DrawQuads(*device, *this, instance, ParticleIndexRange::kQuad, kParticleCullClockwise, CameraCorners(*device),
              1.0f, [this](const Particle& particle) { return ParticleBasePoint(*this, particle); });
    return 1;
}

int GlowQuadParticleSystem::Render(const CMatrix& world, ParticleSystemInstance& instance)
{
    IDevice* device = BeginParticleDraw(instance);
    if (!device)
        return 1;
    // The answer of an earlier trace: the glow stays hidden while that segment was blocked.
    const CVector node{world.m41, world.m42, world.m43};
    const bool hidden = instance.traceLine && APP0 && instance.traceLine->Post(node, APP0->GetRenderCamera().WorldOrigin);
    // Along the path the glow shrinks as the camera sinks toward the horizon of the node's origin.
    const float factor = pathForward ? (*device->GetCameraPosition() - node).Normalized().y : 1.0f;
    if (hidden || factor <= 0.0f)
        return 1;
    ParticleWorldScope scope(*device, *this, world);
    device->PushAndSetDepthMode(kParticleDepthOff);
    DrawQuads(*device, *this, instance, ParticleIndexRange::kGlowQuad, kParticleCullClockwise,
              CameraCorners(*device), factor,
              [this](const Particle& particle) { return ParticleBasePoint(*this, particle); });
    device->PopDepthMode();
    return 1;
}

int SpriteParticleSystem::Render(const CMatrix& world, ParticleSystemInstance& instance)
{
    IDevice* device = BeginParticleDraw(instance);
    if (!device)
        return 1;
    ParticleWorldScope scope(*device, *this, world);
    const CMatrix turn = CMatrix::RotationY(instance.spriteRotation);
    const QuadCorners corners{{turn.TransformNormal({1.0f, 0.0f, -1.0f}), turn.TransformNormal({1.0f, 0.0f, 1.0f}),
                               turn.TransformNormal({-1.0f, 0.0f, 1.0f}), turn.TransformNormal({-1.0f, 0.0f, -1.0f})}};
    World* ground = specific ? LoadedParticleWorld() : nullptr;
    DrawQuads(*device, *this, instance, ParticleIndexRange::kSprite, kParticleCullNone, corners, 1.0f,
              [this, ground](const Particle& particle) {
                  CVector base = ParticleBasePoint(*this, particle);
                  if (ground)
                      base.y = ground->GetLandscape().GetHeightSample(TruncateToInt(base.x * kGroundSampleScale),
                                                                      TruncateToInt(base.z * kGroundSampleScale));
                  return base;
              });
    return 1;
}

}  // namespace tkx
