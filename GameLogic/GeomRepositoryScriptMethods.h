// The script methods of class GeomRepository: adding, removing, counting and trying objects by
// prototype name, each answering a bool.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_geomRepositoryScriptMethods[];

}  // namespace ai
