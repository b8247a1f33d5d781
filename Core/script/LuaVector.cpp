// CVector in Lua: a full userdata holding the three floats, with field access, methods and the
// operators +, -, unary -, and * by a number.
#include "Core/math/CVector.h"
#include "Core/script/ScriptValueTypes.h"

#include <cstring>
#include <iterator>
#include <new>

namespace tkx {

namespace {

// Gives Lua scripts a mutable vector type. The metamethods sit in one shared metatable, and
// VectorIndex turns to the named methods only when the key is no component. Computed vectors go
// through PushVector into fresh userdata, while zero and one change their argument in place and
// return that same userdata. RegisterLuaVector must run before a vector is created, because
// LuaVectorNew looks the metatable up by name.
constexpr const char* kOneVector = "ext_checkTag( L, 1, tag_luaVector )";
constexpr const char* kTwoVectors = "ext_checkTag( L, 1, tag_luaVector ) && ext_checkTag( L, 2, tag_luaVector )";

// The reference points into the userdata itself, so a write through it changes the script's own
// value. The argument's stack slot keeps that memory alive during the call.
CVector& CheckedVector(lua_State* L, int index, const char* assertion)
{
    CVector* v = ToLuaVector(L, index);
    CheckOperands(L, v != nullptr, assertion);
    return *v;
}

void PushVector(lua_State* L, const CVector& value)
{
    *LuaVectorNew(L) = value;
}

int NormalizeVector(lua_State* L)
{
    PushVector(L, CheckedVector(L, 1, kOneVector).Normalized());
    return 1;
}

int Length(lua_State* L)
{
    lua_pushnumber(L, CheckedVector(L, 1, kOneVector).Length());
    return 1;
}

int LengthSq(lua_State* L)
{
    lua_pushnumber(L, CheckedVector(L, 1, kOneVector).LengthSq());
    return 1;
}

int SetVectorZero(lua_State* L)
{
    CheckedVector(L, 1, kOneVector).Set(0.0f, 0.0f, 0.0f);
    lua_pushvalue(L, 1);
    return 1;
}

int SetOne(lua_State* L)
{
    CheckedVector(L, 1, kOneVector).Set(1.0f, 1.0f, 1.0f);
    lua_pushvalue(L, 1);
    return 1;
}

int Dot(lua_State* L)
{
    const bool valid = ToLuaVector(L, 1) && ToLuaVector(L, 2);
    CheckOperands(L, valid, kTwoVectors);
    lua_pushnumber(L, ToLuaVector(L, 1)->Dot(*ToLuaVector(L, 2)));
    return 1;
}

int Cross(lua_State* L)
{
    const bool valid = ToLuaVector(L, 1) && ToLuaVector(L, 2);
    CheckOperands(L, valid, kTwoVectors);
    PushVector(L, ToLuaVector(L, 1)->Cross(*ToLuaVector(L, 2)));
    return 1;
}

// No null entry ends this list because VectorIndex passes its size along; kVectorMetamethods needs
// one, since luaL_register stops there.
const luaL_Reg kVectorMethods[] = {
    {"normalize", NormalizeVector}, {"length", Length}, {"lengthSq", LengthSq}, {"zero", SetVectorZero},
    {"one", SetOne},                {"dot", Dot},       {"cross", Cross},
};

// x, y or z of a one-letter key; null for any other key.
float* Component(CVector& v, const char* key)
{
    // Testing key[0] first keeps key[1] from being read past the end of an empty key. "x" passes,
    // "xy" gives null.
    if (!key[0] || key[1])
        return nullptr;
    switch (key[0]) {
    case 'x': return &v.x;
    case 'y': return &v.y;
    case 'z': return &v.z;
    default: return nullptr;
    }
}

int VectorIndex(lua_State* L)
{
    CVector& v = *static_cast<CVector*>(luaL_checkudata(L, 1, kVectorMetatable));
    const char* key = luaL_checkstring(L, 2);
    if (const float* component = Component(v, key)) {
        lua_pushnumber(L, *component);
        return 1;
    }
    return PushValueTypeMember(L, key, tag_luaVector, kVectorMethods, std::size(kVectorMethods));
}

int VectorNewIndex(lua_State* L)
{
    CVector& v = *static_cast<CVector*>(luaL_checkudata(L, 1, kVectorMetatable));
    const char* key = luaL_checkstring(L, 2);
    // Converted before the key is examined, so a non-number raises an error under any key, while a
    // number under an unknown key is ignored.
    const float value = static_cast<float>(luaL_checknumber(L, 3));
    if (float* component = Component(v, key))
        *component = value;
    return 0;
}

int Add(lua_State* L)
{
    // Lua calls __add when either operand has it, so v + 1 and 1 + v arrive here too; both
    // operands are tested before either is dereferenced.
    const bool valid = ToLuaVector(L, 1) && ToLuaVector(L, 2);
    CheckOperands(L, valid, kTwoVectors);
    PushVector(L, *ToLuaVector(L, 1) + *ToLuaVector(L, 2));
    return 1;
}

int Subtract(lua_State* L)
{
    const bool valid = ToLuaVector(L, 1) && ToLuaVector(L, 2);
    CheckOperands(L, valid, kTwoVectors);
    PushVector(L, *ToLuaVector(L, 1) - *ToLuaVector(L, 2));
    return 1;
}

int Negate(lua_State* L)
{
    PushVector(L, CheckedVector(L, 1, kOneVector).Negate());
    return 1;
}

// The vector is the left operand when it is one, the number the left operand when it is one.
int MultiplyVector(lua_State* L)
{
    // For 2 * v the vector comes from index 2 and the number from index 1. For v * v numberIndex
    // is 2, which holds a vector, so the error is raised.
    const CVector* v = ToLuaVector(L, 1) ? ToLuaVector(L, 1) : ToLuaVector(L, 2);
    const int numberIndex = lua_type(L, 1) == LUA_TNUMBER ? 1 : 2;
    if (!v || lua_type(L, numberIndex) != LUA_TNUMBER)
        return luaL_error(L, "CVector: bad multiplier");
    PushVector(L, *v * static_cast<float>(lua_tonumber(L, numberIndex)));
    return 1;
}

int CollectVector(lua_State*)
{
    // The floats lie inside the block that Lua frees itself, so nothing is left to release.
    return 0;
}

// CVector(), CVector(v), CVector(x, y, z); a nil or missing component is 0.
int ConstructVector(lua_State* L)
{
    if (lua_gettop(L) == 1) {
        if (const CVector* v = ToLuaVector(L, 1)) {
            PushVector(L, *v);
            return 1;
        }
        // Any other userdata is handed back as the same value, not a copy.
        if (lua_type(L, 1) == LUA_TUSERDATA) {
            lua_pushvalue(L, 1);
            return 1;
        }
    }
    const CVector value(static_cast<float>(luaL_optnumber(L, 1, 0)), static_cast<float>(luaL_optnumber(L, 2, 0)),
                        static_cast<float>(luaL_optnumber(L, 3, 0)));
    PushVector(L, value);
    return 1;
}

const luaL_Reg kVectorMetamethods[] = {
    {"__index", VectorIndex}, {"__newindex", VectorNewIndex}, {"__add", Add},
    {"__sub", Subtract},      {"__unm", Negate},              {"__mul", MultiplyVector},
    {"__call", CallValueType}, {"__gc", CollectVector},
    {nullptr, nullptr},
};

}  // namespace

CVector* LuaVectorNew(lua_State* L)
{
    auto* v = new (lua_newuserdata(L, sizeof(CVector))) CVector(0.0f, 0.0f, 0.0f);
    luaL_getmetatable(L, kVectorMetatable);
    lua_setmetatable(L, -2);
    return v;
}

void RegisterLuaVector(lua_State* L)
{
    luaL_newmetatable(L, kVectorMetatable);
    // With a null name luaL_register fills the table on top of the stack, here the new metatable.
    luaL_register(L, nullptr, kVectorMetamethods);
    lua_pop(L, 1);
    lua_register(L, "CVector", ConstructVector);
}

}  // namespace tkx
