// The team-join window refreshed as every frame does with eight teams and eight players (the
// shipped dialog, the recording network): the rows filled, attached and the blocks moved,
// against the bare gathering under it, the same counts and kill sums of the eight teams over the
// statistics table without any window. Each reports its kernel allocations per refresh, which
// the rows keep at none once their texts have their buffers.
#include "Core/Kernel.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/UiClasses.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "Game/uiWindows/MainWindows/TeamForJoinRecordWnd.h"
#include "Game/uiWindows/MainWindows/TeamForJoinWnd.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "support/KernelAllocationCount.h"
#include "support/ProfileGameLogic.h"
#include "support/demos/DemoGameFolder.h"
#include "support/game/RecordingNetwork.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kTeams = 8;

struct TeamGame {
    TeamGame()
    {
        if (!testsupport::EnterGameFolder(testsupport::DefaultGameFolder(), "score_rows"))
            std::exit(1);
        RegisterUiClasses();
        for (tkx::Class* cl : {TeamForJoinRecordWnd::StaticClass(), TeamForJoinWnd::StaticClass()})
            tkx::g_Kernel->RegisterClass(cl);
        tkx::NetPacketTeamsInfo teams;
        teams.count = kTeams;
        for (int i = 0; i < kTeams; ++i) {
            teams.teams[i] = {ai::kFirstTeamBelong - i, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}, CStr("Team ") + CStr(i + 1)};
            auto* player = new ai::Player(nullptr);
            ai::theObjects->AddObject(player);
            ai::theObjects->AddServerObject(player, ai::INVALID_ID);
            player->SetBelong(ai::kFirstTeamBelong - i % 3);
            test::Network().stats.players[i] = {uint32_t(player->GetServerId()), 0, 20, uint16_t(i), uint16_t(2 * i)};
        }
        test::Network().stats.count = kTeams;
        test::RecordingTeams().ReadTeamsInfo(teams);
        test::Network().mode = ai::CLIENT_GAME;
        test::Network().teams = kTeams;
        window = new TeamForJoinWnd;
        if (!LoadExistingDialog(window.get(), "data\\if\\dialogs\\team_join.xml") || !window->Init())
            std::exit(1);
    }
    test::RecordingNetworkClass networkClass;
    test::ProfileGameLogic logic;
    ref_ptr<TeamForJoinWnd> window;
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
