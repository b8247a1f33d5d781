// The script methods of town characters (Npc.h): the spoken count and the barman's questions on
// the town's dynamic quests.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

extern const ScriptMethod g_npcScriptMethods[];

}  // namespace ai
