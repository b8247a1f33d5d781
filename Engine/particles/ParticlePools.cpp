/*
 * Hands out particles and trail buffers from two shared pools and takes them back. A particle is
 * taken first, may then be given a trail buffer, and returns through ReleaseParticle together with
 * that buffer.
 */
#include "Engine/particles/ParticlePools.h"

#include "Engine/ThreadChecks.h"

namespace tkx {

PoolManager<Particle>& GetParticlePool()
{
    static PoolManager<Particle> pool(kParticlePoolSize);
    return pool;
}

PoolManager<TrailBuffer>& GetTrailPool()
{
    static PoolManager<TrailBuffer> pool(kTrailPoolSize);
    return pool;
}

void InitParticlePools()
{
    GetParticlePool().Init();
    GetTrailPool().Init();
}

Particle* TakeParticle()
{
    AssertRenderSide();
    Particle* particle = GetParticlePool().Get();
    if (particle)
        particle->renderOwned = 1;
    return particle;
}

void TakeTrailBuffer(Particle& particle)
{
    particle.trail = GetTrailPool().Get();
    particle.trailCount = 0;
}

void ReleaseParticle(Particle*& particle)
{
    if (!particle)
        return;
    if (particle->trail) {
        if (particle->renderOwned)
            AssertRenderSide();
        else
            AssertMainThread();
        GetTrailPool().Release(particle->trail);
        particle->trailCount = 0;
    }
    // Cuts the list link, so a caller walking a list must read next before releasing the particle.
    particle->next = nullptr;
    GetParticlePool().Release(particle);
}

}  // namespace tkx
