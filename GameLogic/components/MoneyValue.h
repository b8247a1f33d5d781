// The player's money: a whole number kept at or above a lower bound. The value and the bound are
// each set through the owner's hooks: a pre-set hook that may rewrite the proposed number or
// refuse it (true), and a post-set hook told the previous number after the change. A slot takes
// one hook (HookSlot asserts "m_pFunc == 0" on a second). After each accepted change a value
// below the bound is raised to it.
#pragma once
#include "GameLogic/components/functions/BaseFunction.h"

namespace ai {

using IntPostSetHook = HookSlot<void, int>;
using IntPreSetHook = HookSlot<bool, int*>;

class MoneyValue {
public:
    MoneyValue() = default;
    MoneyValue(const MoneyValue&) = delete;
    MoneyValue& operator=(const MoneyValue&) = delete;

    void Set(int value);
    void SetBound(int bound);

    int Get() const { return m_value; }
    int GetBound() const { return m_bound; }
    IntPreSetHook& BeforeValueSet() { return m_valuePreSet; }
    IntPreSetHook& BeforeBoundSet() { return m_boundPreSet; }
    IntPostSetHook& OnValueChanged() { return m_valueChanged; }
    IntPostSetHook& OnBoundChanged() { return m_boundChanged; }

private:
    IntPreSetHook m_valuePreSet;
    IntPreSetHook m_boundPreSet;
    IntPostSetHook m_valueChanged;
    IntPostSetHook m_boundChanged;
    int m_value = 0;
    int m_bound = 0;
};

}  // namespace ai
