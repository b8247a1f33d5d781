/*
 * Resets, empties and advances the state of one effect; Init overwrites the particle list without
 * releasing it, so particles still held must go through Clear first.
 */
#include "Engine/particles/ParticleSystemInstance.h"

#include "Core/Allocate.h"
#include "Engine/ThreadChecks.h"
#include "Engine/particles/ParticlePools.h"

namespace tkx {

void ParticleSystemInstance::Init()
{
    *this = ParticleSystemInstance();
    maxParticles = EmitterParams::kMaxParticles;
}

void ParticleSystemInstance::Clear()
{
    AssertRenderSide();
    while (head) {
        Particle* particle = head;
        // The link is read before the release, since the particle belongs to the pool afterwards.
        head = particle->next;
        ReleaseParticle(particle);
    }
    count = 0;
    if (ownsPath)
        for (uint8_t* vertices : pathVertices)
            Release(vertices);
    ownsPath = 0;
    pathVertices.clear();
    pathFormats.clear();
    pathStrides.clear();
    pathPointCounts.clear();
    currentPath = 0;
}

CMatrix ParticleSystemInstance::GetOrientation() const
{
    CMatrix orientation = world;
    orientation.m41 = orientation.m42 = orientation.m43 = 0.0f;
    return orientation;
}

void ParticleSystemInstance::Integrate(float dt)
{
    // Velocity changes before offset: from rest, acceleration 2 over 0.5 s gives velocity 1 and
    // offset 0.5.
    velocity += acceleration * dt;
    angularVelocity += angularAcceleration * dt;
    rotation += angularVelocity * dt;
    offset += velocity * dt;
    acceleration.Zero();
    angularAcceleration.Zero();
}

}  // namespace tkx
