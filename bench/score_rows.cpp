// The team-join window refreshed as every frame does with eight teams and eight players (the
// shipped dialog, the recording network): the rows filled, attached and the blocks moved,
// against the bare gathering under it, the same counts and kill sums of the eight teams over the
// statistics table without any window. Each reports its kernel allocations per refresh, which
// the rows keep at none once their texts have their buffers.
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "Game/uiWindows/MainWindows/TeamForJoinRecordWnd.h"
#include "Game/uiWindows/MainWindows/TeamForJoinWnd.h"
#include "GameLogic/Objects/Player.h"
#include "support/KernelAllocationCount.h"
#include "support/game/StatsTableGame.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTeams = 8;

struct TeamGame {
    testsupport::StatsTableGame game{kTeams, 3, {TeamForJoinRecordWnd::StaticClass(), TeamForJoinWnd::StaticClass()}};
    ref_ptr<TeamForJoinWnd> window = testsupport::StatsTableGame::Window<TeamForJoinWnd>("data\\if\\dialogs\\team_join.xml");
};

TeamGame& TheGame()
{
    static TeamGame game;
    return game;
}

void RefreshOfTheTeamJoinWindow(benchmark::State& state)
{
    TeamForJoinWnd& window = *TheGame().window;
    window.OnInterfaceEvent({}, UIE_FRAME_SHOWN);
    testsupport::KernelAllocationCount allocations;
    const long before = allocations.Total();
    for (auto _ : state)
        window.OnInterfaceEvent({}, UIE_FRAME_SHOWN);
    state.counters["rows"] = double(window.GetShownCount());
    state.counters["allocations/refresh"] = double(allocations.Total() - before) / double(state.iterations());
}
BENCHMARK(RefreshOfTheTeamJoinWindow)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void GatheringOfTheTeamCounts(benchmark::State& state)
{
    TheGame();
    const ai::INetwork& network = *RunningNetworkGame();
    testsupport::KernelAllocationCount allocations;
    const long before = allocations.Total();
    for (auto _ : state) {
        const tkx::NetPacketGameStats& stats = network.GetGameStats();
        for (int team = 0; team < ShownTeamCount(); ++team) {
            const int belong = network.GetTeams().GetTeam(team).belong;
            int players = 0, kills = 0;
            for (int i = 0; i < StatsRecordCount(stats); ++i)
                if (const ai::Player* player = StatsRecordPlayer(stats.players[i]); player && player->GetBelong() == belong) {
                    ++players;
                    kills += static_cast<int16_t>(stats.players[i].kills);
                }
            benchmark::DoNotOptimize(players);
            benchmark::DoNotOptimize(kills);
        }
    }
    state.counters["allocations/refresh"] = double(allocations.Total() - before) / double(state.iterations());
}
BENCHMARK(GatheringOfTheTeamCounts)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
