// The death-match score table over the shipped dialog with the recording network and interface
// manager: the players it shows and their order, the rows that follow the table, the score key,
// and the game-over screen it becomes, which gives back what it took whatever its state.
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "Game/uiWindows/MatchWindowFixture.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"

namespace matchtest {
namespace {

// Calls as the recording interface manager writes them: the window's number comes first, then 1 to
// show it or 0 to hide it.
const std::string kShowStats = "ShowWindow 30 1 0 0 0 0", kHideStats = "ShowWindow 30 0 0 0 0 0";

// Sets up a running death match: a server game with one team. Tests change single network fields
// to leave that state.
class DeathMatchStatsWndTest : public MatchWindowTest {
protected:
    DeathMatchStatsWndTest()
    {
        window = Load("data/if/dialogs/dm_stats.xml");
        test::Network().mode = ai::SERVER_GAME;
        test::Network().teams = 1;
        // Drops the calls recorded during the setup, so each test compares just its own.
        ui->Take();
    }
    // The time is a global that a test sets to 0. It is put back here, so that later tests are not
    // affected even when an assertion ends one early.
    ~DeathMatchStatsWndTest() override { ai::g_GlobalProperties.m_timeToShowGameOverStats = m_savedTime; }
    // The registry id is set before Init. The dialog is a parameter so that a test can load an
    // unsuitable one.
    ref_ptr<DeathMatchStatsWnd> Load(const char* dialog)
    {
        ref_ptr<DeathMatchStatsWnd> loaded(new DeathMatchStatsWnd);
        EXPECT_TRUE(LoadExistingDialog(loaded.get(), CStr(test::RepositoryFile(dialog).c_str())));
        loaded->SetRegistryId(IW_WND_DEATH_MATCH_STATS);
        loaded->Init();
        return loaded;
    }
    // The record lives on the stack and the event holds a pointer to it, valid for this call. The
    // result tells whether the window took the key.
    bool Key(bool pressed)
    {
        const tkx::ImpulseRecord record(0, pressed, 0, 0, 0, 0, 0);
        UiEventParam param;
        param.impulse = &record;
        return window->OnInterfaceEvent(param, UIE_UI_MENUBOOK);
    }
    // The names of the shown rows, in order.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (unsigned i = 0; i < window->GetShownCount(); ++i)
            if (window->GetRow(int(i))->GetParent() == window->GetPanel())
                names.emplace_back(dynamic_cast<Wnd*>(window->GetRow(int(i))->FindChild("wndPlayerName"))->GetCaption().c_str());
        return names;
    }

    ref_ptr<DeathMatchStatsWnd> window;

private:
    // This initializer runs before the constructor's body, so it holds the value from before any
    // change by a test.
    int m_savedTime = ai::g_GlobalProperties.m_timeToShowGameOverStats;
};

TEST_F(DeathMatchStatsWndTest, ThePlayersByKillsThenDeathsInBlockOrder)
{
    ASSERT_TRUE(window->HasStateFlag(Wnd::kStateValid));
    window->Refresh();
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(window->GetPanel()->GetRect().height, 34.0f);
    // Nine kills would put this player at the top, so an empty table shows that the missing team
    // keeps him out.
    AddRecord(*AddPlayer("waiting", ai::kNoTeamBelong), 9, 0, 0, 2);
    window->Refresh();
    EXPECT_TRUE(Names().empty()) << "a player not in the game yet";

    AddRecord(*AddPlayer("a", 0), 5, 2);
    AddRecord(*AddPlayer("b", 0), 5, 1);
    AddRecord(*AddPlayer("c", 0), 7, 9);
    // Same kills and deaths as "b". The tie is settled by the order in the block, so "b" stays
    // ahead: c with 7 kills, then b and d with 1 death, then a with 2.
    AddRecord(*AddPlayer("d", 0), 5, 1);
    // Written straight into the block under an id that belongs to no added player, then counted by
    // the line below.
    test::Network().stats.players[test::Network().stats.count] = {12345, 0, 0, 99, 0};
    ++test::Network().stats.count;
    window->Refresh();
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "b", "d", "a"})) << "a gone player is left out";
    const PlayerRecordWnd& last = *window->GetRow(3);
    // The panel ends 2 below the last attached row, so it grows and shrinks with the table.
    EXPECT_EQ(window->GetPanel()->GetRect().height, last.GetRect().y + last.GetRect().height + 2);
}

TEST_F(DeathMatchStatsWndTest, FewerPlayersDetachTheirRows)
{
    std::vector<ai::Player*> players;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        players.push_back(AddPlayer(name, 0));
        // The size is read after the push, so the kills run 9, 8, 7, 6, 5 and the table keeps the
        // order of adding.
        AddRecord(*players.back(), int16_t(10 - players.size()));
    }
    window->Refresh();
    ASSERT_EQ(Names().size(), 5u);
    // A mark set by hand: a row writes the name when its player changes, so "spy" survives a
    // refresh that finds the same player there.
    dynamic_cast<Wnd*>(window->GetRow(0)->FindChild("wndPlayerName"))->SetCaption(CStr("spy"));
    // Cuts the last two records off the block; the players themselves stay.
    test::Network().stats.count = 3;
    window->Refresh();
    EXPECT_EQ(Names(), (std::vector<std::string>{"spy", "b", "c"})) << "the same players: no name written";
    for (int row : {3, 4}) {
        EXPECT_EQ(window->GetRow(row)->GetParent(), nullptr);
        // A detached row also forgets its player.
        EXPECT_EQ(window->GetRow(row)->GetShownPlayerId(), ai::INVALID_ID);
    }
}

