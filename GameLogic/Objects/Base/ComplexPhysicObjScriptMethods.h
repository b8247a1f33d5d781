// The script methods of class ComplexPhysicObj, inherited by vehicles and every other multi-part
// object: which slots can take a part, setting, replacing, taking off and reading the part of a
// slot.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_complexPhysicObjScriptMethods[];

}  // namespace ai
