// The script methods of class PhysicObj, inherited by every physical class: position, rotation,
// direction, velocity, mass, the frozen flag, gravity, updating by physics, the skin and
// visibility.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_physicObjScriptMethods[];

}  // namespace ai
