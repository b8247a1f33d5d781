// tkx::AIParam in Lua: a full userdata holding the whole value. Its fields read it as each kind
// ("AsFloat", "AsVector", ...); assigning to any of them stores a new value chosen by the Lua
// type of what is assigned. The comparison operators are those of AIParam; the collector
// releases the value's text or list.
#include "Core/AIParam.h"
#include "Core/script/ScriptState.h"
#include "Core/script/ScriptValueTypes.h"

#include <cstring>
#include <new>

namespace tkx {

namespace {

// This is only the text handed to the operand check; the condition itself is tested in
// CheckedPair.
constexpr const char* kTwoParams = "ext_checkTag( L, 1, tag_luaAIParam ) && ext_checkTag( L, 2, tag_luaAIParam )";

// Both operands, after the operand check.
void CheckedPair(lua_State* L, AIParam*& left, AIParam*& right)
{
    left = ToLuaAIParam(L, 1);
    right = ToLuaAIParam(L, 2);
    CheckOperands(L, left && right, kTwoParams);
}

// Gives scripts 0 for equal, 1 for greater, -1 for less, and -2 when none of the three holds.
int Compare(lua_State* L)
{
    AIParam *left, *right;
    CheckedPair(L, left, right);
    const int order = *left == *right ? 0 : left->Greater(*right) ? 1 : left->Less(*right) ? -1 : -2;
    lua_pushnumber(L, order);
    return 1;
}

void PushTag(lua_State* L, const AIParam&) { lua_pushnumber(L, tag_luaAIParam); }
void PushFloat(lua_State* L, const AIParam& p) { lua_pushnumber(L, p.AsFloat()); }
void PushInt(lua_State* L, const AIParam& p) { lua_pushnumber(L, p.AsInt()); }
void PushString(lua_State* L, const AIParam& p)
{
    // The local keeps the text alive until lua_pushstring has made Lua's own copy.
    const CStr text = p.ToString();
    lua_pushstring(L, text.c_str());
}
void PushVector(lua_State* L, const AIParam& p) { *LuaVectorNew(L) = p.AsVector(); }
// A range reaches scripts as a vector of minimum, maximum and 0.
void PushRange(lua_State* L, const AIParam& p)
{
    const AIParam::Range range = p.AsRange();
    *LuaVectorNew(L) = CVector(range.minimum, range.maximum, 0.0f);
}
// The ids under the keys 0 to n - 1.
void PushNumList(lua_State* L, const AIParam& p)
{
    const AIParam::NumList ids = p.AsNumList();
    // The ids {7, 9} become t[0] = 7 and t[1] = 9. Key 0 lies outside Lua's array part, hence the
    // hash size hint; ipairs starts at 1 and passes over the first id.
    lua_createtable(L, 0, static_cast<int>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) {
        lua_pushnumber(L, ids[i]);
        lua_rawseti(L, -2, static_cast<int>(i));
    }
}
void PushCompare(lua_State* L, const AIParam&) { lua_pushcfunction(L, Compare); }

// Each push function must leave exactly one value on the stack, because AIParamIndex returns one
// result whatever the field.
struct Field {
    const char* name;
    void (*push)(lua_State* L, const AIParam& p);
    bool assignable;
};

const Field kFields[] = {
    {"internalTag", PushTag, false}, {"AsFloat", PushFloat, true},     {"AsID", PushInt, true},
    {"AsInt", PushInt, true},        {"AsString", PushString, true},   {"AsVector", PushVector, true},
    {"AsRange", PushRange, true},    {"AsNumList", PushNumList, true}, {"Cmp", PushCompare, false},
};

const Field* FindField(const char* key)
{
    for (const Field& field : kFields)
        if (std::strcmp(key, field.name) == 0)
            return &field;
    return nullptr;
}

// An unknown field reads as the number 0, so a script cannot detect it by testing for nil.
int AIParamIndex(lua_State* L)
{
    const AIParam& p = *static_cast<AIParam*>(luaL_checkudata(L, 1, kAIParamMetatable));
    const Field* field = FindField(luaL_checkstring(L, 2));
    if (field)
        field->push(L, p);
    else
        lua_pushnumber(L, 0);
    return 1;
}

// A table whose first value is a number becomes an id list of its number values; an empty
// table an empty id list; any other table clears the value.
void AssignTable(lua_State* L, int index, AIParam& p)
{
    AIParam::NumList ids;
    bool first = true;
    // The index must be absolute: the key and value pushed during the walk would shift a relative
    // one.
    lua_pushnil(L);
    while (lua_next(L, index)) {
        const bool number = lua_type(L, -1) == LUA_TNUMBER;
        // The first value is whichever lua_next yields first. {5, "a", 7} gives the ids 5 and 7,
        // while {"a", 5} clears the value.
        if (first && !number) {
            // Leaving early drops both key and value; the normal path drops only the value, since
            // lua_next needs the key to go on.
            lua_pop(L, 2);
            p.Clear();
            return;
        }
        first = false;
        if (number)
            ids.push_back(TruncateToInt(lua_tonumber(L, -1)));
        lua_pop(L, 1);
    }
    p.SetIdList(ids);
}

// The field name only decides whether the write is allowed: assigning 2 to AsString stores a
// float, just as AsFloat does. Unknown or read-only fields, and values such as nil or booleans,
// are ignored without an error.
int AIParamNewIndex(lua_State* L)
{
    AIParam& p = *static_cast<AIParam*>(luaL_checkudata(L, 1, kAIParamMetatable));
    const Field* field = FindField(luaL_checkstring(L, 2));
    if (!field || !field->assignable)
        return 0;
    switch (lua_type(L, 3)) {
    // Ids and integers pass through float too, so 16777217 is stored as 16777216.
    case LUA_TNUMBER: p.SetFloat(static_cast<float>(lua_tonumber(L, 3))); return 0;
    case LUA_TSTRING: p.SetString(CStr(lua_tostring(L, 3))); return 0;
    case LUA_TTABLE: AssignTable(L, 3, p); return 0;
    case LUA_TUSERDATA:
        // Userdata of neither kind leaves the value as it was.
        if (const AIParam* other = ToLuaAIParam(L, 3))
            p = *other;
        else if (const CVector* v = ToLuaVector(L, 3))
            p.SetVector(*v);
        return 0;
    default: return 0;
    }
}

int Equal(lua_State* L)
{
    AIParam *left, *right;
    CheckedPair(L, left, right);
    lua_pushboolean(L, *left == *right);
    return 1;
}

// Also serves a > b, which Lua evaluates as b < a.
int LessThan(lua_State* L)
{
    AIParam *left, *right;
    CheckedPair(L, left, right);
    lua_pushboolean(L, left->Less(*right));
    return 1;
}

// As the negation of Greater, this is true for a pair that Compare answers with -2.
int LessOrEqual(lua_State* L)
{
    AIParam *left, *right;
    CheckedPair(L, left, right);
    lua_pushboolean(L, !left->Greater(*right));
    return 1;
}

// The value was built by placement new in Lua's block, so its destructor is called by hand here;
// Lua frees the block itself.
int CollectAIParam(lua_State* L)
{
    if (AIParam* p = ToLuaAIParam(L, 1)) {
        p->Clear();
        p->~AIParam();
    }
    return 0;
}

const luaL_Reg kAIParamMetamethods[] = {
    {"__index", AIParamIndex}, {"__newindex", AIParamNewIndex}, {"__eq", Equal},       {"__lt", LessThan},
    {"__le", LessOrEqual},     {"__gc", CollectAIParam},        {nullptr, nullptr},
};

}  // namespace

// Leaves the new userdata on the stack; Lua owns the memory, so the pointer holds only while the
// userdata is reachable. The metatable is attached after construction, so __gc cannot meet an
// unbuilt value.
AIParam* LuaAIParamNew(lua_State* L)
{
    auto* p = new (lua_newuserdata(L, sizeof(AIParam))) AIParam();
    luaL_getmetatable(L, kAIParamMetatable);
    lua_setmetatable(L, -2);
    return p;
}

// Must run before the first LuaAIParamNew on this state, or the new userdata would get no
// metatable. The pop drops only the stack's reference; the registry keeps the table.
void RegisterLuaAIParam(lua_State* L)
{
    luaL_newmetatable(L, kAIParamMetatable);
    luaL_register(L, nullptr, kAIParamMetamethods);
    lua_pop(L, 1);
}

}  // namespace tkx
