#include "Core/script/ScriptContext.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Object.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/script/ScriptCalls.h"
#include "Core/script/ScriptMethod.h"
#include "Core/script/ScriptState.h"
#include "Core/script/ScriptValueTypes.h"
#include "Core/script/ArgStackPool.h"
#include "Core/script/sArgStack.h"

#include <cstdlib>
#include <cstring>

namespace tkx {

namespace {

constexpr const char* kWrongObject =
    "!\"Very bad!!! Most likely you've typed '.' instead of ':'. Or some function param is ID but an object type is "
    "expected. Ignore this assertion and look to the log file for details...\"";

// Class::IsKindOfName, with the class's own name tried first without a call.
bool IsKindOf(const Class* cl, const char* className)
{
    return cl->m_name == className || cl->IsKindOfName(className);
}

// The upvalue of both call functions: the string "internalTag".
constexpr int kTagKeyUpvalue = 1;

// One call of a kind-0 method: argument i is at stack index 2 + i (index 1 holds the method).
class LuaScriptContext final : public ScriptContext {
public:
    LuaScriptContext(lua_State* L, int numArgs) : m_L(L), m_numArgs(numArgs) {}

    int GetNumResults() const { return m_numResults; }

    int GetNumArgs() override { return m_numArgs; }

    bool GetBool(int index) override
    {
        const int position = Position(index);
        switch (lua_type(m_L, position)) {
        case LUA_TNIL: return false;
        case LUA_TBOOLEAN: return lua_toboolean(m_L, position) != 0;
        case LUA_TNUMBER: return TruncateToInt(lua_tonumber(m_L, position)) != 0;
        default: return true;
        }
    }

    Object* GetObject(int index, const char* className) override
    {
        const int position = Position(index);
        // Only a live object's own table is found, so the type is asked only of other values.
        Object* found = ObjectOfKnownTable(m_L, position);
        if (!found && index != 0 && lua_type(m_L, position) == LUA_TNIL)
            return nullptr;
        if (found && HasObjectTag(position)) {
            // The walk by name answers as the registry lookup would, without making a key.
            if (IsKindOf(found->GetClass(), className))
                return found;
        } else {
            found = nullptr;
        }
        Assert(false, kWrongObject);
        LogF(LOG_INFO, "Invalid argument, %s expected", className);
        if (found)
            LogF(LOG_INFO, "Got %s", found->GetClassName());
        if (index == 0)
            LogLine(LOG_INFO, "Did you use '.' instead of ':'?");
        lua_pushfstring(m_L, "Invalid argument, %s expected", className);
        lua_error(m_L);
        return nullptr;
    }

    int GetInt(int index) override
    {
        const int position = Position(index);
        switch (lua_type(m_L, position)) {
        case LUA_TNUMBER: return TruncateToInt(lua_tonumber(m_L, position));
        case LUA_TSTRING: return std::atoi(lua_tostring(m_L, position));
        default: return luaL_typerror(m_L, position, lua_typename(m_L, LUA_TNUMBER));
        }
    }

    float GetFloat(int index) override
    {
        const int position = Position(index);
        // Lua converts a numeric string as atof does and gives 0 for every other value, so only a 0
        // needs the type to tell a number from a string prefix (atof "12abc" is 12) or an error.
        const lua_Number value = lua_tonumber(m_L, position);
        if (value != 0)
            return static_cast<float>(value);
        switch (lua_type(m_L, position)) {
        case LUA_TNUMBER: return static_cast<float>(value);
        case LUA_TSTRING: return static_cast<float>(std::atof(lua_tostring(m_L, position)));
        default: return static_cast<float>(luaL_typerror(m_L, position, lua_typename(m_L, LUA_TNUMBER)));
        }
    }

    const char* GetString(int index) override
    {
        const int position = Position(index);
        if (lua_type(m_L, position) != LUA_TSTRING)
            luaL_typerror(m_L, position, lua_typename(m_L, LUA_TSTRING));
        return lua_tostring(m_L, position);
    }

    CVector* GetVector(int index) override
    {
        const int position = Position(index);
        CVector* v = ToLuaVector(m_L, position);
        CheckOperands(m_L, v != nullptr, "ext_checkTag( L, pos, tag_luaVector )");
        return v;
    }

    AIParam* GetAIParam(int index) override
    {
        const int position = Position(index);
        if (AIParam* own = ToLuaAIParam(m_L, position))
            return own;
        switch (lua_type(m_L, position)) {
        case LUA_TNUMBER: {
            const float value = static_cast<float>(lua_tonumber(m_L, position));
            AIParam* param = NewTemporaryAIParam();
            param->SetFloat(value);
            return param;
        }
        case LUA_TSTRING: {
            const CStr text(lua_tostring(m_L, position));
            AIParam* param = NewTemporaryAIParam();
            param->SetString(text);
            return param;
        }
        default: break;
        }
        if (const CVector* v = ToLuaVector(m_L, position)) {
            const CVector value = *v;
            AIParam* param = NewTemporaryAIParam();
            param->SetVector(value);
            return param;
        }
        LogLine(LOG_INFO, "Invalid argument type.");
        lua_pushliteral(m_L, "Invalid argument type.");
        lua_error(m_L);
        return nullptr;
    }

    Quaternion* GetQuaternion(int index) override
    {
        const int position = Position(index);
        Quaternion* q = ToLuaQuaternion(m_L, position);
        CheckOperands(m_L, q != nullptr, "ext_checkTag( L, pos, tag_luaQuaternion )");
        return q;
    }

