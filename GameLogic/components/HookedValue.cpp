/*
 * Set and ApplyModifier hand their number by pointer to a hook and store it only when the hook
 * returns false.
 */
#include "GameLogic/components/HookedValue.h"

#include "GameLogic/Objects/Base/Modifier.h"

namespace ai {

void HookedValue::Set(float newValue)
{
    if (m_preSet.Invoke(&newValue))
        return;
    Store(newValue);
}

void HookedValue::ApplyModifier(const Modifier& modifier, float backValue)
{
    float candidate = m_value;
    modifier.Apply(candidate, backValue);
    if (m_modify.Invoke(&modifier, &candidate))
        return;
    Store(candidate);
}

void HookedValue::Store(float newValue)
{
    // Kept because the next line overwrites the number the hook is told.
    const float oldValue = m_value;
    m_value = newValue;
    m_postSet.Invoke(oldValue);
}

}  // namespace ai
