// The script methods of the object container, which scripts call on the global g_ObjContainer:
// objects by id and name, object creation, prototype ids, the tolerance between sides, the game
// clock, the terrain height, the dumps, the message box request and the save permission.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_objContainerScriptMethods[];

}  // namespace ai
