// The wind of the current weather as the "Game" attractor reads it: one vector added to a
// particle's velocity at emission and one added at every step. The weather installs itself
// here while it has a current state; without one the attractor adds nothing.
#pragma once
#include "Core/math/CVector.h"

namespace tkx {

class IParticleWind {
public:
    virtual CVector GetEmissionWind() = 0;
    virtual CVector GetStepWind() = 0;

protected:
    virtual ~IParticleWind() = default;
};

// Not owned; null removes it.
void SetParticleWind(IParticleWind* wind);
IParticleWind* GetParticleWind();

}  // namespace tkx
