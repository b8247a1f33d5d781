// The script methods of class Gun: the shells in the charge and in the pool, and the charge
// state.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_gunScriptMethods[];

}  // namespace ai
