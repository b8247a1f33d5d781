// The script methods of triggers (Trigger.h).
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

extern const ScriptMethod g_triggerScriptMethods[];

}  // namespace ai
