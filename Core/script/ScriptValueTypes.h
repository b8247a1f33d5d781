// The engine's value types as Lua values: CVector, Quaternion and tkx::AIParam travel between C++
// and Lua by value, each a full userdata holding the C++ value, with a metatable for fields,
// methods and operators. The binding recognises values by their internal tag (the "internalTag"
// field); class and object tables carry tag 1002. Scripts build vectors and quaternions with the
// global constructors CVector and Quaternion; tostring prints both. Internal to Core/script.
#pragma once
#include <lua.hpp>

#include <cstddef>

class CVector;
class Quaternion;

namespace tkx {

class AIParam;

constexpr int tag_luaAIParam = 1000;
constexpr int tag_luaVector = 1001;
constexpr int tag_luaObject = 1002;
constexpr int tag_luaQuaternion = 1003;

// Creates the three metatables and the globals CVector and Quaternion.
void RegisterScriptValueTypes(lua_State* L);

// A new value on the top of the stack; the caller fills the returned contents.
CVector* LuaVectorNew(lua_State* L);
Quaternion* LuaQuaternionNew(lua_State* L);
// Created empty (undefined).
AIParam* LuaAIParamNew(lua_State* L);

// The contents of the value at the index when it is a value of that type, else null.
CVector* ToLuaVector(lua_State* L, int index);
Quaternion* ToLuaQuaternion(lua_State* L, int index);
AIParam* ToLuaAIParam(lua_State* L, int index);

// The "internalTag" field of a table or userdata (ordinary indexing), 0 when it is no number or
// the value has another type. A light userdata has no metatable: asking raises Lua's index error.
int GetInternalTag(lua_State* L, int index);
bool CheckInternalTag(lua_State* L, int index, int tag);
// Whether the value at the index, read as an "internalTag" field, gives this positive tag. Inline:
// every method call checks its object's tag.
inline bool IsTagField(lua_State* L, int index, int tag)
{
    if (lua_type(L, index) != LUA_TNUMBER)
        return false;
    // A number truncates toward zero to a positive tag exactly when it lies in [tag, tag + 1).
    const lua_Number value = lua_tonumber(L, index);
    return value >= tag && value < tag + 1;
}

// The global tostring: vectors and quaternions with three decimals, the rest as the library does.
int ScriptTostring(lua_State* L);

// Reports the assertion text and raises a Lua error when the check failed.
void CheckOperands(lua_State* L, bool valid, const char* assertion);

// Answers a key of a vector or quaternion that names no component: the type's tag for
// "internalTag", one of its methods, or 0 for an unknown key. Pushes one value.
int PushValueTypeMember(lua_State* L, const char* key, int tag, const luaL_Reg* methods, size_t methodCount);

// The __call metamethod of vectors and quaternions: calling one gives the number 0.
int CallValueType(lua_State* L);

// The value at the index when it is a full userdata with the named metatable, else null.
void* TestUserdata(lua_State* L, int index, const char* metatable);

constexpr const char* kVectorMetatable = "CVector";
constexpr const char* kQuaternionMetatable = "Quaternion";
constexpr const char* kAIParamMetatable = "AIParam";

void RegisterLuaVector(lua_State* L);
void RegisterLuaQuaternion(lua_State* L);
void RegisterLuaAIParam(lua_State* L);

}  // namespace tkx
