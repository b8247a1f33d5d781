// The script methods of class SimplePhysicObj: the node's actions, the scale and the dead timer.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_simplePhysicObjScriptMethods[];

}  // namespace ai
