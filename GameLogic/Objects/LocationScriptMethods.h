// The script methods of class Location: the zone radius and the active flag.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_locationScriptMethods[];

}  // namespace ai
