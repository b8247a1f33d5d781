/*
 * Builds typed effect values, collects them in a parameter block by semantic number, and orders
 * the registry keys of effects. The block's typed setters wrap their arguments in an EffectValue
 * and end in SetValue, which stores the value and raises its set flag.
 */
#include "dxrender9/effects/EffectTypes.h"

#include <algorithm>
#include <cstring>

namespace tkx {

void EffectParamBlock::Reset()
{
    std::memset(set, 0, sizeof set);
    for (EffectValue& value : values)
        value = EffectValue();
}

EffectValue EffectValue::Int(int value)
{
    EffectValue typed;
    typed.kind = EFFECT_VALUE_INT;
    typed.data.i = value;
    return typed;
}

EffectValue EffectValue::Float(float value)
{
    EffectValue typed;
    typed.kind = EFFECT_VALUE_FLOAT;
    typed.data.f[0] = value;
    return typed;
}

EffectValue EffectValue::Vector(float x, float y, float z, float w)
{
    EffectValue typed;
    typed.kind = EFFECT_VALUE_VECTOR;
    typed.data.f[0] = x;
    typed.data.f[1] = y;
    typed.data.f[2] = z;
    typed.data.f[3] = w;
    return typed;
}

void EffectParamBlock::SetInt(int semantic, int value)
{
    SetValue(semantic, EffectValue::Int(value));
}

void EffectParamBlock::SetFloat(int semantic, float value)
{
    SetValue(semantic, EffectValue::Float(value));
}

void EffectParamBlock::SetVector(int semantic, float x, float y, float z, float w)
{
    SetValue(semantic, EffectValue::Vector(x, y, z, w));
}

void EffectParamBlock::SetValue(int semantic, const EffectValue& value)
{
    // A number out of range is dropped, so kNoEffectParam (50), the result for an unknown name,
    // changes nothing.
    if (semantic < 0 || semantic >= kEffectParamCount)
        return;
    set[semantic] = 1;
    values[semantic] = value;
}

bool EffectKey::operator<(const EffectKey& other) const
{
    if (const int order = std::strcmp(name.c_str(), other.name.c_str()))
        return order < 0;
    // Reached only for equal names: {0} sorts before {0, 1}, and {0, 1} before {1}. The order of
    // the ids counts, so both lists must be sorted.
    return std::lexicographical_compare(switches.begin(), switches.end(), other.switches.begin(),
                                        other.switches.end());
}

}  // namespace tkx
