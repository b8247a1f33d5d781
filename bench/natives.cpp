// The cost of a global native called from Lua: GetGameSpeed through the script server's
// registry (NativeCall, an sArgStack, the native) against a plain lua_CFunction pushing the same
// float, 10^6 calls a run each.
#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "Core/timer/Timer.h"
#include "Game/globalScriptFuncs.h"
#include "support/script/LuaLoopBench.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

namespace {

constexpr int kCallsPerRun = 1000000;

int RawGameSpeed(lua_State* L)
{
    lua_pushnumber(L, tkx::g_Kernel->GetTimer()->GetTimeScale());
    return 1;
}

ScriptServer& Server()
{
    return *tkx::g_Kernel->GetScriptServer();
}

void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    RegisterGlobalNatives();
    lua_register(Server().GetLuaState(), "RawGameSpeed", RawGameSpeed);
    Server().Execute("function loopRegistry(n) for i = 1, n do GetGameSpeed() end end\n"
                     "function loopRaw(n) for i = 1, n do RawGameSpeed() end end",
                     "bench");
}

void RunLoop(benchmark::State& state, const char* loop)
{
    Prepare();
    test::RunLuaLoop(state, loop, kCallsPerRun);
}

void GameSpeedThroughTheRegistry(benchmark::State& state) { RunLoop(state, "loopRegistry"); }
void GameSpeedRawCFunction(benchmark::State& state) { RunLoop(state, "loopRaw"); }

}  // namespace

BENCHMARK(GameSpeedRawCFunction);
BENCHMARK(GameSpeedThroughTheRegistry);

BENCHMARK_MAIN();
