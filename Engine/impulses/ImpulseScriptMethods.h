// The script methods of the class GameImpulse, through which Lua changes key bindings: the
// key-binding files are nothing but calls of them on the global object "IMPULSES", for example
// IMPULSES:BindKey1("CS_VEHICLE","KEY_W","IM_FWD"). Each forwards to one GameImpulse operation
// and pushes its int result (UnbindAll pushes nothing).
#pragma once
#include "Core/script/ScriptMethod.h"

namespace tkx {

// Ended by a record whose name is null.
extern const ScriptMethod g_gameImpulseMethods[];

}  // namespace tkx
