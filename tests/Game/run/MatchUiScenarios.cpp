// The match windows in the running game, driven as players drive them: two processes on the
// private bridge (two_players/lan_dialogs.cpp). A death match (fixture "deathmatch"): the server
// ("alpha") starts it from the multiplayer dialog, the client ("bravo") joins it by address and
// holds the score key, which shows the table of both players while held; the server ends the
// match, and on both the table becomes the game-over screen, which leaves for the main menu after
// its time on the server and on Escape on the client, opening no menu. The markers: "open" (the
// server plays), "table" (the client saw it), "over" (the main menu is back).
// The team-join window of a team game (fixture "teamjoin"). The server
// ("alpha") starts a game of two teams from the multiplayer dialog; when its level has loaded the
// team-join window is up, and its player joins the first team with the key 1 and plays. The
// client ("bravo") joins the server by its address; when its level has loaded the window is up
// in the team-join controls with both teams, the server's counted in the first; the score key
// hides it while held; the key 2 joins the second team and the client plays, and the score key now
// shows the team table while held, each team with its player; F3 brings the window
// back, and the auto key keeps the client in its own team, which has the fewest players once the
// client does not count itself; Escape then opens the game menu at its multiplayer level without
// pausing the game, and Escape closes it. They meet through the network and the markers "open" (the
// server plays), "joined" (the client plays in the second team) and "done".
#include "Core/Log.h"
#include "Game/GameNames.h"
#include "Game/uiWindows/MainWindows/DeathMatchStatsWnd.h"
#include "Game/uiWindows/MainWindows/TeamDeathMatchStatsWnd.h"
#include "Game/uiWindows/MainWindows/TeamForJoinRecordWnd.h"
#include "Game/uiWindows/MainWindows/TeamForJoinWnd.h"
#include "Game/uiWindows/MiscWindows/GameMenuWnd.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "LanDialogs.h"

#include <SDL_scancode.h>

