// 1,000 level triggers on GE_FRAMES_PASSED 1, each of whose Lua function increments a counter,
// through a frame of the object container's update and the game event queue (reported per
// trigger run), against the same 1,000 Lua functions called by lua_pcall in a plain loop.
#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/Objects/Trigger.h"
#include "GameLogic/Objects/TriggerPrototypeInfo.h"
#include "support/XmlTestUtil.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace {

constexpr int TRIGGERS = 1'000;
constexpr float FRAME = 0.04f;

// Both benchmarks run their scripts in this one server, so they share the global bench_runs and
// each sets it to 0 before counting.
ScriptServer& Scripts()
{
    return *tkx::g_Kernel->GetScriptServer();
}

double Counter()
{
    // The pop balances the push of lua_getglobal, so reading the counter leaves the Lua stack as
    // it was.
    lua_State* L = Scripts().GetLuaState();
    lua_getglobal(L, "bench_runs");
    const double runs = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return runs;
}

std::string TriggerName(int i)
{
    return "Bench" + std::to_string(i);
}

void BM_TriggersEveryFrame(benchmark::State& state)
{
    Scripts().Execute("bench_runs = 0", "bench_triggers");
    ai::ObjContainer container;
    container.SetGlobal();
    ai::ProcessManager events;
    events.SetGlobal();
    ai::TriggerPrototypeInfo prototype;
    auto document = test::ParseDocument("<trigger><event eventid='GE_FRAMES_PASSED' numframes='1'/>"
                                        "<script>bench_runs = bench_runs + 1</script></trigger>");
    // The handle is moved to the trigger element once, and all the triggers load their definition
    // from it. They differ only in name.
    auto element = test::NewHandle(*document);
    document->FirstChild(element.get(), "trigger");
    for (int i = 0; i < TRIGGERS; ++i) {
        auto* trigger = new ai::Trigger(&prototype);
        trigger->SetName(CStr(TriggerName(i).c_str()));
        container.AddObject(trigger);
        trigger->LoadDefinition(document.get(), element.get());
        trigger->Start();
    }
    // The first frame only lets the triggers update (their first update of a real length).
    container.Update(FRAME, 0, false);
    events.Update(FRAME, 1, 0);
    // Read after the warm-up frame, so that runs from before the timed loop are left out of the
    // average. If each trigger runs once a frame, the counter shows 1000.
    const double before = Counter();
    for (auto _ : state) {
        container.Update(FRAME, 0, false);
        events.Update(FRAME, 1, 0);
    }
    state.counters["runs per frame"] = (Counter() - before) / static_cast<double>(state.iterations());
    // An item is one trigger run here and one Lua call in the plain loop, which makes the two
    // rates comparable.
    state.SetItemsProcessed(state.iterations() * TRIGGERS);
    // Emptied while the prototype still exists. The triggers were built with its address, and as a
    // later local it is destroyed before the container.
    container.Clear(true);
}
BENCHMARK(BM_TriggersEveryFrame);

void BM_PlainLuaCalls(benchmark::State& state)
{
    Scripts().Execute("bench_runs = 0", "bench_triggers");
    std::vector<std::string> names;
    for (int i = 0; i < TRIGGERS; ++i) {
        names.push_back("plain" + TriggerName(i));
        // Executing this chunk only defines a global function, such as plainBench0; the counter
        // stays at 0 until the timed loop.
        const std::string chunk = "function " + names.back() + "( trigger )\nbench_runs = bench_runs + 1\nend";
        Scripts().Execute(chunk.c_str(), names.back().c_str());
    }
    lua_State* L = Scripts().GetLuaState();
    for (auto _ : state)
        for (const std::string& name : names) {
            // The lookup by name is inside the loop, so its cost is part of each measured call.
            lua_getglobal(L, name.c_str());
            // Fills the function's trigger parameter, which its body does not use.
            lua_pushnil(L);
            // One argument and no results: a successful call removes the function and the nil, so
            // the stack does not grow over the iterations.
            lua_pcall(L, 1, 0, 0);
        }
    state.counters["runs per frame"] = Counter() / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * TRIGGERS);
}
BENCHMARK(BM_PlainLuaCalls);

}  // namespace

BENCHMARK_MAIN();
