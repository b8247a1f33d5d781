// A value kept between a minimum and a maximum (HookedValue.h gives the family). The value and
// both bounds are HookedValues, changed through Value(), Min() and Max(); the owner attaches its
// own hooks to each of the three (BeforeModify, BeforeSet, OnSet with the unit). The units'
// hooks are the BoundedValue's: they ask the owner's hooks, and after a change they run the
// correction step and then tell the owner's post-set hook the old value:
//
//   value changed   below min: min; else above max: max
//   min changed     above the value: the value becomes min, first min becomes max if above it
//   max changed     below the value: the value becomes max, first max becomes min if below it
//
// Corrections write the fields and run no hooks. Nothing clamps at construction. The internal
// hooks are bound to this object's address, so a BoundedValue is neither copied nor moved.
#pragma once
#include "GameLogic/components/HookedValue.h"

namespace ai {

class BoundedValue {
public:
    enum Unit : int { VALUE = 0, MIN = 1, MAX = 2 };

    BoundedValue(float value, float min, float max);
    BoundedValue(const BoundedValue&) = delete;
    BoundedValue& operator=(const BoundedValue&) = delete;

    // The value set to the minimum through the value's hooks, even when it is there already.
    void ResetToMin();

    float GetValue() const { return m_value.Get(); }
    float GetMin() const { return m_min.Get(); }
    float GetMax() const { return m_max.Get(); }
    HookedValue& Value() { return m_value; }
    HookedValue& Min() { return m_min; }
    HookedValue& Max() { return m_max; }

    // The owner's hooks of a unit.
    ModifyHook& BeforeModify(Unit unit) { return m_ownerModify[unit]; }
    PreSetHook& BeforeSet(Unit unit) { return m_ownerPreSet[unit]; }
    PostSetHook& OnSet(Unit unit) { return m_ownerPostSet[unit]; }

protected:
    // Stores the candidate without asking the value's pre-set hook, then corrects it and tells the
    // owner.
    void StoreValue(float candidate) { m_value.Store(candidate); }

private:
    template <int unit> bool ForwardModify(const Modifier* modifier, float* candidate);
    template <int unit> bool ForwardPreSet(float* candidate);
    template <int unit> void AfterSet(float oldValue);
    template <int unit> void Wire();
    void Correct(Unit changed);

    ModifyHook m_ownerModify[3];
    PreSetHook m_ownerPreSet[3];
    PostSetHook m_ownerPostSet[3];
    HookedValue m_value;
    HookedValue m_min;
    HookedValue m_max;
};

}  // namespace ai
