// The script methods of the quest states (QuestState.h), each taking a quest's name.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

extern const ScriptMethod g_questStateScriptMethods[];

}  // namespace ai
