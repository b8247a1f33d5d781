// Engine classes and objects as Lua tables. A class table holds "internalTag" = 1002 and one
// callable per script method of the class and its ancestors (a subclass's method replaces an
// ancestor's of the same name). An object table holds the object's address at index 0 and its
// class table at index 1, and looks every other key up in the class table (its metatable's
// __index is the class table itself), so that object:Method(...) finds the method and passes the
// object table as argument 0. Both are
// created on first need and anchored in the Lua registry; the references are cached in the class
// descriptor and in the object. An object's destructor empties index 0 of its table and drops the
// reference, so a script that kept the table gets an error, never the freed object. The
// address at index 0 is never trusted: an object reference from Lua is resolved through an index
// of the live objects' own tables by address (LiveTableIndex), so a copy of the address, a forged
// table or the table of a destroyed object names no object, and a script that changes index 0
// changes nothing.
// Internal to Core/script.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace tkx {

// Forgets what belongs to the closing Lua state: the cached class-table references of every
// registered class and the index of live object tables.
void ForgetScriptTables();

// The object's method names and texts, published as the methods of class Object.
extern const ScriptMethod g_objectScriptMethods[];

}  // namespace tkx