namespace gamerun {

namespace {

constexpr const char* kMatchServerScenario = "UiDeathMatchServer";
constexpr const char* kMatchClientScenario = "UiDeathMatchClient";
constexpr const char* kTeamServerScenario = "UiTeamJoinServer";
constexpr const char* kTeamClientScenario = "UiTeamJoinClient";
constexpr int kStepFrames = 2400;

// The players of the statistics table in the team of the index.
int PlayersInTeam(const ai::Network& network, int team)
{
    const int belong = network.GetTeams().GetTeam(team).belong;
    const tkx::NetPacketGameStats& stats = network.GetGameStats();
    int players = 0;
    for (int i = 0; i < stats.count && i < tkx::NetPacketGameStats::kMaxPlayers; ++i) {
        const auto* player = dynamic_cast<ai::Player*>(
            ai::theObjects->GetServerObjects().Get(static_cast<ai::ObjId>(stats.players[i].serverId)));
        players += player && player->GetBelong() == belong ? 1 : 0;
    }
    return players;
}

}  // namespace

void LanDialogs::ExpectTheGameOverScreen(bool leaveWithEscape)
{
    ASSERT_TRUE(StepFor([&] { return game().GetControlMode() != CS_NET_GAME_OVER || !IsOpen(IW_WND_DEATH_MATCH_STATS); },
                        kLeavingSeconds))
        << "no game-over screen";
    const Wnd* header = UiControl({IW_WND_DEATH_MATCH_STATS, "wndGameOverHeader"});
    EXPECT_TRUE(header && header->IsVisible());
    EXPECT_FALSE(IsOpen(IW_HUD));
    StepFrames(3);
    ShotOfUi("gameover", false);
    if (leaveWithEscape) {
        const auto noMenu = [&] { return !IsOpen(IW_WND_CREDITS) && !IsOpen(IW_ESC_MENU); };
        UiSteps steps;
        steps.Key(SDL_SCANCODE_ESCAPE)
            .WaitUntil("the main menu", [&] { return IsOpen(IW_MAIN_MENU) || !noMenu(); }, kStepFrames)
            .Frames(5)
            .Check("no menu over the match's end", noMenu);
        RunUi(steps, kStepFrames);
        EXPECT_FALSE(IsOpen(IW_WND_DEATH_MATCH_STATS));
        return;
    }
    const uint32_t start = GameMilliseconds();
    ASSERT_TRUE(StepFor([&] { return !IsOpen(IW_MAIN_MENU); }, kLeavingSeconds)) << "the main menu did not come back";
    const uint32_t shown = GameMilliseconds() - start;
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: the game-over screen stood ") + CStr(shown) + " ms");
    EXPECT_FALSE(IsOpen(IW_WND_DEATH_MATCH_STATS));
}

TEST_F(LanDialogs, UiDeathMatchServer)
{
    ASSERT_NO_FATAL_FAILURE(StartFrontEndAs("alpha"));
    UiSteps steps;
    HostGame(steps, "Death match", kStepFrames);
    RunUi(steps, kStepFrames);
    ASSERT_TRUE(StepFor([&] { return !PlayerVehicle(); }, kMeetingSeconds)) << "the server's player does not play";
    Mark(kMatchServerScenario, "open");
    EXPECT_TRUE(StepFor([&] { return !Marked(kMatchClientScenario, "table"); }, kMeetingSeconds))
        << "the client did not see the table";
    ai::Network* network = GameNetwork();
    ASSERT_NE(network, nullptr);
    network->FinishGame();
    ASSERT_NO_FATAL_FAILURE(ExpectTheGameOverScreen());
    Mark(kMatchServerScenario, "over");
    EXPECT_TRUE(StepFor([&] { return !Marked(kMatchClientScenario, "over"); }, kMeetingSeconds));
    Finish();
    ExpectNoErrors();
}

TEST_F(LanDialogs, UiDeathMatchClient)
{
    ASSERT_NO_FATAL_FAILURE(StartFrontEndAs("bravo"));
    ASSERT_TRUE(WaitForServer(kMatchServerScenario)) << "no server opened";
    const auto table = [&] { return dynamic_cast<DeathMatchStatsWnd*>(UiWindow(IW_WND_DEATH_MATCH_STATS)); };
    UiSteps steps;
    JoinByAddress(steps, kStepFrames);
    steps.WaitUntil("the client plays", [&] { return PlayerVehicle() != nullptr; }, kStepFrames)
        .KeyDown(SDL_SCANCODE_N)
        .WaitOpen(IW_WND_DEATH_MATCH_STATS, 20)
        .WaitUntil("both players", [&] { return table() && table()->GetShownCount() == 2; }, kStepFrames)
        .Check("no game-over header during the match",
               [&] { return !UiControl({IW_WND_DEATH_MATCH_STATS, "wndGameOverHeader"})->IsVisible(); })
        .Frames(3)
        .Picture("table")
        .KeyUp(SDL_SCANCODE_N)
        .WaitClosed(IW_WND_DEATH_MATCH_STATS, 20);
    RunUi(steps, kStepFrames);
    Mark(kMatchClientScenario, "table");
    ASSERT_NO_FATAL_FAILURE(ExpectTheGameOverScreen(true));
    Mark(kMatchClientScenario, "over");
    ExpectNoErrors();
}

TEST_F(LanDialogs, UiTeamJoinServer)
{
    ASSERT_NO_FATAL_FAILURE(StartFrontEndAs("alpha"));
    UiSteps steps;
    HostGame(steps, "2 teams", kStepFrames);
    steps.WaitOpen(IW_WND_TEAM_FOR_JOIN, kStepFrames)
        .Check("the team-join controls", [&] { return game().GetControlMode() == CS_TEAM_JOINING; })
        .Check("no vehicle before a team", [&] { return PlayerVehicle() == nullptr; })
        .Impulse(IM_UIMP_JOIN_0)
        .WaitClosed(IW_WND_TEAM_FOR_JOIN, 20);
    RunUi(steps, kStepFrames);
    ASSERT_TRUE(StepFor([&] { return !PlayerVehicle(); }, kMeetingSeconds)) << "the server's player does not play";
    LogVehicle("the server's", *PlayerVehicle());
    Mark(kTeamServerScenario, "open");
    ai::Network* network = GameNetwork();
    ASSERT_NE(network, nullptr);
    EXPECT_TRUE(StepFor([&] { return !Marked(kTeamClientScenario, "joined"); }, kMeetingSeconds))
        << "the client did not join";
    EXPECT_TRUE(StepFor([&] { return PlayersInTeam(*network, 1) != 1; }, kLeavingSeconds))
        << "the statistics do not list the client in the second team";
    EXPECT_EQ(PlayersInTeam(*network, 0), 1) << "the server's player in the first team";
    EXPECT_TRUE(StepFor([&] { return !Marked(kTeamClientScenario, "done"); }, kMeetingSeconds));
    Finish();
    ExpectNoErrors();
}

TEST_F(LanDialogs, UiTeamJoinClient)
{
    ASSERT_NO_FATAL_FAILURE(StartFrontEndAs("bravo"));
    ASSERT_TRUE(WaitForServer(kTeamServerScenario)) << "no server opened";
    const auto teamJoin = [&] { return dynamic_cast<TeamForJoinWnd*>(UiWindow(IW_WND_TEAM_FOR_JOIN)); };
    const auto rowPlayers = [&](int row) {
        const TeamForJoinWnd* window = teamJoin();
        return window && window->GetRow(row) ? window->GetRow(row)->GetPlayerCount() : -2;
    };
    UiSteps steps;
    JoinByAddress(steps, kStepFrames);
    steps.WaitOpen(IW_WND_TEAM_FOR_JOIN, kStepFrames)
        .Check("the team-join controls", [&] { return game().GetControlMode() == CS_TEAM_JOINING; })
        .WaitUntil("both teams, the server's player in the first", [&] {
            const TeamForJoinWnd* window = teamJoin();
            return window && window->GetShownCount() == 2 && rowPlayers(0) == 1 && rowPlayers(1) == 0;
        }, kStepFrames)
        .Frames(3)
        .Shot("window")
        .KeyDown(SDL_SCANCODE_N)
        .WaitClosed(IW_WND_TEAM_FOR_JOIN, 20)
        .KeyUp(SDL_SCANCODE_N)
        .WaitOpen(IW_WND_TEAM_FOR_JOIN, 20)
        .Impulse(IM_UIMP_JOIN_0 + 1)
        .WaitClosed(IW_WND_TEAM_FOR_JOIN, 20)
        .Check("the vehicle controls", [&] { return game().GetControlMode() == CS_VEHICLE; });
    RunUi(steps, kStepFrames);
    ASSERT_TRUE(StepFor([&] { return !PlayerVehicle(); }, kMeetingSeconds)) << "the client does not play";
    LogVehicle("the client's", *PlayerVehicle());
    ai::Network* network = GameNetwork();
    ASSERT_NE(network, nullptr);
    const int secondTeam = network->GetTeams().GetTeam(1).belong;
    const int belong = ai::g_GameLogic->GetPlayers()[0]->GetBelong();
    tkx::LogLine(tkx::LOG_INFO, CStr("scenario: the client plays in the team of belong ") + CStr(belong));
    EXPECT_EQ(belong, secondTeam) << "the second team";
    Mark(kTeamClientScenario, "joined");

    const auto teamTable = [&] { return dynamic_cast<TeamDeathMatchStatsWnd*>(UiWindow(IW_WND_TEAM_DEATH_MATCH_STATS)); };
    UiSteps again;
    again.KeyDown(SDL_SCANCODE_N)
        .WaitOpen(IW_WND_TEAM_DEATH_MATCH_STATS, 20)
        .WaitUntil("both teams with their players", [&] {
            return teamTable() && teamTable()->GetShownTeamCount() == 2 && teamTable()->GetShownPlayerCount() == 2;
        }, kStepFrames)
        .Frames(3)
        .Picture("teamtable")
        .KeyUp(SDL_SCANCODE_N)
        .WaitClosed(IW_WND_TEAM_DEATH_MATCH_STATS, 20)
        .Impulse(IM_UI_TEAM_JOIN)
        .WaitOpen(IW_WND_TEAM_FOR_JOIN, 20)
        .WaitUntil("each team with its player", [&] { return rowPlayers(0) == 1 && rowPlayers(1) == 1; }, kStepFrames)
        .Impulse(IM_UIMP_JOIN_AUTO)
        .WaitClosed(IW_WND_TEAM_FOR_JOIN, 20)
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitOpen(IW_WND_CREDITS, 20)
        .Check("the game menu's multiplayer level over the game going on", [&] {
            const auto* menu = dynamic_cast<GameMenuWnd*>(UiWindow(IW_WND_CREDITS));
            return menu && std::string(menu->GetCurrentMenu()->caption.c_str()) == "Multiplayer" &&
                   Caption({IW_WND_CREDITS, "#103"}) == "Multiplayer options" && !UiControl({IW_WND_CREDITS, "#102"}) &&
                   !game().IsPaused();
        })
        .Frames(3)
        .Picture("menu")
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitClosed(IW_WND_CREDITS, 20);
    RunUi(again, kStepFrames);
    PlayFor(1000);
    EXPECT_EQ(ai::g_GameLogic->GetPlayers()[0]->GetBelong(), secondTeam) << "the auto key kept the own team";
    EXPECT_NE(PlayerVehicle(), nullptr) << "the client plays on";
    Mark(kTeamClientScenario, "done");
    ExpectNoErrors();
}

}  // namespace gamerun