    void PushBool(bool value) override
    {
        Reserve();
        if (value)
            lua_pushnumber(m_L, 1);
        else
            lua_pushnil(m_L);
        ++m_numResults;
    }

    void PushObject(Object* object) override
    {
        Reserve();
        tkx::PushObject(m_L, object);
        ++m_numResults;
    }

    void PushFloat(float value) override
    {
        Reserve();
        lua_pushnumber(m_L, value);
        ++m_numResults;
    }

    void PushInt(int value) override
    {
        Reserve();
        lua_pushnumber(m_L, value);
        ++m_numResults;
    }

    void PushString(const char* text) override
    {
        Reserve();
        if (text)
            lua_pushstring(m_L, text);
        else
            lua_pushnil(m_L);
        ++m_numResults;
    }

    void PushVector(const CVector& value) override
    {
        Reserve();
        *LuaVectorNew(m_L) = value;
        ++m_numResults;
    }

    void PushAIParam(const AIParam& value) override
    {
        Reserve();
        *LuaAIParamNew(m_L) = value;
        ++m_numResults;
    }

    void PushQuaternion(const Quaternion& value) override
    {
        Reserve();
        *LuaQuaternionNew(m_L) = value;
        ++m_numResults;
    }

private:
    static constexpr int kFirstArgument = 2;

    // The exact tag check of a table: its "internalTag" read with ordinary indexing. The call
    // function carries the key as its upvalue, so that the check interns nothing. Before the
    // first result the value read stays on the stack, below the results to come: popping it
    // would cost a call.
    bool HasObjectTag(int position)
    {
        Reserve();
        lua_pushvalue(m_L, lua_upvalueindex(kTagKeyUpvalue));
        lua_gettable(m_L, position);
        const bool same = IsTagField(m_L, -1, tag_luaObject);
        if (m_numResults > 0)
            lua_pop(m_L, 1);
        return same;
    }

    static constexpr int kUncheckedSlots = LUA_MINSTACK / 2;

    // The stack index of argument i; past the last argument an index that reads "none", also
    // when results or temporaries have been pushed above the arguments.
    int Position(int index)
    {
        if (index < 0) {
            lua_pushliteral(m_L, "not enough arguments");
            lua_error(m_L);
        }
        return index < m_numArgs ? kFirstArgument + index : lua_gettop(m_L) + 1;
    }

    // Lua gives a C function LUA_MINSTACK free slots; the kind-0 call's metatable and the first few
    // results fit in them with room to spare for the temporaries of getters and of an error, later
    // ones ask for room.
    void Reserve()
    {
        if (++m_numReserved > kUncheckedSlots)
            luaL_checkstack(m_L, 1, "too many results");
    }

    // A new AIParam that stays below the results pushed so far, so that they remain the top
    // values the call returns.
    AIParam* NewTemporaryAIParam()
    {
        Reserve();
        AIParam* param = LuaAIParamNew(m_L);
        lua_insert(m_L, lua_gettop(m_L) - m_numResults);
        return param;
    }

    lua_State* m_L;
    int m_numArgs;
    int m_numResults = 0;
    int m_numReserved = 0;  // slots taken by results and temporaries
};

// The method pointer held by the callable at stack index 1, after checking that the callable is a
// method value of the kind: its metatable is the kind's shared metatable. That table is anchored
// in the registry while the state lives and Lua never moves a table, so its address names it.
// Scripts can't give a userdata a metatable, so no other value passes. Leaves the metatable on
// top of the stack.
const void* CheckMethod(lua_State* L, eScriptMethodKind kind)
{
    const void* contents = lua_touserdata(L, 1);
    if (!contents || !lua_getmetatable(L, 1) || lua_topointer(L, -1) != g_scriptState.methodMetatableAddress[kind])
        luaL_error(L, "not a script function");
    return contents;
}

}  // namespace

void NewMethodMetatable(lua_State* L, eScriptMethodKind kind)
{
    lua_newtable(L);
    g_scriptState.methodMetatableAddress[kind] = lua_topointer(L, -1);
    lua_pushliteral(L, "internalTag");
    lua_pushcclosure(L, kind == SCRIPT_METHOD_CONTEXT ? MethodCallKind0 : MethodCallKind1, 1);
    lua_setfield(L, -2, "__call");
    g_scriptState.methodMetatable[kind] = luaL_ref(L, LUA_REGISTRYINDEX);
}

int MethodCallKind0(lua_State* L)
{
    const int numArgs = lua_gettop(L) - 1;
    ScriptContextMethod method;
    std::memcpy(&method, CheckMethod(L, SCRIPT_METHOD_CONTEXT), sizeof method);
    // The metatable stays above the arguments, below the results: popping it would cost a call.
    LuaScriptContext context(L, numArgs);
    method(context);
    return context.GetNumResults();
}

int MethodCallKind1(lua_State* L)
{
    ScriptArgStackMethod method;
    std::memcpy(&method, CheckMethod(L, SCRIPT_METHOD_ARG_STACK), sizeof method);
    lua_pop(L, 1);
    // PushResults wants nothing of this call left above the arguments: the object check's
    // value goes.
    const int top = lua_gettop(L);
    Object* object = LuaScriptContext(L, top - 1).GetObject(0, "Object");
    lua_settop(L, top);
    ArgStackLease lease;
    sArgStack& stack = lease.Stack();
    for (int index = 3; index <= top; ++index)
        ReadArgument(L, index, stack);
    NativeCallScope scope(L);
    if (!method(object, stack))
        return 0;
    return PushResults(L, stack);
}

}  // namespace tkx
