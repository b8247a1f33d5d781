// The script methods of class Workshop: GetRepositoryByType and GetRepositoryByTypename.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_workshopScriptMethods[];

}  // namespace ai
