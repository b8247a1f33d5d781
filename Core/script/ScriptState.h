// Process-wide state of the script binding, shared by the script server, the call functions and
// the value types: the one Lua state, the server the Lua-side globals use, the shared method
// metatables and the library tostring that ScriptTostring falls back to. Internal to
// Core/script.
#pragma once
#include "Core/math/MathUtil.h"

#include <lua.hpp>

class ScriptServer;

namespace tkx {

struct ScriptState {
    lua_State* L = nullptr;
    ScriptServer* server = nullptr;
    int methodMetatable[2] = {LUA_NOREF, LUA_NOREF};  // registry references, by method kind
    const void* methodMetatableAddress[2] = {};        // the same tables' addresses
    lua_CFunction libraryTostring = nullptr;
    lua_State* nativeCall = nullptr;  // the state of the innermost running native call, if any
    int internalTagKey = LUA_NOREF;  // registry reference to the string "internalTag"
};

extern ScriptState g_scriptState;

// Marks a native call as running on L for its lifetime (nests).
class NativeCallScope {
public:
    explicit NativeCallScope(lua_State* L) : m_previous(g_scriptState.nativeCall) { g_scriptState.nativeCall = L; }
    ~NativeCallScope() { g_scriptState.nativeCall = m_previous; }
    NativeCallScope(const NativeCallScope&) = delete;
    NativeCallScope& operator=(const NativeCallScope&) = delete;

private:
    lua_State* m_previous;
};

// Raises a Lua error with the message when a native call is running; returns otherwise.
void RaiseInNativeCall(const char* message);


}  // namespace tkx
