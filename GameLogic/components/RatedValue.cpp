/*
 * Moves a bounded value by its rate over time and passes rate changes on to the owner.
 */
#include "GameLogic/components/RatedValue.h"

namespace ai {

RatedValue::RatedValue(float value, float min, float max, float rate) : BoundedValue(value, min, max), m_rate(rate)
{
    m_rate.OnSet().Install(this, &RatedValue::AfterRateSet);
}

void RatedValue::AfterRateSet(float oldRate)
{
    m_ratePostSet.Invoke(oldRate);
}

void RatedValue::Advance(float dt)
{
    // A value of 5 at rate -1 with dt 0.5 gives the candidate 4.5.
    float candidate = GetValue() + GetRate() * dt;
    if (m_advance.Invoke(&candidate))
        return;
    StoreValue(candidate);
}

}  // namespace ai
