// The two process-wide pools of the particle system: 20,000 particles and 8,000 trail buffers,
// made once by InitParticlePools (the particles server's constructor calls it) and recycled
// through free lists, so that emission and death allocate nothing while slots are free. An
// empty pool grows by one item at a time and keeps what it grew. Items are freed at exit.
#pragma once
#include "Core/PoolManager.h"
#include "Engine/particles/ParticleTypes.h"

namespace tkx {

inline constexpr size_t kParticlePoolSize = 20000;
inline constexpr size_t kTrailPoolSize = 8000;

PoolManager<Particle>& GetParticlePool();
PoolManager<TrailBuffer>& GetTrailPool();
void InitParticlePools();

// A particle under the render-side rule, marked render-owned; null only when the heap is full.
Particle* TakeParticle();
// A trail buffer for the particle, its trail count cleared.
void TakeTrailBuffer(Particle& particle);
// Returns the particle's trail buffer (first) and the particle to their pools and clears the
// caller's pointer. The trail release checks the render-side rule for render-owned particles
// and the main-thread rule for the others.
void ReleaseParticle(Particle*& particle);

}  // namespace tkx
