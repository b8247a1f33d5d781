#include "Core/script/ScriptTables.h"

#include "Core/Allocate.h"
#include "Core/Kernel.h"
#include "Core/Object.h"
#include "Core/rtClass.h"
#include "Core/script/ScriptCalls.h"
#include "Core/script/ScriptState.h"
#include "Core/script/ScriptValueTypes.h"

namespace tkx {

namespace {

// The registry key of the index of live object tables: own table -> the object's address.
const char kLiveTablesKey = 0;

// Pushes the index, made on first use in this Lua state.
void PushLiveTables(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&kLiveTablesKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlightuserdata(L, const_cast<char*>(&kLiveTablesKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Enters (object) or removes (null) the table on the top of the stack; the stack is kept.
void SetLiveTable(lua_State* L, Object* object)
{
    PushLiveTables(L);
    lua_pushvalue(L, -2);
    if (object)
        lua_pushlightuserdata(L, object);
    else
        lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Whether the registry reference still names this object's table. References cached before the
// Lua state was last closed and opened again may name anything by now.
bool IsOwnTable(lua_State* L, const Object* object, int reference)
{
    if (reference == 0)
        return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
    bool own = false;
    if (lua_type(L, -1) == LUA_TTABLE) {
        lua_rawgeti(L, -1, 0);
        own = lua_touserdata(L, -1) == object;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return own;
}

// __index of object tables: every key but 0 and 1 is looked up in the class table.
int ObjectTableIndex(lua_State* L)
{
    lua_rawgeti(L, 1, 1);
    if (!lua_istable(L, -1))
        return 0;
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    return 1;
}

}  // namespace

Object* ObjectOfTable(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TTABLE)
        return nullptr;
    const int table = index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
    PushLiveTables(L);
    lua_pushvalue(L, table);
    lua_rawget(L, -2);
    Object* object = lua_type(L, -1) == LUA_TLIGHTUSERDATA ? static_cast<Object*>(lua_touserdata(L, -1)) : nullptr;
    lua_pop(L, 2);
    return object;
}

void ForgetClassScriptTables()
{
    Class** classes = nullptr;
    int count = 0;
    g_Kernel->GetClasses(classes, count);
    for (int i = 0; i < count; ++i)
        classes[i]->m_scriptTableRef = 0;
    Release(classes);
}

}  // namespace tkx

using tkx::g_scriptState;

int Object::GetScriptTable()
{
    lua_State* L = g_scriptState.L;
    if (!L)
        return LUA_REFNIL;
    if (tkx::IsOwnTable(L, this, GetScriptTableRef()))
        return GetScriptTableRef();
    lua_newtable(L);
    lua_pushlightuserdata(L, this);
    lua_rawseti(L, -2, 0);
    tkx::Class* cl = GetClass();
    if (cl->m_scriptTableRef == 0)
        cl->CreateScriptTable();
    lua_rawgeti(L, LUA_REGISTRYINDEX, cl->m_scriptTableRef);
    lua_rawseti(L, -2, 1);
    lua_newtable(L);
    lua_pushcfunction(L, tkx::ObjectTableIndex);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    tkx::SetLiveTable(L, this);
    SetScriptTableRef(luaL_ref(L, LUA_REGISTRYINDEX));
    return GetScriptTableRef();
}

void Object::ReleaseScriptTable()
{
    lua_State* L = g_scriptState.L;
    const int reference = GetScriptTableRef();
    SetScriptTableRef(0);
    if (!L || !tkx::IsOwnTable(L, this, reference))
        return;
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
    tkx::SetLiveTable(L, nullptr);
    lua_pushnil(L);
    lua_rawseti(L, -2, 0);
    lua_pop(L, 1);
    luaL_unref(L, LUA_REGISTRYINDEX, reference);
}

int tkx::Class::CreateScriptTable()
{
    lua_State* L = g_scriptState.L;
    if (!L)
        return 0;
    lua_newtable(L);
    lua_pushvalue(L, -1);
    m_scriptTableRef = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushnumber(L, tag_luaObject);
    lua_setfield(L, -2, "internalTag");
    FillScriptTable(L);
    lua_pop(L, 1);
    return m_scriptTableRef;
}

void tkx::Class::FillScriptTable(lua_State* L) const
{
    if (const Class* parent = GetParent())
        parent->FillScriptTable(L);
    if (!m_scriptMethods)
        return;
    for (const ScriptMethod* record = m_scriptMethods; record->m_name; ++record) {
        if (record->m_kind != SCRIPT_METHOD_CONTEXT && record->m_kind != SCRIPT_METHOD_ARG_STACK)
            continue;
        lua_rawgeti(L, LUA_REGISTRYINDEX, g_scriptState.methodMetatable[record->m_kind]);
        PushCallable(L, &record->m_method, sizeof record->m_method);
        lua_setfield(L, -2, record->m_name);
    }
}
