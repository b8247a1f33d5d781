/*
 * Gives the binding its type checks and the behaviour that vectors and quaternions share in Lua.
 * Userdata is recognised in two ways: TestUserdata compares metatables and guards the casts to C++
 * types, while GetInternalTag reads a field through ordinary indexing and so also works for class
 * and object tables. RegisterScriptValueTypes has to run before any tag is read, since it stores
 * the key those reads use.
 */
#include "Core/script/ScriptValueTypes.h"

#include "Core/Assert.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/script/ScriptState.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace tkx {

void RegisterScriptValueTypes(lua_State* L)
{
    lua_pushliteral(L, "internalTag");
    g_scriptState.internalTagKey = luaL_ref(L, LUA_REGISTRYINDEX);
    RegisterLuaVector(L);
    RegisterLuaQuaternion(L);
    RegisterLuaAIParam(L);
}

void* TestUserdata(lua_State* L, int index, const char* metatable)
{
    void* contents = lua_touserdata(L, index);
    // lua_touserdata also accepts light userdata, hence the type test. lua_getmetatable pushes
    // nothing when there is no metatable, so this early return leaves the stack balanced.
    if (!contents || lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
        return nullptr;
    lua_getfield(L, LUA_REGISTRYINDEX, metatable);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same ? contents : nullptr;
}

CVector* ToLuaVector(lua_State* L, int index)
{
    return static_cast<CVector*>(TestUserdata(L, index, kVectorMetatable));
}

Quaternion* ToLuaQuaternion(lua_State* L, int index)
{
    return static_cast<Quaternion*>(TestUserdata(L, index, kQuaternionMetatable));
}

AIParam* ToLuaAIParam(lua_State* L, int index)
{
    return static_cast<AIParam*>(TestUserdata(L, index, kAIParamMetatable));
}

namespace {

// Pushes the "internalTag" field of the table or userdata at the index, read with ordinary
// indexing. The key is made once: interning the name on every read costs more than the lookup.
void PushInternalTagField(lua_State* L, int index)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, g_scriptState.internalTagKey);
    // The pushed key shifts relative indexes by one, so -1 becomes -2. Positive indexes and
    // pseudo-indexes, from LUA_REGISTRYINDEX down, are unaffected and pass unchanged.
    lua_gettable(L, index < 0 && index > LUA_REGISTRYINDEX ? index - 1 : index);
}

}  // namespace

int GetInternalTag(lua_State* L, int index)
{
    const int type = lua_type(L, index);
    if (type != LUA_TTABLE && type != LUA_TUSERDATA && type != LUA_TLIGHTUSERDATA)
        return 0;
    PushInternalTagField(L, index);
    // Testing the type first keeps Lua from converting strings: a field holding "1001" gives 0,
    // not 1001.
    const int tag = lua_type(L, -1) == LUA_TNUMBER ? TruncateToInt(lua_tonumber(L, -1)) : 0;
    lua_pop(L, 1);
    return tag;
}

bool CheckInternalTag(lua_State* L, int index, int tag)
{
    return GetInternalTag(L, index) == tag;
}

void CheckOperands(lua_State* L, bool valid, const char* assertion)
{
    if (!Assert(valid, assertion))
        luaL_error(L, "invalid operand (%s)", assertion);
}

int ScriptTostring(lua_State* L)
{
    char text[256];
    if (const CVector* v = ToLuaVector(L, 1)) {
        // A vector of 1, 2.5 and 0 prints as "(1.000, 2.500, 0.000)".
        std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", v->x, v->y, v->z);
    } else if (const Quaternion* q = ToLuaQuaternion(L, 1)) {
        std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, %.3f)", q->x, q->y, q->z, q->w);
    } else {
        return g_scriptState.libraryTostring(L);
    }
    lua_pushstring(L, text);
    return 1;
}

void RaiseInNativeCall(const char* message)
{
    // luaL_error does not return, so code after a call to this function runs only when no native
    // call is active.
    if (g_scriptState.nativeCall)
        luaL_error(g_scriptState.nativeCall, "%s", message);
}

int PushValueTypeMember(lua_State* L, const char* key, int tag, const luaL_Reg* methods, size_t methodCount)
{
    // Answered before the method list, so no method of this name can hide the tag.
    if (std::strcmp(key, "internalTag") == 0) {
        lua_pushnumber(L, tag);
        return 1;
    }
    for (size_t i = 0; i < methodCount; ++i) {
        if (std::strcmp(key, methods[i].name) == 0) {
            lua_pushcfunction(L, methods[i].func);
            return 1;
        }
    }
    // In Lua the number 0 counts as true, so a script cannot test for a missing member with a
    // plain "if".
    lua_pushnumber(L, 0);
    return 1;
}

int CallValueType(lua_State* L)
{
    lua_pushnumber(L, 0);
    return 1;
}

}  // namespace tkx
