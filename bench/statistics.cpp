// One million counted events in the game's pattern: the level statistic's name built from "GDP"
// and the level's name, the registry's typed lookup, IntStatistic::Add; against a
// std::map<std::string, int> increment with the same name building, in the same run.
#include "Core/Kernel.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

constexpr int EVENTS = 1'000'000;
const char* const LEVEL = "r1m1_quarry";

// A registry holding a few dozen statistics, as a game does after a level or two.
void FillRegistry(ai::StatisticManager& manager)
{
    for (const char* level : {"r1m1_quarry", "r1m2_dunes"})
        for (const char* name : {"Wares", "PeoplesKilled", "DeathCounter", "VehiclesKilled", "ShellsEmitted",
                                 "QuestsCompleted", "FastCompletion", "UniqueItemsPicked", "BonusTotal"})
            manager.GetStatistic<ai::IntStatistic>(CStr(name) + level);
}

void BM_StatisticManagerCount(benchmark::State& state)
{
    if (!tkx::g_Kernel->FindClass("IntStatistic"))
        tkx::g_Kernel->RegisterClass(ai::IntStatistic::StaticClass());
    ai::StatisticManager manager;
    FillRegistry(manager);
    const CStr level(LEVEL);
    for (auto _ : state)
        for (int i = 0; i < EVENTS; ++i)
            if (ai::IntStatistic* gdp = manager.GetStatistic<ai::IntStatistic>(CStr("GDP") + level)) {
                gdp->SetGlobal(false);
                gdp->Add(1);
            }
    state.counters["total"] = manager.GetStatistic<ai::IntStatistic>(CStr("GDP") + level)->GetCount();
    state.SetItemsProcessed(state.iterations() * EVENTS);
}
BENCHMARK(BM_StatisticManagerCount)->Unit(benchmark::kMillisecond);

void BM_StdMapCount(benchmark::State& state)
{
    std::map<std::string, int> counts;
    for (const char* level : {"r1m1_quarry", "r1m2_dunes"})
        for (const char* name : {"Wares", "PeoplesKilled", "DeathCounter", "VehiclesKilled", "ShellsEmitted",
                                 "QuestsCompleted", "FastCompletion", "UniqueItemsPicked", "BonusTotal"})
            counts[std::string(name) + level];
    const std::string level(LEVEL);
    for (auto _ : state)
        for (int i = 0; i < EVENTS; ++i)
            ++counts[std::string("GDP") + level];
    state.counters["total"] = counts[std::string("GDP") + level];
    state.SetItemsProcessed(state.iterations() * EVENTS);
}
BENCHMARK(BM_StdMapCount)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
