// What the script benchmarks share: a Lua loop function of the kernel's script server, called
// with the count of calls it makes, once per benchmark iteration.
#pragma once
#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

namespace test {

// loop names a global Lua function taking the count of calls to make.
inline void RunLuaLoop(benchmark::State& state, const char* loop, int calls)
{
    lua_State* L = tkx::g_Kernel->GetScriptServer()->GetLuaState();
    for (auto _ : state) {
        lua_getglobal(L, loop);
        lua_pushnumber(L, calls);
        lua_call(L, 1, 0);
    }
    state.SetItemsProcessed(state.iterations() * calls);
}

}  // namespace test
