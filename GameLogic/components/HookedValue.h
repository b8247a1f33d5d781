// The value components hold the game's bounded, rated and watched quantities: a vehicle's health
// and fuel, a part's durability, throttle timers, countdowns and the timers of many other
// classes. Three layers:
//
//   HookedValue   one float whose owner may refuse or rewrite each change and hears of it after
//   BoundedValue  a value kept between a minimum and a maximum (BoundedValue.h)
//   RatedValue    a bounded value that changes at a rate per second (RatedValue.h)
//
// A HookedValue changes by Set (asking its pre-set hook) or by ApplyModifier (asking its modify
// hook with a modifier's result); either way the value is stored and the post-set hook is told
// the old one. A refusing hook ends the change silently. Hooks run synchronously, on the main
// thread. Nothing clamps or checks at construction.
#pragma once
#include "GameLogic/components/functions/BaseFunction.h"

namespace ai {

class BoundedValue;

class HookedValue {
public:
    explicit HookedValue(float value) : m_value(value) {}
    HookedValue(const HookedValue&) = delete;
    HookedValue& operator=(const HookedValue&) = delete;

    // The pre-set hook may rewrite or refuse the new value.
    void Set(float newValue);
    // The candidate starts as the value and takes the modifier (Modifier::Apply with the back
    // value); the modify hook may rewrite or refuse it. The store and the post-set hook run also
    // when the modifier left the candidate as it was.
    void ApplyModifier(const Modifier& modifier, float backValue);

    float Get() const { return m_value; }
    PostSetHook& OnSet() { return m_postSet; }
    PreSetHook& BeforeSet() { return m_preSet; }
    ModifyHook& BeforeModify() { return m_modify; }

private:
    friend class BoundedValue;

    // Stores and tells the post-set hook the old value.
    void Store(float newValue);

    PostSetHook m_postSet;
    PreSetHook m_preSet;
    ModifyHook m_modify;
    float m_value;
};

}  // namespace ai
