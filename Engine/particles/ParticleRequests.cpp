// The emit and set requests that the scene node forwards to the template.
#include "Core/math/CMatrix.h"
#include "Engine/ThreadChecks.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/particles/ParticleTracks.h"

#include <cmath>

namespace tkx {

namespace {

// The point carried by the inverse of the world matrix.
CVector WorldToLocal(const CMatrix& inverseWorld, const CVector& p)
{
    // TransformNormal leaves out the translation, so the inverse's fourth row is added to carry a
    // point.
    return inverseWorld.TransformNormal(p) + CVector(inverseWorld.m41, inverseWorld.m42, inverseWorld.m43);
}

}  // namespace

// Starts one particle at a world point, heading away from the local origin. Does nothing when
// StartParticle gives no particle.
void ParticleSystem::EmitAt(ParticleSystemInstance& instance, const CVector& worldPoint)
{
    AssertRenderSide();
    Particle* particle = StartParticle(instance);
    if (!particle)
        return;
    // With updateXForm positions live in the node's full local space; otherwise they are plain
    // offsets from its translation, with the world axes kept.
    if (updateXForm)
        particle->position = WorldToLocal(instance.world.Inverse(), worldPoint);
    else
        particle->position = worldPoint - instance.GetTranslation();
    particle->direction = particle->position.Normalized();
    FinishParticle(instance, *particle, instance.GetOrientation());
    // Size and colour are set last, from the start of their tracks, so they replace whatever the
    // steps above left there.
    particle->size = GetTrackSize(sizeKeys, 0.0f) * scaleParts;
    particle->color = GetTrackColor(colorKeys, 0.0f, false, 1.0f);
}

// EmitAt converts points with instance.world, so an instance that was never updated needs the
// node's matrix first. The parent velocity is zeroed to keep parent motion out of this first step.
void ParticleSystem::UpdateBeforeFirstEmit(ParticleSystemInstance& instance, const CMatrix& nodeWorld)
{
    if (instance.updated)
        return;
    instance.world = nodeWorld;
    instance.parentVelocity.Zero();
    Update(instance, kFirstEmitStep, true, 1.0f);
}

void ParticleSystem::EmitAtPoints(ParticleSystemInstance& instance, std::span<const CVector> worldPoints)
{
    for (const CVector& point : worldPoints)
        EmitAt(instance, point);
}

// Points pair with particles in list order from the head; the shorter of the two ends the walk,
// and the remaining particles keep their positions.
void ParticleSystem::SetParticlePositions(ParticleSystemInstance& instance, std::span<const CVector> worldPoints)
{
    AssertRenderSide();
    const CMatrix toLocal = updateXForm ? instance.world.Inverse() : CMatrix::Identity();
    Particle* particle = instance.head;
    for (size_t i = 0; particle && i < worldPoints.size(); ++i, particle = particle->next)
        particle->position =
            updateXForm ? WorldToLocal(toLocal, worldPoints[i]) : worldPoints[i] - particle->origin;
}

void ParticleSystem::SetParticleSizes(ParticleSystemInstance& instance, std::span<const float> sizes)
{
    AssertRenderSide();
    // Switches the instance off its size keys, even when sizes is empty; nothing here switches
    // them back on.
    instance.useSizeKeys = 0;
    Particle* particle = instance.head;
    for (size_t i = 0; particle && i < sizes.size(); ++i, particle = particle->next)
        particle->size = sizes[i];
}

void ParticleSystem::SetParticleAges(ParticleSystemInstance& instance, std::span<const float> ages)
{
    AssertRenderSide();
    Particle* particle = instance.head;
    // A non-finite age leaves its particle unchanged but still uses up its place in the list. life
    // counts what remains: a lifeTotal of 5 with age 2 gives 3.
    for (size_t i = 0; particle && i < ages.size(); ++i, particle = particle->next)
        if (std::isfinite(ages[i]))
            particle->life = particle->lifeTotal - ages[i];
}

}  // namespace tkx
