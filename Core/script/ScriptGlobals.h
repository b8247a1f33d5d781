// The global Lua functions every script may use: GET_GLOBAL_OBJECT, LOG, EXECUTE_SCRIPT,
// _ALERT, the error hook that records the last script error, and print, which writes into the
// log. Internal to Core/script.
#pragma once
#include <lua.hpp>

struct ScriptMethod;

namespace tkx {

void RegisterScriptGlobals(lua_State* L);
// Passes the error value on the top of the stack to the global _ALERT (as text, in protected
// mode) and pops it.
void CallAlert(lua_State* L);

// The script methods of ScriptServer.
extern const ScriptMethod g_scriptServerMethods[];

}  // namespace tkx
