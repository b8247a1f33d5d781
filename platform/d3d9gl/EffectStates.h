// The state names an effect pass (and a sampler_state block) may assign, and the value names
// each accepts, as one table (see EffectSource.h for the format).
#pragma once
#include "platform/d3d9gl/EffectSource.h"

namespace d3d9gl {

struct EffectStateName {
    const char* name;
    EffectAssignmentKind kind;
    uint32_t state;     // render/stage/sampler state, transform, or light/material field offset
    uint32_t values;    // value-name table, 0 for numbers only
    bool floatBits;     // a DWORD state holding a float
    uint32_t count;     // numbers a field takes (light and material fields, transforms)
    bool indexed;       // takes [n]
};

// Null for an unknown name (names compare exactly).
const EffectStateName* FindEffectState(const std::string& name);
// The value of a value name in the state's table; false when the table has no such name.
bool FindEffectValueName(uint32_t table, const std::string& name, uint32_t& value);

}  // namespace d3d9gl
