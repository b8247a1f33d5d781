// The quest states' rules over quests files of the benchmark's own: QuestStateManager::Recalc
// after the root quest of a chain of 40 quests is completed, against the same after the root of
// a lattice of 20 layers of 2 quests, each preceded by both quests of the layer before (2^20
// paths through 40 quests); and 101 calls of QuestStateManager::Update (one check of the time
// limits) with 1000 taken timed quests against an empty manager, in the same run.
#include "GameLogic/Quest.h"
#include "GameLogic/QuestState.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int CHAIN_QUESTS = 40;
constexpr int LATTICE_LAYERS = 20;
constexpr int TIMED_QUESTS = 1000;
constexpr int UPDATES = 101;

std::string Name(const char* prefix, int index)
{
    return prefix + std::to_string(index);
}

// The definitions of the text as the manager's file, written to the temporary folder.
void LoadQuests(ai::QuestManager& quests, const std::string& body)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "bench_quest_states.xml";
    std::ofstream(path) << "<quests>" << body << "</quests>";
    quests.LoadFromXmlFile(CStr(path.string().c_str()));
    std::filesystem::remove(path);
}

std::string Chain()
{
    std::string body = "<quest Name='root'/>";
    for (int i = 1; i < CHAIN_QUESTS; ++i)
        body += "<quest Name='" + Name("c", i) + "' PrecedingQuests='" + (i == 1 ? "root" : Name("c", i - 1)) + "'/>";
    return body;
}

std::string Lattice()
{
    std::string body = "<quest Name='root'/>";
    for (int layer = 1; layer <= LATTICE_LAYERS; ++layer) {
        const std::string preceding =
            layer == 1 ? "root" : Name("a", layer - 1) + " " + Name("b", layer - 1);
        for (const char* side : {"a", "b"})
            body += "<quest Name='" + Name(side, layer) + "' PrecedingQuests='" + preceding + "'/>";
    }
    return body;
}

void RecalcAfterTheRoot(benchmark::State& state, const std::string& body)
{
    ai::QuestManager quests;
    ai::g_QuestManager = &quests;
    LoadQuests(quests, body);
    ai::QuestStateManager states;
    for (auto _ : state) {
        state.PauseTiming();
        states.LoadFromXml(nullptr, nullptr);
        states.GetQuestStateByIndex(quests.GetQuestId(CStr("root")))->Complete();
        state.ResumeTiming();
        states.Recalc(quests.GetQuestId(CStr("root")));
    }
    state.counters["quests"] = quests.GetQuestCount();
    ai::g_QuestManager = nullptr;
}

void BM_RecalcChain(benchmark::State& state)
{
    RecalcAfterTheRoot(state, Chain());
}
BENCHMARK(BM_RecalcChain)->Unit(benchmark::kMicrosecond);

void BM_RecalcLattice(benchmark::State& state)
{
    RecalcAfterTheRoot(state, Lattice());
}
BENCHMARK(BM_RecalcLattice)->Unit(benchmark::kMicrosecond);

// 101 updates: the time limits are checked once.
void Updates(benchmark::State& state, int timedQuests)
{
    ai::QuestManager quests;
    ai::g_QuestManager = &quests;
    std::string body;
    for (int i = 0; i < timedQuests; ++i)
        body += "<quest Name='" + Name("t", i) + "' Automatic='1' TimeForComplete='1000000000000'/>";
    LoadQuests(quests, body);
    ai::QuestStateManager states;
    states.LoadFromXml(nullptr, nullptr);
    for (auto _ : state)
        for (int i = 0; i < UPDATES; ++i)
            states.Update(0.04f);
    state.counters["taken"] = states.GetStateCount();
    state.SetItemsProcessed(state.iterations() * UPDATES);
    ai::g_QuestManager = nullptr;
}

void BM_UpdateTimedQuests(benchmark::State& state)
{
    Updates(state, TIMED_QUESTS);
}
BENCHMARK(BM_UpdateTimedQuests)->Unit(benchmark::kMicrosecond);

void BM_UpdateEmpty(benchmark::State& state)
{
    Updates(state, 0);
}
BENCHMARK(BM_UpdateEmpty)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
