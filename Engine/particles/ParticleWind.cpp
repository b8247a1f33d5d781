/*
 * Holds one process-wide pointer, null at start, which the setter replaces without deleting
 * anything.
 */
#include "Engine/particles/ParticleWind.h"

namespace tkx {

namespace {

IParticleWind* g_particleWind = nullptr;

}  // namespace

void SetParticleWind(IParticleWind* wind)
{
    g_particleWind = wind;
}

IParticleWind* GetParticleWind()
{
    return g_particleWind;
}

}  // namespace tkx
