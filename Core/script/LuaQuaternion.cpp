// Quaternion in Lua: a full userdata holding x, y, z and w, with field access, methods that set
// the value in place, and * by a number or by another quaternion (the Hamilton product).
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/script/ScriptValueTypes.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <new>

namespace tkx {

namespace {

constexpr const char* kOneQuaternion = "ext_checkTag( L, 1, tag_luaQuaternion )";
// The 3 in these texts is LUA_TNUMBER. The conditions are tested separately in the functions
// below, so editing a text changes no check.
constexpr const char* kRotation = "tag_luaQuaternion == param1tag && 3 == param2type";
constexpr const char* kAxisAngle = "tag_luaQuaternion == param1tag && tag_luaVector == param2tag && 3 == param3type";
constexpr const char* kThreeAngles = "3 == lua_type( L, 2 ) && 3 == lua_type( L, 3 ) && 3 == lua_type( L, 4 )";

// Gives a reference into the userdata at argument 1, so the setting methods change the script's
// own value and not a copy.
Quaternion& CheckedQuaternion(lua_State* L, const char* assertion)
{
    Quaternion* q = ToLuaQuaternion(L, 1);
    CheckOperands(L, q != nullptr, assertion);
    return *q;
}

void PushQuaternion(lua_State* L, const Quaternion& value)
{
    *LuaQuaternionNew(L) = value;
}

// The setting methods give the value itself back.
int ReturnSelf(lua_State* L)
{
    // Pushing the same userdata lets calls chain: in q:Zero():RotX(a) both calls work on q.
    lua_pushvalue(L, 1);
    return 1;
}

// The length over all four components: (0, 3, 0, 4) gives 5.
float Norm(const Quaternion& q)
{
    return std::sqrt(Quaternion::Dot(q, q));
}

int SetIdentity(lua_State* L)
{
    CheckedQuaternion(L, kOneQuaternion).Set(0.0f, 0.0f, 0.0f, 1.0f);
    return ReturnSelf(L);
}

int SetQuaternionZero(lua_State* L)
{
    CheckedQuaternion(L, kOneQuaternion).Set(0.0f, 0.0f, 0.0f, 0.0f);
    return ReturnSelf(L);
}

int GetNorm(lua_State* L)
{
    lua_pushnumber(L, Norm(CheckedQuaternion(L, kOneQuaternion)));
    return 1;
}

int NormalizeQuaternion(lua_State* L)
{
    Quaternion& q = CheckedQuaternion(L, kOneQuaternion);
    // The test keeps the division away from zero: (0, 0, 0, 2) is scaled by 0.5, while a zero
    // quaternion becomes the identity. Components so small that their squares underflow to 0, and
    // NaN, take the identity branch too.
    if (Quaternion::Dot(q, q) > 0.0f)
        q *= 1.0f / Norm(q);
    else
        q.Set(0.0f, 0.0f, 0.0f, 1.0f);
    return ReturnSelf(L);
}

// Half the angle of a rotation about one axis, after checking (quaternion, number).
float CheckedHalfAngle(lua_State* L)
{
    // The type is compared exactly, so the string "1.5" does not count as a number although
    // lua_tonumber would convert it.
    CheckOperands(L, ToLuaQuaternion(L, 1) && lua_type(L, 2) == LUA_TNUMBER, kRotation);
    return static_cast<float>(lua_tonumber(L, 2)) * 0.5f;
}

// Replaces the old value instead of adding a turn to it. Angles are in radians: pi gives a half
// angle of pi/2 and so about (1, 0, 0, 0).
int RotX(lua_State* L)
{
    // This call comes first because it checks argument 1, which the next line dereferences without
    // a test.
    const float half = CheckedHalfAngle(L);
    ToLuaQuaternion(L, 1)->Set(std::sin(half), 0.0f, 0.0f, std::cos(half));
    return ReturnSelf(L);
}

int RotY(lua_State* L)
{
    const float half = CheckedHalfAngle(L);
    ToLuaQuaternion(L, 1)->Set(0.0f, std::sin(half), 0.0f, std::cos(half));
    return ReturnSelf(L);
}

int RotZ(lua_State* L)
{
    const float half = CheckedHalfAngle(L);
    ToLuaQuaternion(L, 1)->Set(0.0f, 0.0f, std::sin(half), std::cos(half));
    return ReturnSelf(L);
}

int FromAxisAngle(lua_State* L)
{
    // All three arguments are tested before any is used. The angle is then passed on whole, not
    // halved as in RotX.
    const bool valid = ToLuaQuaternion(L, 1) && ToLuaVector(L, 2) && lua_type(L, 3) == LUA_TNUMBER;
    CheckOperands(L, valid, kAxisAngle);
    ToLuaQuaternion(L, 1)->FromAxisAngle(*ToLuaVector(L, 2), static_cast<float>(lua_tonumber(L, 3)));
    return ReturnSelf(L);
}

// Builds a new value and leaves q alone: (0.6, 0, 0, 0.8) gives (-0.6, 0, 0, 0.8). For a unit
// quaternion this is also the inverse.
int GetConjugated(lua_State* L)
{
    const Quaternion& q = CheckedQuaternion(L, kOneQuaternion);
    PushQuaternion(L, Quaternion(-q.x, -q.y, -q.z, q.w));
    return 1;
}

int GetInversed(lua_State* L)
{
    PushQuaternion(L, CheckedQuaternion(L, kOneQuaternion).GetInverse());
    return 1;
}

int FromYawPitchRoll(lua_State* L)
{
    Quaternion& q = CheckedQuaternion(L, kOneQuaternion);
    // The receiver is checked before the angles, so a call wrong in both reports the receiver's
    // text. The angles go to FromEuler in the order the script gave them.
    const bool angles = lua_type(L, 2) == LUA_TNUMBER && lua_type(L, 3) == LUA_TNUMBER && lua_type(L, 4) == LUA_TNUMBER;
    CheckOperands(L, angles, kThreeAngles);
    q.FromEuler(static_cast<float>(lua_tonumber(L, 2)), static_cast<float>(lua_tonumber(L, 3)),
                static_cast<float>(lua_tonumber(L, 4)));
    return ReturnSelf(L);
}

const luaL_Reg kQuaternionMethods[] = {
    {"Identity", SetIdentity},
    {"Zero", SetQuaternionZero},
    {"Norm", GetNorm},
    {"Normalize", NormalizeQuaternion},
    {"RotX", RotX},
    {"RotY", RotY},
    {"RotZ", RotZ},
    {"FromAxisAngle", FromAxisAngle},
    {"getConjugated", GetConjugated},
    {"getInversed", GetInversed},
    {"fromYPR", FromYawPitchRoll},
};

// Matches exactly one lower-case letter; testing key[0] first keeps an empty key from being read
// past its terminator. The pointer leads into q, so reading and writing share this lookup.
float* Component(Quaternion& q, const char* key)
{
    if (!key[0] || key[1])
        return nullptr;
    switch (key[0]) {
    case 'x': return &q.x;
    case 'y': return &q.y;
    case 'z': return &q.z;
    case 'w': return &q.w;
    default: return nullptr;
    }
}

// Unknown one-letter keys give nil, longer ones the number 0.
int QuaternionIndex(lua_State* L)
{
    Quaternion& q = *static_cast<Quaternion*>(luaL_checkudata(L, 1, kQuaternionMetatable));
    const char* key = luaL_checkstring(L, 2);
    if (const float* component = Component(q, key)) {
        lua_pushnumber(L, *component);
        return 1;
    }
    if (key[0] && !key[1])
        return 0;
    // Only keys that are not one letter long reach the method lookup, so a one-letter method name
    // in the list would never be found.
    return PushValueTypeMember(L, key, tag_luaQuaternion, kQuaternionMethods, std::size(kQuaternionMethods));
}

int QuaternionNewIndex(lua_State* L)
{
    Quaternion& q = *static_cast<Quaternion*>(luaL_checkudata(L, 1, kQuaternionMetatable));
    const char* key = luaL_checkstring(L, 2);
    // The value is checked before the key, so a non-number raises an error even for an unknown
    // key. Numeric strings pass here, unlike in the angle methods. A number written to an unknown
    // key is dropped silently.
    const float value = static_cast<float>(luaL_checknumber(L, 3));
    if (float* component = Component(q, key))
        *component = value;
    return 0;
}

int MultiplyQuaternion(lua_State* L)
{
    const Quaternion* left = ToLuaQuaternion(L, 1);
    const Quaternion* right = ToLuaQuaternion(L, 2);
    if (left && right) {
        // The operand order is kept because the Hamilton product does not commute.
        PushQuaternion(L, *left * *right);
        return 1;
    }
    // At most one operand is a quaternion from here on, so the number may stand on either side.
    // For 2 * q the number index is 1, for q * 2 it is 2; q * "2" ends in the error.
    const Quaternion* q = left ? left : right;
    const int numberIndex = lua_type(L, 1) == LUA_TNUMBER ? 1 : 2;
    if (!q || lua_type(L, numberIndex) != LUA_TNUMBER)
        return luaL_error(L, "Quaternion: bad multiplier");
    PushQuaternion(L, *q * static_cast<float>(lua_tonumber(L, numberIndex)));
    return 1;
}

// Quaternion(), Quaternion(q), Quaternion(x, y, z, w); a nil or missing component is 0.
int ConstructQuaternion(lua_State* L)
{
    // With one argument, a quaternion is copied into a new userdata, whereas any other userdata
    // comes back as the same object. With more arguments, a userdata among the first four makes
    // luaL_optnumber raise an error.
    if (lua_gettop(L) == 1) {
        if (const Quaternion* q = ToLuaQuaternion(L, 1)) {
            PushQuaternion(L, *q);
            return 1;
        }
        if (lua_type(L, 1) == LUA_TUSERDATA) {
            lua_pushvalue(L, 1);
            return 1;
        }
    }
    // Quaternion() is therefore all zeros, not the identity, and Quaternion(5) sets only x.
    const Quaternion value(static_cast<float>(luaL_optnumber(L, 1, 0)), static_cast<float>(luaL_optnumber(L, 2, 0)),
                           static_cast<float>(luaL_optnumber(L, 3, 0)), static_cast<float>(luaL_optnumber(L, 4, 0)));
    PushQuaternion(L, value);
    return 1;
}

// The list has no __gc entry, so a Quaternion's block is freed without a destructor call; the type
// must not come to own resources while that holds.
const luaL_Reg kQuaternionMetamethods[] = {
    {"__index", QuaternionIndex}, {"__newindex", QuaternionNewIndex}, {"__mul", MultiplyQuaternion},
    {"__call", CallValueType},    {nullptr, nullptr},
};

}  // namespace

// Leaves the userdata on the stack as the result and returns its storage, which PushQuaternion
// then overwrites.
Quaternion* LuaQuaternionNew(lua_State* L)
{
    auto* q = new (lua_newuserdata(L, sizeof(Quaternion))) Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    luaL_getmetatable(L, kQuaternionMetatable);
    lua_setmetatable(L, -2);
    return q;
}

// Fills the metatable before publishing the global constructor, so values made by scripts find
// their fields and operators in place.
void RegisterLuaQuaternion(lua_State* L)
{
    luaL_newmetatable(L, kQuaternionMetatable);
    luaL_register(L, nullptr, kQuaternionMetamethods);
    lua_pop(L, 1);
    lua_register(L, "Quaternion", ConstructQuaternion);
}

}  // namespace tkx
