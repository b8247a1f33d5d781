// The GPS's per-frame question to the level script, "GetNavpointPos" returning a vector, through
// GPS::GetNpWorldPos (ScriptServer::CallFunction and the result's type check) against a raw
// lua_pcall of the same function reading the vector back. Target: at most 3 times the raw call.
#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/ScriptValueTypes.h"
#include "Game/UiWindows_kq/GPS.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

namespace {

ScriptServer& Server() { return *tkx::g_Kernel->GetScriptServer(); }

void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    Server().Execute("local point = CVector(120, 30, 64) function GetNavpointPos() return point end", "bench");
}

void ThroughTheGps(benchmark::State& state)
{
    Prepare();
    GPS gps;
    CVector position(0, 0, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gps.GetNpWorldPos(position));
        benchmark::DoNotOptimize(position.x);
    }
}

void RawLuaCall(benchmark::State& state)
{
    Prepare();
    lua_State* L = Server().GetLuaState();
    for (auto _ : state) {
        lua_getglobal(L, "GetNavpointPos");
        lua_pcall(L, 0, 1, 0);
        const CVector* v = tkx::ToLuaVector(L, -1);
        benchmark::DoNotOptimize(v ? v->x : 0.0f);
        lua_pop(L, 1);
    }
}

}  // namespace

BENCHMARK(ThroughTheGps);
BENCHMARK(RawLuaCall);

BENCHMARK_MAIN();
