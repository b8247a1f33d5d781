/*
 * Passes each proposed number through a pre-set hook, then holds the value at the bound or above.
 */
#include "GameLogic/components/MoneyValue.h"

namespace ai {

void MoneyValue::Set(int value)
{
    if (m_valuePreSet.Invoke(&value))
        return;
    const int previous = m_value;
    m_value = value < m_bound ? m_bound : value;
    m_valueChanged.Invoke(previous);
}

void MoneyValue::SetBound(int bound)
{
    if (m_boundPreSet.Invoke(&bound))
        return;
    const int previous = m_bound;
    m_bound = bound;
    // Raising the bound from 0 to 50 lifts a value of 20 to 50; only the bound's hook is told.
    if (m_value < m_bound)
        m_value = m_bound;
    m_boundChanged.Invoke(previous);
}

}  // namespace ai