// The key is reported as handled in every case here, even when no window is shown or hidden.
TEST_F(DeathMatchStatsWndTest, TheScoreKeyShowsItOnlyDuringADeathMatch)
{
    EXPECT_TRUE(Key(true));
    EXPECT_TRUE(Key(false));
    EXPECT_EQ(ui->Take(), (std::vector<std::string>{kShowStats, kHideStats}));
    test::Network().teams = 2;
    EXPECT_TRUE(Key(true));
    // Back to one team, so that the finished game alone decides the next case.
    test::Network().teams = 1;
    test::Network().gameFinished = true;
    EXPECT_TRUE(Key(true));
    test::Network().mode = ai::NO_NETWORK_GAME;
    EXPECT_TRUE(Key(true));
    EXPECT_TRUE(ui->Take().empty());
}

TEST_F(DeathMatchStatsWndTest, AModalWindowHidesItDuringTheMatch)
{
    station.AddChild(window.get());
    // Drops whatever attaching the window recorded, leaving the frame's call to be compared.
    ui->Take();
    ui->modalShown = true;
    window->OnInterfaceEvent({}, UIE_FRAME_SHOWN);
    EXPECT_EQ(ui->Take(), std::vector<std::string>{kHideStats});
}

// The control mode, the finished flag and the time must be set before AddChild, because the window
// turns into the game-over screen as it is attached.
TEST_F(DeathMatchStatsWndTest, TheGameOverScreenTakesTheScreenAndGivesItBack)
{
    AddRecord(*AddPlayer("a", 0), 1);
    game.SetGameMode(CTessark3d::kGameModeGame, CS_NET_GAME_OVER);
    test::Network().gameFinished = true;
    // With no time to show it, the screen is due to close at its first frame.
    ai::g_GlobalProperties.m_timeToShowGameOverStats = 0;
    // Sent takes the events out of the record, so this call clears earlier ones and the checks
    // below see one each.
    Sent(kMatchWindowShownMessage);
    station.AddChild(window.get());
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 34 0 0 0 0 0"});
    EXPECT_TRUE(dynamic_cast<Wnd*>(window->FindChild("wndGameOverHeader"))->IsVisible());
    EXPECT_TRUE(game.IsPaused());
    EXPECT_EQ(station.GetFocus(), window.get());
    // Nobody called Refresh here: attaching filled the table.
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    EXPECT_EQ(Sent(kMatchWindowShownMessage), (std::vector<gametest::SentEvent>{{kMatchWindowShownMessage, 1, 0}}));
    test::Network().mode = ai::NO_NETWORK_GAME;
    window->OnInterfaceEvent({}, UIE_FRAME_SHOWN);
    EXPECT_EQ(ui->Take(), std::vector<std::string>{kHideStats}) << "the time is up at the first frame, the server gone or not";
    // The frame merely asked for the window to be hidden. The undoing happens on removal: window
    // 34, the pause, the focus and the shown message are all reversed.
    station.RemoveChild(window.get());
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 34 1 0 0 0 0"});
    EXPECT_FALSE(game.IsPaused());
    EXPECT_EQ(station.GetFocus(), &station) << "no window's";
    EXPECT_EQ(Sent(kMatchWindowShownMessage), (std::vector<gametest::SentEvent>{{kMatchWindowShownMessage, 0, 0}}));
    EXPECT_EQ(Sent(CTessark3d::AE_MAIN_MENU).size(), 1u) << "back to the main menu";
}

TEST_F(DeathMatchStatsWndTest, EscapeClosesOnlyTheGameOverScreen)
{
    EXPECT_FALSE(window->OnKey(1, 1, true)) << "during the match the key goes on";
    EXPECT_TRUE(ui->Take().empty());
    game.SetGameMode(CTessark3d::kGameModeGame, CS_NET_GAME_OVER);
    // Shift arrives as bit 0x2000 in the key code, making 0x2001 of Escape's 1, so the modifier
    // must not hide the key.
    EXPECT_TRUE(window->OnKey(0x2000 | 1, 1, true)) << "with Shift";
    EXPECT_EQ(ui->Take(), std::vector<std::string>{kHideStats});
}

// A broken dialog: the window ignores the frames, but its game-over screen still comes undone.
TEST_F(DeathMatchStatsWndTest, AnInvalidWindowLeavesNoPausedGame)
{
    // Another window's dialog lacks what this one needs, so Init leaves the valid flag unset.
    ref_ptr<DeathMatchStatsWnd> broken = Load("data/if/dialogs/team_join.xml");
    ASSERT_FALSE(broken->HasStateFlag(Wnd::kStateValid));
    EXPECT_FALSE(broken->OnInterfaceEvent({}, UIE_FRAME_SHOWN));
    game.SetGameMode(CTessark3d::kGameModeGame, CS_NET_GAME_OVER);
    station.AddChild(broken.get());
    EXPECT_TRUE(game.IsPaused());
    // The mode is no longer game over when the window goes. The undoing therefore has to follow
    // what the window took on attaching, not the current mode, or the game would stay paused.
    game.SetGameMode(CTessark3d::kGameModeGame, CS_VEHICLE);
    station.RemoveChild(broken.get());
    EXPECT_FALSE(game.IsPaused()) << "undone though the control mode changed meanwhile";
}

}  // namespace
}  // namespace matchtest
