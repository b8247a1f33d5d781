// The script methods of dynamic quests (DynamicQuest.h).
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

extern const ScriptMethod g_dynamicQuestScriptMethods[];

}  // namespace ai
