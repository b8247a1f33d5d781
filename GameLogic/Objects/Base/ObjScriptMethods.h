// The script methods of class Obj, which every game object class inherits: ids, parent and
// children, properties by name and id, modifiers, affixes, the belong, the name, the price and
// the AI command stack. Scripts call them as obj:Method(...).
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_objScriptMethods[];

}  // namespace ai
