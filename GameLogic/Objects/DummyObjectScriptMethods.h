// The script method of class DummyObject: SetModelName.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_dummyObjectScriptMethods[];

}  // namespace ai
