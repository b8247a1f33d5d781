// The team-join window over the shipped dialog with the recording network and interface
// manager: when it opens (a team game only, after a blocking window), the rows and blocks that
// follow the team count, the join keys of the shown teams, the automatic choice, the score key
// in the team-join controls, the console or a modal window hiding it, the impulses forgotten on
// showing, play once a team was taken, and the events it posts.
#include "Engine/impulses/GameImpulse.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "Game/uiWindows/MatchWindowFixture.h"
#include "GameLogic/Net/Network.h"

namespace matchtest {
namespace {

const std::string kShowTeams = "ShowWindow 31 1 0 0 0 0", kHideTeams = "ShowWindow 31 0 0 0 0 0";

class TeamForJoinWndTest : public MatchWindowTest {
protected:
    TeamForJoinWndTest()
    {
        window = new TeamForJoinWnd;
        EXPECT_TRUE(LoadExistingDialog(window.get(), CStr(test::RepositoryFile("data/if/dialogs/team_join.xml").c_str())));
        window->SetRegistryId(IW_WND_TEAM_FOR_JOIN);
        EXPECT_TRUE(window->Init());
        local = AddPlayer("local", ai::kNoTeamBelong);
        logic.logic->ClearPlayers();
        logic.logic->AddPlayer(local);
        ui->Take();
    }
    // A network game of the teams, each with the players of its count, each with the kills.
    void Game(int teams, const std::vector<int>& players = {}, const std::vector<int>& kills = {})
    {
        test::Network().mode = ai::CLIENT_GAME;
        test::Network().teams = teams;
        SetTeams(teams);
        for (size_t team = 0; team < players.size(); ++team)
            for (int i = 0; i < players[team]; ++i)
                AddRecord(*AddPlayer("p", Belong(int(team))), int16_t(i == 0 && team < kills.size() ? kills[team] : 0));
    }
    bool Event(int event, const UiEventParam& param = {}) { return window->OnInterfaceEvent(param, event); }
    bool Key(int event, bool pressed)
    {
        const tkx::ImpulseRecord record(0, pressed, 0, 0, 0, 0, 0);
        UiEventParam param;
        param.impulse = &record;
        return Event(event, param);
    }
    // The window on the screen, as the manager shows it.
    void Attach()
    {
        station.AddChild(window.get());
        Event(UIE_FRAME_SHOWN);
    }
    std::vector<std::string> Requests()
    {
        std::vector<std::string> requests;
        requests.swap(test::Network().requests);
        return requests;
    }
    float Top(const char* control) { return dynamic_cast<Wnd*>(window->FindChild(control))->GetRect().y; }
    int AttachedRows()
    {
        int rows = 0;
        for (int i = 0; i < TeamForJoinWnd::kRowCount; ++i)
            rows += window->GetRow(i)->GetParent() == window.get() ? 1 : 0;
        return rows;
    }

