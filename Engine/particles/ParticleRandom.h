// The particle code's own random generator: one process-wide 32-bit state, 0 at start-up,
// advanced as state x 214013 + 2531011 (mod 2^32). Emission, attractors and restarts draw from
// it in a fixed order, so an effect replays the same way from the same state. It is separate
// from the game's generator (Core/Random.h) and, like the particle pools, is used by one thread
// at a time under the particle threading rules.
#pragma once
#include <cstdint>

namespace tkx {

uint32_t GetParticleRandomState();
void SetParticleRandomState(uint32_t state);
// Advances the state and returns (state >> 16) x 1.5259022e-05, a number in [0, 1].
float ParticleRandom();
// a + (b - a) x ParticleRandom().
float ParticleRandomIn(float a, float b);

}  // namespace tkx
