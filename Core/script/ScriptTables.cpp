/*
 * Builds and retires the Lua tables that stand for engine classes and objects. GetScriptTable
 * makes an object's table on first use, building the class table before it if the class has none
 * cached, and records the new table in the registry, in the object's cached reference and in the
 * live table index. ReleaseScriptTable undoes these three records. A cached object reference is
 * only a hint, so both check it with IsOwnTable before relying on it.
 */
#include "Core/script/ScriptTables.h"

#include "Core/Allocate.h"
#include "Core/Kernel.h"
#include "Core/Object.h"
#include "Core/rtClass.h"
#include "Core/script/LiveTableIndex.h"
#include "Core/script/ScriptCalls.h"
#include "Core/script/ScriptState.h"
#include "Core/script/ScriptValueTypes.h"

namespace tkx {

namespace {

// Whether the registry reference names this object's own table in this Lua state. References
// cached before the Lua state was last closed and opened again may name anything by now.
bool IsOwnTable(lua_State* L, const Object* object, int reference)
{
    // 0 is the cached value for "no table yet".
    if (reference == 0)
        return false;
    // A stale reference can yield a value of any type, so the type is tested before the address is
    // looked up.
    lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
    bool own = false;
    if (lua_type(L, -1) == LUA_TTABLE)
        own = LiveTables().Find(lua_topointer(L, -1)) == object;
    lua_pop(L, 1);
    return own;
}

}  // namespace

Object* ObjectOfTable(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TTABLE)
        return nullptr;
    return ObjectOfKnownTable(L, index);
}

void ForgetScriptTables()
{
    LiveTables().Clear();
    Class** classes = nullptr;
    int count = 0;
    g_Kernel->GetClasses(classes, count);
    // A class reference that stayed nonzero would make GetScriptTable skip CreateScriptTable in
    // the next Lua state. Object references need no such reset, because IsOwnTable finds nothing
    // for them in the emptied index.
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
    // Two copies of the class table are needed: one is stored at index 1, the other becomes
    // __index.
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, 1);
    // The class table itself answers every other key: Lua finds a method without calling into C.
    lua_newtable(L);
    // The stack goes from object, class, metatable to object, metatable, class; the next two calls
    // pop the class table and the metatable, leaving the object table on top.
    lua_insert(L, -2);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    // The address must be taken before luaL_ref, which pops the table.
    tkx::LiveTables().Insert(lua_topointer(L, -1), this);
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
    // Erased while the registry still anchors the table: once collected, its address could be
    // given to another table.
    tkx::LiveTables().Erase(lua_topointer(L, -1));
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
    // luaL_ref pops this copy, and the other stays on the stack to be filled.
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
    // Ancestors go first so that later writes win: if the parent has "a" and "b" and this class
    // has "b", the table ends with the parent's "a" and this class's "b".
    if (const Class* parent = GetParent())
        parent->FillScriptTable(L);
    if (!m_scriptMethods)
        return;
    for (const ScriptMethod* record = m_scriptMethods; record->m_name; ++record) {
        // The kind indexes methodMetatable below, so records of other kinds must be skipped before
        // that.
        if (record->m_kind != SCRIPT_METHOD_CONTEXT && record->m_kind != SCRIPT_METHOD_ARG_STACK)
            continue;
        lua_rawgeti(L, LUA_REGISTRYINDEX, g_scriptState.methodMetatable[record->m_kind]);
        PushCallable(L, &record->m_method, sizeof record->m_method);
        lua_setfield(L, -2, record->m_name);
    }
}
