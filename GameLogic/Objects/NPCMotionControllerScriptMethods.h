// The script methods of NPC motion controllers (NPCMotionController.h).
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

extern const ScriptMethod g_npcMotionControllerScriptMethods[];

}  // namespace ai
