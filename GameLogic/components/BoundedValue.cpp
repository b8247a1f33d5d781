/*
 * Keeps a value between two bounds by putting its own hooks on three hooked floats. A change first
 * goes to the owner's hook for that unit, which may refuse it; once stored, it is corrected
 * against the other two floats.
 */
#include "GameLogic/components/BoundedValue.h"

namespace ai {

BoundedValue::BoundedValue(float value, float min, float max) : m_value(value), m_min(min), m_max(max)
{
    Wire<VALUE>();
    Wire<MIN>();
    Wire<MAX>();
}

template <int unit> void BoundedValue::Wire()
{
    HookedValue& hooked = unit == VALUE ? m_value : unit == MIN ? m_min : m_max;
    hooked.BeforeModify().Install(this, &BoundedValue::ForwardModify<unit>);
    hooked.BeforeSet().Install(this, &BoundedValue::ForwardPreSet<unit>);
    hooked.OnSet().Install(this, &BoundedValue::AfterSet<unit>);
}

template <int unit> bool BoundedValue::ForwardModify(const Modifier* modifier, float* candidate)
{
    return m_ownerModify[unit].Invoke(modifier, candidate);
}

template <int unit> bool BoundedValue::ForwardPreSet(float* candidate)
{
    return m_ownerPreSet[unit].Invoke(candidate);
}

template <int unit> void BoundedValue::AfterSet(float oldValue)
{
    // The correction comes first, so the owner's hook reads numbers already within bounds; the old
    // value it is told is the one before the change.
    Correct(Unit(unit));
    m_ownerPostSet[unit].Invoke(oldValue);
}

void BoundedValue::Correct(Unit changed)
{
    float& value = m_value.m_value;
    float& min = m_min.m_value;
    float& max = m_max.m_value;
    switch (changed) {
    case VALUE:
        if (min > value)
            value = min;
        else if (value > max)
            value = max;
        break;
    case MIN:
        // With value 5 and maximum 10, a minimum set to 12 is first lowered to 10, then the value
        // is raised to 10.
        if (min > value) {
            if (min > max)
                min = max;
            value = min;
        }
        break;
    case MAX:
        if (value > max) {
            if (min > max)
                max = min;
            value = max;
        }
        break;
    }
}

void BoundedValue::ResetToMin()
{
    m_value.Set(m_min.Get());
}

}  // namespace ai
