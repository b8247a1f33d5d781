// The script methods of class SgNodeObj: the pose, the scale and the node's model.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_sgNodeObjScriptMethods[];

}  // namespace ai
