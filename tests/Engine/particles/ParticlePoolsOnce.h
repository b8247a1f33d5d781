// The process-wide particle pools for tests that take particles without a particles server:
// made here unless a server of an earlier test made them (a second Init asserts).
#pragma once
#include "Engine/particles/ParticlePools.h"

namespace particletest {

inline void EnsurePools()
{
    if (tkx::GetParticlePool().GetCount() == 0)
        tkx::InitParticlePools();
}

}  // namespace particletest
