#include "Core/script/ScriptCalls.h"

#include "Core/script/ArgStackPool.h"
#include "Core/Object.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/script/ArgStackPool.h"
#include "Core/script/ScriptMethod.h"
#include "Core/script/ScriptState.h"
#include "Core/script/ScriptTables.h"
#include "Core/script/ScriptValueTypes.h"
#include "Core/script/sArgStack.h"

#include <cstring>

namespace tkx {

void* CheckCallable(lua_State* L, lua_CFunction call)
{
    void* contents = lua_touserdata(L, 1);
    bool valid = contents && lua_type(L, 1) == LUA_TUSERDATA && lua_getmetatable(L, 1);
    if (valid) {
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_rawget(L, -2);
        valid = lua_tocfunction(L, -1) == call;
        lua_pop(L, 2);
    }
    if (!valid)
        luaL_error(L, "not a script function");
    return contents;
}

void PushCallFunction(lua_State* L, lua_CFunction call)
{
    lua_pushliteral(L, "__call");
    lua_pushcclosure(L, call, 1);
}

void PushCallable(lua_State* L, const void* function, size_t size)
{
    void* contents = lua_newuserdata(L, size);
    std::memcpy(contents, function, size);
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
}

void PushObject(lua_State* L, Object* object)
{
    if (object)
        lua_rawgeti(L, LUA_REGISTRYINDEX, object->GetScriptTable());
    else
        lua_pushnil(L);
}

void ReadArgument(lua_State* L, int index, sArgStack& stack)
{
    switch (lua_type(L, index)) {
    case LUA_TNIL: stack.PushIn().SetBool(false); return;
    case LUA_TBOOLEAN: stack.PushIn().SetBool(lua_toboolean(L, index) != 0); return;
    case LUA_TNUMBER: stack.PushIn().SetFloat(static_cast<float>(lua_tonumber(L, index))); return;
    case LUA_TSTRING: stack.PushIn().SetString(lua_tostring(L, index)); return;
    case LUA_TTABLE:
        if (GetInternalTag(L, index) == tag_luaObject)
            stack.PushIn().SetObject(ObjectOfTable(L, index));
        return;
    case LUA_TUSERDATA:
        if (const CVector* v = ToLuaVector(L, index))
            stack.PushIn().SetVector(*v);
        else if (const Quaternion* q = ToLuaQuaternion(L, index))
            stack.PushIn().SetQuaternion(*q);
        return;
    default: return;
    }
}

bool PushSlot(lua_State* L, const sFuncArg& slot)
{
    switch (slot.m_type) {
    case ARGTYPE_INT: lua_pushnumber(L, slot.m_i); return true;
    case ARGTYPE_FLOAT: lua_pushnumber(L, slot.m_f); return true;
    case ARGTYPE_BOOL:
        if (slot.m_b)
            lua_pushnumber(L, 1);
        else
            lua_pushnil(L);
        return true;
    case ARGTYPE_STRING:
        if (slot.m_str)
            lua_pushstring(L, slot.m_str);
        else
            lua_pushnil(L);
        return true;
    case ARGTYPE_VECTOR: *LuaVectorNew(L) = slot.GetVector(); return true;
    case ARGTYPE_QUATERNION: *LuaQuaternionNew(L) = slot.GetQuaternion(); return true;
    case ARGTYPE_OBJECT: PushObject(L, slot.m_object); return true;
    default: return false;
    }
}

void StoreResult(lua_State* L, sArgStack& stack)
{
    switch (lua_type(L, -1)) {
    case LUA_TNIL: stack.PushOut().SetBool(false); return;
    case LUA_TNUMBER: stack.PushOut().SetFloat(static_cast<float>(lua_tonumber(L, -1))); return;
    case LUA_TSTRING: stack.PushOut().SetString(lua_tostring(L, -1)); return;
    case LUA_TTABLE: stack.PushOut().SetObject(ObjectOfTable(L, -1)); return;
    case LUA_TUSERDATA:
        if (const CVector* v = ToLuaVector(L, -1)) {
            stack.PushOut().SetVector(*v);
        } else if (const Quaternion* q = ToLuaQuaternion(L, -1)) {
            stack.PushOut().SetVector(CVector(q->x, q->y, q->z));
        }
        return;
    default: return;
    }
}

int PushResults(lua_State* L, sArgStack& stack)
{
    const uint32_t count = stack.GetNumOutArgs();
    luaL_checkstack(L, static_cast<int>(count), "too many results");
    int pushed = 0;
    for (uint32_t i = 0; i < count; ++i)
        pushed += PushSlot(L, stack.NextOut()) ? 1 : 0;
    return pushed;
}

// The arguments from index first to the top as input slots; those beyond the sixteenth are
// dropped by the stack.
void ReadArguments(lua_State* L, int first, sArgStack& stack)
{
    const int top = lua_gettop(L);
    for (int index = first; index <= top; ++index)
        ReadArgument(L, index, stack);
}

int NativeCall(lua_State* L)
{
    ScriptNative function;
    std::memcpy(&function, CheckCallable(L, NativeCall), sizeof function);
    ArgStackLease lease;
    sArgStack& stack = lease.Stack();
    ReadArguments(L, 2, stack);
    NativeCallScope scope(L);
    if (function(stack) == 0)
        return 0;
    return PushResults(L, stack);
}

}  // namespace tkx
