// How Lua calls into the engine and how values cross between Lua and argument slots. Natives and
// methods are full userdata holding a function pointer; their metatables' __call is one of the
// three call functions below. Internal to Core/script.
#pragma once
#include "Core/script/LiveTableIndex.h"
#include "Core/script/ScriptMethod.h"
#include "Core/script/sFuncArg.h"

#include <lua.hpp>

class Object;
struct sArgStack;

namespace tkx {

// __call of every native: Lua arguments into an sArgStack, output slots back as results.
int NativeCall(lua_State* L);
// Pushes a new native value: the userdata holding the function, with its own metatable whose
// __call is NativeCall.
void PushNative(lua_State* L, int (*function)(sArgStack&));
// __call of kind-0 methods: the method gets a ScriptContext; its pushes are the results.
int MethodCallKind0(lua_State* L);
// __call of kind-1 methods: the object and an sArgStack filled as for natives.
int MethodCallKind1(lua_State* L);
// Makes the shared metatable of one method kind, whose __call is MethodCallKind0 or
// MethodCallKind1, and records its registry reference and its address in g_scriptState.
void NewMethodMetatable(lua_State* L, eScriptMethodKind kind);

// The contents of the callable at stack index 1, after checking that its __call is call; only
// inside a call function whose first upvalue is the string "__call" (see PushNative), so that
// the check interns nothing.
void* CheckCallable(lua_State* L, lua_CFunction call);
// A new callable userdata holding the function pointer, with the metatable on the top of the
// stack; the metatable is popped and the callable left in its place.
void PushCallable(lua_State* L, const void* function, size_t size);

// Appends the Lua value at the index as an input slot; functions, threads, other tables and
// userdata are skipped.
void ReadArgument(lua_State* L, int index, sArgStack& stack);
// PushSlot past the numbers.
bool PushOtherSlot(lua_State* L, const sFuncArg& slot);
// Pushes the slot's value; false (and nothing pushed) for an empty slot or an unknown type.
// Inline for the numbers, the usual values: the other cases leave for PushOtherSlot.
inline bool PushSlot(lua_State* L, const sFuncArg& slot)
{
    switch (slot.m_type) {
    case ARGTYPE_INT: lua_pushnumber(L, slot.m_i); return true;
    case ARGTYPE_FLOAT: lua_pushnumber(L, slot.m_f); return true;
    default: return PushOtherSlot(L, slot);
    }
}
// Stores the value at the (absolute) index as a result of ScriptServer::CallFunction; uses two
// stack slots above the top.
void StoreResult(lua_State* L, int index, sArgStack& stack);
// Pushes the output slots in order; returns how many values were pushed. Only from a call
// function that has left nothing of its own on the Lua stack: it relies on the free slots Lua
// gives every C function.
int PushResults(lua_State* L, sArgStack& stack);

// The object's table, nil for null.
void PushObject(lua_State* L, Object* object);
// The live object whose own table is at the index; null for any other value (a copy of an
// object table, a forged one, the table of a destroyed object). Defined in ScriptTables.cpp.
Object* ObjectOfTable(lua_State* L, int index);
// The live objects' own tables. An entry lives exactly as long as the object's registry reference
// anchors the table, so no other table can take its address; the index empties when the Lua
// state closes. Never destroyed: objects may be released during static destruction.
inline LiveTableIndex& LiveTables()
{
    static LiveTableIndex* const index = new LiveTableIndex;
    return *index;
}
// ObjectOfTable without the type test: only a live own table has one of the index's addresses
// (barring a light userdata of that address, which scripts can't make). Inline: every method call
// looks its object up.
inline Object* ObjectOfKnownTable(lua_State* L, int index)
{
    return LiveTables().Find(lua_topointer(L, index));
}

}  // namespace tkx
