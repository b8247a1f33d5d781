// The ribbon and line classes drawn from their index ranges: "Poly" joins each particle to its
// start position, "Poly1" hangs a curtain from each particle down to the emitter's height (both
// one triangle strip of two vertices per particle, in list order), and "Rain" draws a vertical
// streak per particle that fades to transparent at its upper end, without a texture.
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleDrawing.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"

#include <algorithm>

namespace tkx {

namespace {

constexpr const char* kUntexturedTechnique = "ParticlesUntextured";

// u of pair p: in blocks of two pairs, k = p / 2 gives k / count and (k + 1) / count, or 0 and 1
// when the texture is tiled.
float RibbonU(int pair, int count, bool tiled)
{
    const int block = pair / 2;
    const bool second = pair % 2 != 0;
    if (tiled)
        return second ? 1.0f : 0.0f;
    return float(second ? block + 1 : block) / float(count);
}

// Two vertices per particle: the base point (v = 1) and the point lower gives for it (v = 0).
template <class LowerPoint>
void DrawRibbon(const CMatrix& world, ParticleSystem& system, ParticleSystemInstance& instance,
                ParticleIndexRange range, LowerPoint&& lowerPoint)
{
    IDevice* device = BeginParticleDraw(instance);
    if (!device)
        return;
    ParticleWorldScope scope(*device, system, world);
    ApplyParticleBlend(*device, system.blendMode);
    BindParticleTexture(*device, system);
    device->SetCullMode(kParticleCullNone, true);
    const int count = int(DrawnParticleCount(instance));
    DrawParticleVertices(*device, system.m_shader, range, PRIMITIVE_TRIANGLE_STRIP, 2 * count, 2 * count - 2,
                         [&](WorldVertex* vertices) {
                             std::fill(vertices, vertices + 2 * count, WorldVertex{});
                             const Particle* particle = instance.head;
                             for (int p = 0; p < count && particle; ++p, particle = particle->next) {
                                 const float u = RibbonU(p, count, system.texTiling != 0);
                                 const CVector top = ParticleBasePoint(system, *particle);
                                 const CVector bottom = lowerPoint(*particle, top);
                                 vertices[2 * p] = {top.x, top.y, top.z, particle->color, u, 1.0f};
                                 vertices[2 * p + 1] = {bottom.x, bottom.y, bottom.z, particle->color, u, 0.0f};
                             }
                         });
}

}  // namespace

int PolyParticleSystem::Render(const CMatrix& world, ParticleSystemInstance& instance)
{
    DrawRibbon(world, *this, instance, ParticleIndexRange::kPoly, [this](const Particle& particle, const CVector&) {
        return updateXForm ? particle.startPosition : particle.startPosition + particle.origin;
    });
    return 1;
}

int Poly1ParticleSystem::Render(const CMatrix& world, ParticleSystemInstance& instance)
{
    DrawRibbon(world, *this, instance, ParticleIndexRange::kPoly1, [this](const Particle& particle, const CVector& top) {
        return CVector{top.x, updateXForm ? 0.0f : particle.origin.y, top.z};
    });
    return 1;
}

int RainParticleSystem::Render(const CMatrix& world, ParticleSystemInstance& instance)
{
    IDevice* device = BeginParticleDraw(instance);
    if (!device)
        return 1;
    ParticleWorldScope scope(*device, *this, world);
    ApplyParticleBlend(*device, blendMode);
    device->SetTexture(0, -1, -1.0);
    device->SetCullMode(kParticleCullClockwise, true);
    const int previousTechnique = m_shader ? m_shader->GetTechniqueIndex() : -1;
    if (m_shader)
        m_shader->SetTechniqueByName(kUntexturedTechnique);
    const int count = int(DrawnParticleCount(instance));
    DrawParticleVertices(*device, m_shader, ParticleIndexRange::kRain, PRIMITIVE_LINE_LIST, 2 * count, count,
                         [&](WorldVertex* vertices) {
                             std::fill(vertices, vertices + 2 * count, WorldVertex{});
                             const Particle* particle = instance.head;
                             for (int p = 0; p < count && particle; ++p, particle = particle->next) {
                                 const CVector b = ParticleBasePoint(*this, *particle);
                                 vertices[2 * p] = {b.x, b.y, b.z, particle->color, 0.0f, 0.0f};
                                 vertices[2 * p + 1] = {b.x, b.y + particle->size, b.z, 0u, 0.0f, 1.0f};
                             }
                         });
    if (m_shader)
        m_shader->SetTechnique(previousTechnique);
    return 1;
}

}  // namespace tkx
