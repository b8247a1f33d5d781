// The "Model" class draws its model once per particle: scaled by the particle's size, turned
// toward the particle's direction (up is z) and placed at its base point, in the pose of the
// system's model instance for the frame.
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleDrawing.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "dxrender9/IDevice.h"

namespace tkx {

namespace {

// Rows: the right, up and forward axes of a view from the origin along direction, each times
// size; the base point as translation.
CMatrix ParticleModelMatrix(const Particle& particle, const CVector& base)
{
    CMatrix m = CMatrix::LookAt({0.0f, 0.0f, 0.0f}, particle.direction, {0.0f, 0.0f, 1.0f}).Transposed();
    const float s = particle.size;
    m.m11 *= s, m.m12 *= s, m.m13 *= s;
    m.m21 *= s, m.m22 *= s, m.m23 *= s;
    m.m31 *= s, m.m32 *= s, m.m33 *= s;
    m.m14 = m.m24 = m.m34 = 0.0f;
    m.m41 = base.x, m.m42 = base.y, m.m43 = base.z, m.m44 = 1.0f;
    return m;
}

}  // namespace

int ModelParticleSystem::Render(const CMatrix& world, ParticleSystemInstance& instance)
{
    IDevice* device = BeginParticleDraw(instance);
    if (!device || !model || !modelInstance)
        return 1;
    ParticleWorldScope scope(*device, *this, world);
    ApplyParticleBlend(*device, blendMode);
    device->SetCullMode(kParticleCullCounterClockwise, true);
    model->Animate(*modelInstance, false, nullptr);
    const uint32_t drawn = DrawnParticleCount(instance);
    const Particle* particle = instance.head;
    for (uint32_t p = 0; p < drawn && particle; ++p, particle = particle->next)
        model->RenderAllMeshes(ParticleModelMatrix(*particle, ParticleBasePoint(*this, *particle)), *modelInstance, 0,
                               true);
    return 1;
}

}  // namespace tkx
