// math.random and math.randomseed of scripts draw from the game's one generator (Core/Random.h),
// as every other random draw does: Lua's own versions call the C library's rand(). Internal to
// Core/script.
#pragma once
#include <lua.hpp>

namespace tkx {

// Replaces the two functions in the math table, which must be open.
void RegisterScriptRandom(lua_State* L);

}  // namespace tkx
