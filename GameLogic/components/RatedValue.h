// A bounded value (BoundedValue.h) that changes at a rate per second: Advance moves it by
// rate x dt, asking the owner's advance hook (not the value's pre-set hook) and then correcting
// it and telling the owner as any change of the value does. The rate is a HookedValue of its
// own; the owner hears of its changes through RateOnSet. Countdowns use a rate of -1 and a
// minimum of 0.
#pragma once
#include "GameLogic/components/BoundedValue.h"

namespace ai {

class RatedValue : public BoundedValue {
public:
    RatedValue(float value, float min, float max, float rate);

    // Runs also when the rate is 0; a refusing advance hook leaves everything as it was.
    void Advance(float dt);

    float GetRate() const { return m_rate.Get(); }
    HookedValue& Rate() { return m_rate; }
    // Asked with the candidate; true refuses the step.
    PreSetHook& AdvanceHook() { return m_advance; }
    PostSetHook& RateOnSet() { return m_ratePostSet; }

private:
    void AfterRateSet(float oldRate);

    PreSetHook m_advance;
    PostSetHook m_ratePostSet;
    HookedValue m_rate;
};

}  // namespace ai
