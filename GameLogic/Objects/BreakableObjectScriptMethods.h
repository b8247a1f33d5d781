// The script methods of class BreakableObject: SetCanChangeState, SetEnabled, SetDestroyed and
// SetPositioningOnGround.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_breakableObjectScriptMethods[];

}  // namespace ai
