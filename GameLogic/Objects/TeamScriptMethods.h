// The script methods of teams (Team.h).
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

extern const ScriptMethod g_teamScriptMethods[];

}  // namespace ai
