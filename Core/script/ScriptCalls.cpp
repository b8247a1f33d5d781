#include "Core/script/ScriptCalls.h"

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

namespace {
// The table and userdata arguments of ReadArgument, recognised by their tags; apart so that the
// plain values' cases stay small enough to inline into the native call.
void ReadTaggedArgument(lua_State* L, int index, int type, sArgStack& stack)
{
    if (type == LUA_TTABLE) {
        if (GetInternalTag(L, index) == tag_luaObject)
            stack.PushIn().SetObject(ObjectOfTable(L, index));
    } else if (const CVector* v = ToLuaVector(L, index)) {
        stack.PushIn().SetVector(*v);
    } else if (const Quaternion* q = ToLuaQuaternion(L, index)) {
        stack.PushIn().SetQuaternion(*q);
    }
}

// Numbers, the usual arguments, are tested before the switch: a compare instead of its jump table.
inline void ReadOneArgument(lua_State* L, int index, sArgStack& stack)
{
    const int type = lua_type(L, index);
    if (type == LUA_TNUMBER) {
        stack.PushIn().SetFloat(static_cast<float>(lua_tonumber(L, index)));
        return;
    }
    switch (type) {
    case LUA_TNIL: stack.PushIn().SetBool(false); return;
    case LUA_TBOOLEAN: stack.PushIn().SetBool(lua_toboolean(L, index) != 0); return;
    case LUA_TSTRING: stack.PushIn().SetString(lua_tostring(L, index)); return;
    case LUA_TTABLE:
    case LUA_TUSERDATA: ReadTaggedArgument(L, index, type, stack); return;
    default: return;
    }
}
}  // namespace

void ReadArgument(lua_State* L, int index, sArgStack& stack)
{
    ReadOneArgument(L, index, stack);
}

bool PushOtherSlot(lua_State* L, const sFuncArg& slot)
{
    switch (slot.m_type) {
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

void StoreResult(lua_State* L, int index, sArgStack& stack)
{
    switch (lua_type(L, index)) {
    case LUA_TNIL: stack.PushOut().SetBool(false); return;
    case LUA_TNUMBER: stack.PushOut().SetFloat(static_cast<float>(lua_tonumber(L, index))); return;
    case LUA_TSTRING: stack.PushOut().SetString(lua_tostring(L, index)); return;
    case LUA_TTABLE: stack.PushOut().SetObject(ObjectOfTable(L, index)); return;
    case LUA_TUSERDATA:
        if (const CVector* v = ToLuaVector(L, index)) {
            stack.PushOut().SetVector(*v);
        } else if (const Quaternion* q = ToLuaQuaternion(L, index)) {
            stack.PushOut().SetVector(CVector(q->x, q->y, q->z));
        }
        return;
    default: return;
    }
}

// A C function starts with LUA_MINSTACK free slots; the output slots push at most MAX_ARGS values
// (reads past them give the empty scratch slot), each with one temporary at most.
static_assert(sArgStack::MAX_ARGS + 1 <= LUA_MINSTACK);

namespace {
inline int PushOutputSlots(lua_State* L, sArgStack& stack)
{
    const uint32_t count = stack.GetNumOutArgs();
    if (count > sArgStack::MAX_ARGS)
        luaL_checkstack(L, static_cast<int>(count), "too many results");
    int pushed = 0;
    for (uint32_t i = 0; i < count; ++i)
        pushed += PushSlot(L, stack.NextOut()) ? 1 : 0;
    return pushed;
}
}  // namespace

int PushResults(lua_State* L, sArgStack& stack)
{
    return PushOutputSlots(L, stack);
}

// The arguments from index first to the top as input slots; those beyond the sixteenth are
// dropped by the stack.
void ReadArguments(lua_State* L, int first, sArgStack& stack)
{
    const int top = lua_gettop(L);
    for (int index = first; index <= top; ++index)
        ReadOneArgument(L, index, stack);
}

// A native's __call carries the "__call" key for CheckCallable and the native's own userdata:
// a call of that native through its global or a copy of it is recognised with one comparison.
constexpr int kNativeOfCall = 2;

void PushNative(lua_State* L, ScriptNative function)
{
    void* contents = lua_newuserdata(L, sizeof function);
    std::memcpy(contents, &function, sizeof function);
    lua_newtable(L);
    lua_pushliteral(L, "__call");
    lua_pushvalue(L, -3);
    lua_pushcclosure(L, NativeCall, kNativeOfCall);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
}

int NativeCall(lua_State* L)
{
    ScriptNative function;
    // The same block address is the same userdata: only C code could make a light userdata of it.
    const void* contents = lua_touserdata(L, 1);
    if (!contents || contents != lua_touserdata(L, lua_upvalueindex(kNativeOfCall)))
        contents = CheckCallable(L, NativeCall);
    std::memcpy(&function, contents, sizeof function);
    ArgStackLease lease;
    sArgStack& stack = lease.Stack();
    ReadArguments(L, 2, stack);
    NativeCallScope scope(L);
    if (function(stack) == 0)
        return 0;
    return PushOutputSlots(L, stack);
}

}  // namespace tkx
