// The script methods of towns (Town.h): the gate's openness to the player and the ruined state.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

extern const ScriptMethod g_townScriptMethods[];

}  // namespace ai
