// The script method of cinematic movers (CinematicMover.h).
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

extern const ScriptMethod g_cinematicMoverScriptMethods[];

}  // namespace ai
