#include "Core/script/ScriptRandom.h"

#include "Core/Random.h"
#include "Core/math/MathUtil.h"

#include <cmath>

namespace tkx {
namespace {

// An integer argument: a number that is not finite or lies outside the int range is an argument
// error, never a conversion that the number cannot survive.
int CheckedInt(lua_State* L, int index)
{
    const double value = luaL_checknumber(L, index);
    if (!std::isfinite(value) || std::fabs(value) > 2147483647.0)
        luaL_argerror(L, index, "number out of range");
    return TruncateToInt(value);
}

// Lua's rules: no argument gives [0, 1), m gives [1, m], m and n give [m, n].
int Random(lua_State* L)
{
    const double r = static_cast<double>(Rand() % kRandMax) / kRandMax;
    switch (lua_gettop(L)) {
    case 0: lua_pushnumber(L, r); break;
    case 1: {
        const int upper = CheckedInt(L, 1);
        luaL_argcheck(L, 1 <= upper, 1, "interval is empty");
        lua_pushnumber(L, std::floor(r * upper) + 1);
        break;
    }
    case 2: {
        const int lower = CheckedInt(L, 1);
        const int upper = CheckedInt(L, 2);
        luaL_argcheck(L, lower <= upper, 2, "interval is empty");
        lua_pushnumber(L, std::floor(r * (static_cast<double>(upper) - lower + 1)) + lower);
        break;
    }
    default: return luaL_error(L, "wrong number of arguments");
    }
    return 1;
}

int RandomSeed(lua_State* L)
{
    SRand(static_cast<unsigned>(CheckedInt(L, 1)));
    return 0;
}

}  // namespace

void RegisterScriptRandom(lua_State* L)
{
    lua_getglobal(L, "math");
    lua_pushcfunction(L, Random);
    lua_setfield(L, -2, "random");
    lua_pushcfunction(L, RandomSeed);
    lua_setfield(L, -2, "randomseed");
    lua_pop(L, 1);
}

}  // namespace tkx
