// The script methods of class PhysicUnit: its walk paths and its death.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_physicUnitScriptMethods[];

}  // namespace ai
