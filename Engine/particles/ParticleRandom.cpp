/*
 * Steps a linear congruential generator and scales its high 16 bits to a float.
 */
#include "Engine/particles/ParticleRandom.h"

namespace tkx {

namespace {

uint32_t g_particleRandomState = 0;

}  // namespace

uint32_t GetParticleRandomState()
{
    return g_particleRandomState;
}

void SetParticleRandomState(uint32_t state)
{
    g_particleRandomState = state;
}

float ParticleRandom()
{
    g_particleRandomState = g_particleRandomState * 214013u + 2531011u;
    // From state 0 the first call reaches 2531011, whose high half is 38: about 0.00058.
    return static_cast<float>(g_particleRandomState >> 16) * 1.5259022e-05f;
}

float ParticleRandomIn(float a, float b)
{
    return a + (b - a) * ParticleRandom();
}

}  // namespace tkx
