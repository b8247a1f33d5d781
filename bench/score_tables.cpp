// The score tables refreshed as every frame does with eight players (the shipped dialogs, the
// recording network): the death-match table and the team table of four teams, against the bare
// work under them, the gathering of the table's players and their stable sort by kills and
// deaths without any window. Each reports its kernel allocations per refresh, which the rows
// keep at none once their texts have their buffers.
#include "Game/uiWindows/MainWindows/DeathMatchStatsWnd.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "Game/uiWindows/MainWindows/PlayerRecordWnd.h"
#include "Game/uiWindows/MainWindows/TeamDeathMatchStatsWnd.h"
#include "GameLogic/Objects/Player.h"
#include "support/KernelAllocationCount.h"
#include "support/game/StatsTableGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <functional>

namespace {

constexpr int kTeams = 4;

struct Tables {
    testsupport::StatsTableGame game{kTeams, kTeams,
                                     {PlayerRecordWnd::StaticClass(), DeathMatchStatsWnd::StaticClass(),
                                      TeamRecordWnd::StaticClass(), TeamDeathMatchStatsWnd::StaticClass()}};
    ref_ptr<DeathMatchStatsWnd> deathMatch =
        testsupport::StatsTableGame::Window<DeathMatchStatsWnd>("data\\if\\dialogs\\dm_stats.xml");
    ref_ptr<TeamDeathMatchStatsWnd> teams =
        testsupport::StatsTableGame::Window<TeamDeathMatchStatsWnd>("data\\if\\dialogs\\tdm_stats.xml");
};

Tables& TheTables()
{
    static Tables tables;
    return tables;
}

// The refresh repeated, with its kernel allocations per call after the first.
void Measure(benchmark::State& state, const std::function<void()>& refresh)
{
    refresh();
    testsupport::KernelAllocationCount allocations;
    const long before = allocations.Total();
    for (auto _ : state)
        refresh();
    state.counters["allocations/refresh"] = double(allocations.Total() - before) / double(state.iterations());
}

void RefreshOfTheDeathMatchTable(benchmark::State& state)
{
    DeathMatchStatsWnd& table = *TheTables().deathMatch;
    Measure(state, [&] { table.Refresh(); });
    state.counters["rows"] = double(table.GetShownCount());
}
BENCHMARK(RefreshOfTheDeathMatchTable)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void RefreshOfTheTeamTable(benchmark::State& state)
{
    TeamDeathMatchStatsWnd& table = *TheTables().teams;
    Measure(state, [&] { table.Refresh(); });
    state.counters["teams"] = double(table.GetShownTeamCount());
    state.counters["players"] = double(table.GetShownPlayerCount());
}
BENCHMARK(RefreshOfTheTeamTable)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void GatherAndSortOfThePlayers(benchmark::State& state)
{
    TheTables();
    const tkx::NetPacketGameStats& stats = RunningNetworkGame()->GetGameStats();
    Measure(state, [&] {
        std::array<PlayerStatsEntry, tkx::NetPacketGameStats::kMaxPlayers> entries;
        int count = 0;
        for (int i = 0; i < StatsRecordCount(stats); ++i)
            if (const ai::Player* player = StatsRecordPlayer(stats.players[i]))
                entries[count++] = {player->GetId(), i};
        std::stable_sort(entries.begin(), entries.begin() + count, [&](const PlayerStatsEntry& a, const PlayerStatsEntry& b) {
            return ComparePlayerEntries(stats.players[a.record], stats.players[b.record]);
        });
        benchmark::DoNotOptimize(entries);
    });
}
BENCHMARK(GatherAndSortOfThePlayers)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
