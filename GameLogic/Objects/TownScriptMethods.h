// The script methods of towns (Town.h): the gate's openness to the player, the ruined state, a
// caravan sent out and a dynamic quest of a chosen kind.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

extern const ScriptMethod g_townScriptMethods[];

}  // namespace ai