    ref_ptr<TeamForJoinWnd> window;
    ai::Player* local = nullptr;
};

TEST_F(TeamForJoinWndTest, TheDialogMakesEightRowsFromItsPattern)
{
    ASSERT_TRUE(window->HasStateFlag(Wnd::kStateValid));
    EXPECT_EQ(window->FindChild("wndTeamRecord"), nullptr) << "the pattern went with the last row";
    for (int i = 0; i < TeamForJoinWnd::kRowCount; ++i) {
        ASSERT_NE(window->GetRow(i), nullptr);
        EXPECT_EQ(window->GetRow(i)->GetRect().y, 36.0f + 32.0f * float(i));
        EXPECT_EQ(window->GetRow(i)->GetParent(), nullptr);
    }
    EXPECT_EQ(window->GetRect().height, 34.0f);
}

TEST_F(TeamForJoinWndTest, OnlyATeamGameOpensIt)
{
    for (int teams : {0, 1}) {
        test::Network().mode = teams == 0 ? ai::NO_NETWORK_GAME : ai::SERVER_GAME;
        test::Network().teams = teams;
        SetTeams(teams);
        EXPECT_TRUE(Event(UIE_UI_TEAM_JOIN));
        EXPECT_TRUE(Event(UIE_LEVEL_STARTED));
        Attach();
        EXPECT_EQ(AttachedRows(), 0);
        EXPECT_TRUE(ui->Take().empty()) << teams;
        EXPECT_TRUE(Sent(CTessark3d::AE_GAME_MODE_CHANGED).empty());
        station.RemoveChild(window.get());
    }
    Game(2);
    const int previous = game.GetGameMode();
    EXPECT_TRUE(Event(UIE_LEVEL_STARTED));
    EXPECT_EQ(ui->Take(), std::vector<std::string>{kShowTeams});
    EXPECT_EQ(game.GetControlMode(), CS_TEAM_JOINING);
    EXPECT_EQ(Sent(CTessark3d::AE_GAME_MODE_CHANGED),
              (std::vector<gametest::SentEvent>{{CTessark3d::AE_GAME_MODE_CHANGED, 0, previous}}));
}

// A level's start comes while its loading screen waits: the window opens once it has gone.
TEST_F(TeamForJoinWndTest, ABlockingWindowPutsTheOpeningOff)
{
    Game(2);
    ui->modalShown = true;
    EXPECT_TRUE(Event(UIE_LEVEL_STARTED));
    EXPECT_TRUE(Event(UIE_FRAME));
    EXPECT_TRUE(ui->Take().empty());
    ui->modalShown = false;
    EXPECT_TRUE(Event(UIE_FRAME));
    EXPECT_TRUE(Event(UIE_FRAME));
    EXPECT_EQ(ui->Take(), std::vector<std::string>{kShowTeams}) << "once";
}

TEST_F(TeamForJoinWndTest, TheRowsAndBlocksFollowTheTeamCount)
{
    const float functions = Top("wndFunctions"), helper = Top("wndHelper");
    Game(8);
    Attach();
    EXPECT_EQ(AttachedRows(), 8);
    test::Network().teams = 3;
    Event(UIE_FRAME_SHOWN);
    EXPECT_EQ(AttachedRows(), 3);
    EXPECT_EQ(window->GetShownCount(), 3u);
    EXPECT_EQ(window->GetRow(5)->GetShownTeamIndex(), -1) << "a hidden row forgets its team";
    EXPECT_EQ(Top("wndFunctions"), functions + 96);
    EXPECT_EQ(Top("wndHelper"), helper + 96);
    const auto* helperBlock = dynamic_cast<Wnd*>(window->FindChild("wndHelper"));
    EXPECT_EQ(window->GetRect().height, helper + 96 + helperBlock->GetRect().height + 2);
    EXPECT_TRUE(window->Done(0));
    EXPECT_EQ(AttachedRows(), 0);
    EXPECT_EQ(window->GetRect().height, 34.0f);
}

// The server's counts are clamped: at most eight rows, and no team the team list lacks.
TEST_F(TeamForJoinWndTest, NoRowBeyondTheTeamsOrEight)
{
    Game(8);
    test::Network().teams = 9;
    Attach();
    EXPECT_EQ(window->GetShownCount(), 8u);
    test::Network().teams = 3;
    SetTeams(2);
    Event(UIE_FRAME_SHOWN);
    EXPECT_EQ(window->GetShownCount(), 2u);
    EXPECT_EQ(window->GetRow(2)->GetParent(), nullptr);
}

TEST_F(TeamForJoinWndTest, TheJoinKeysReachTheShownTeams)
{
    Game(4);
    EXPECT_TRUE(Event(UIE_UIMP_JOIN_0 + 1));
    EXPECT_TRUE(Requests().empty()) << "not on the screen";
    Attach();
    ui->Take();
    EXPECT_TRUE(Event(UIE_UIMP_JOIN_0 + 4));
    EXPECT_TRUE(Requests().empty()) << "the fifth team of four";
    EXPECT_TRUE(ui->Take().empty());
    game.SetGameMode(CTessark3d::kGameModeGame, CS_TEAM_JOINING);
    Sent(CTessark3d::AE_GAME_MODE_CHANGED);
    EXPECT_TRUE(Event(UIE_UIMP_JOIN_0 + 1));
    EXPECT_EQ(Requests(), std::vector<std::string>{"JoinTeam 1"});
    EXPECT_EQ(ui->Take(), std::vector<std::string>{kHideTeams});
    EXPECT_EQ(game.GetControlMode(), CS_VEHICLE);
    EXPECT_EQ(Sent(CTessark3d::AE_GAME_MODE_CHANGED),
              (std::vector<gametest::SentEvent>{{CTessark3d::AE_GAME_MODE_CHANGED, 0, 0}}));
    EXPECT_TRUE(Event(UIE_UIMP_JOIN_SPECTATE));
    EXPECT_EQ(Requests(), std::vector<std::string>{"JoinSpectators"});
}

TEST_F(TeamForJoinWndTest, AutoJoinTakesTheTeamThatNeedsPlayers)
{
    struct Case {
        // The other players of each team, the kills of its first one; the local player's team
        // (-1 none) and kills.
        std::vector<int> players, kills;
        int localTeam, localKills, chosen;
    };
    const Case cases[] = {
        // Teams of 2, 1 and 1 players with 10, 7 and 7 kills, the local player the third's one:
        // not counting oneself the third has none.
        {{2, 1, 0}, {10, 7, 0}, 2, 7, 2},
        // Equal once oneself is not counted, equal kills: one's own team.
        {{1, 1}, {0, 0}, 1, 0, 1},
        // Equal players, then the fewer kills; a full tie takes the first.
        {{2, 1, 1}, {0, 5, 3}, -1, 0, 2},
        {{1, 1}, {0, 0}, -1, 0, 0},
    };
    for (const Case& c : cases) {
        test::Network().stats = {};
        Game(int(c.players.size()), c.players, c.kills);
        local->SetBelong(c.localTeam < 0 ? ai::kNoTeamBelong : Belong(c.localTeam));
        if (c.localTeam >= 0)
            AddRecord(*local, int16_t(c.localKills));
        Attach();
        EXPECT_TRUE(Event(UIE_UIMP_JOIN_AUTO));
        EXPECT_EQ(Requests(), std::vector<std::string>{"JoinTeam " + std::to_string(c.chosen)}) << c.chosen;
        station.RemoveChild(window.get());
    }
}

TEST_F(TeamForJoinWndTest, TheScoreKeyHidesItWhileHeldInTheTeamJoinControls)
{
    Game(2);
    game.SetGameMode(CTessark3d::kGameModeGame, CS_VEHICLE);
    EXPECT_TRUE(Key(UIE_UI_MENUBOOK, true));
    EXPECT_TRUE(ui->Take().empty()) << "other controls leave it";
    game.SetGameMode(CTessark3d::kGameModeGame, CS_TEAM_JOINING);
    EXPECT_TRUE(Key(UIE_UI_MENUBOOK, true));
    EXPECT_TRUE(Key(UIE_UI_MENUBOOK, false));
    EXPECT_EQ(ui->Take(), (std::vector<std::string>{kHideTeams, kShowTeams}));
}

TEST_F(TeamForJoinWndTest, AModalWindowHidesItAtTheNextFrame)
{
    Game(2);
    Attach();
    ui->Take();
    ui->modalShown = true;
    Event(UIE_FRAME_SHOWN);
    EXPECT_EQ(ui->Take(), std::vector<std::string>{kHideTeams});
}

TEST_F(TeamForJoinWndTest, ShowingForgetsTheHeldJoinKeysAndTellsTheApplication)
{
    Game(2);
    tkx::GameImpulse* impulses = game.GetImpulses();
    ASSERT_NE(impulses, nullptr);
    ASSERT_EQ(impulses->BindKey1("CS_TEAM_JOINING", "KEY_1", "IM_UIMP_JOIN_0"), 1);
    impulses->ProcessImpulse(tkx::ImpulseRecord(IM_UIMP_JOIN_0, true, CS_TEAM_JOINING, 0, 0, 0, 0), nullptr);
    const auto held = [&] {
        const auto state = impulses->GetImpulseStates().find(IM_UIMP_JOIN_0);
        return state != impulses->GetImpulseStates().end() && state->second;
    };
    ASSERT_TRUE(held());
    station.AddChild(window.get());
    EXPECT_FALSE(held()) << "a key held while the window opens does not join";
    EXPECT_EQ(Sent(kMatchWindowShownMessage), (std::vector<gametest::SentEvent>{{kMatchWindowShownMessage, 1, 0}}));
    station.RemoveChild(window.get());
    EXPECT_EQ(Sent(kMatchWindowShownMessage), (std::vector<gametest::SentEvent>{{kMatchWindowShownMessage, 0, 0}}));
}

TEST_F(TeamForJoinWndTest, ATakenTeamStartsPlay)
{
    Game(2);
    for (int team : {1, 254, 255}) {
        tkx::ApplicationEvent answer;
        answer.m_type = ai::AE_NETWORK_TEAM_JOINED;
        answer.m_payload.i[0] = team;
        UiEventParam param;
        param.message = &answer;
        EXPECT_TRUE(Event(UIE_APP_66576, param));
    }
    EXPECT_EQ(test::Network().plays, 1) << "neither the spectators nor a refusal play";
}

}  // namespace
}  // namespace matchtest
