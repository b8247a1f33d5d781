// The game flow of scripts: mode requests, map passages, the death menu, the interface's control
// mode, the credits, the levels a profile unlocks, and the quests' navigation points.
#include "NativesFixture.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/ui/ModalWnd.h"
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/Natives/GameFlowNatives.h"
#include "GameLogic/PassageData.h"
#include "support/CVarOverride.h"

#include <algorithm>

namespace nativestest {
namespace {

// Follows what the game flow natives set in motion through the traces they leave: mode requests,
// log lines, calls to the interface and events sent by the game. Posted events are held until
// DispatchEvents runs, so a test clears the recorded events, calls the native, dispatches and then
// compares. Wrong arguments give -1 to code and no results to a script, in some natives with a log
// line. This search accepts a line anywhere in a capture, for the calls that may log more than the
// line of interest.
bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(NativesTest, ChangeModeRequestsPlayOrTheCinematicOnly)
{
    // Numbers are cut toward zero, so 0.9 means 0 and requests play. Names are compared with their
    // case. Other numbers and names, a boolean, or a second argument request nothing.
    const struct {
        const char* call;
        std::vector<int> requests;
    } cases[] = {
        {"ChangeMode('GS_CINEMATIC')", {IM_MODE_CINEMATIC}},
        {"ChangeMode(1)", {IM_MODE_CINEMATIC}},
        {"ChangeMode('GS_GAME')", {IM_MODE_GAME}},
        {"ChangeMode(0)", {IM_MODE_GAME}},
        {"ChangeMode(0.9)", {IM_MODE_GAME}},
        {"ChangeMode(2)", {}},
        {"ChangeMode(3)", {}},
        {"ChangeMode(4)", {}},
        {"ChangeMode(-1)", {}},
        {"ChangeMode('gs_game')", {}},
        {"ChangeMode('GS_MAINMENU')", {}},
        {"ChangeMode(true)", {}},
        {"ChangeMode(0, 1)", {}},
    };
    for (const auto& c : cases) {
        // Each call from play: a cinematic a call started ends first.
        if (Cinematic* cinematic = game.GetCinematic())
            cinematic->LoadDefaults();
        game.SetGameMode(CTessark3d::kGameModeGame, -1);
        // Cleared after the reset to play, so only requests made by the call itself are compared.
        game.modeRequests.clear();
        // A call that is ignored is still no script error.
        EXPECT_TRUE(Runs(c.call));
        EXPECT_EQ(game.modeRequests, c.requests) << c.call;
    }
}

TEST_F(PlayerNativesTest, PassToMapTakesTheAngleAndTheImmediateFlagWhenTheyAreNumbers)
{
    // A missing angle, or one that is not a number, is logged as -1, and a missing flag as 0. The
    // angle 90.7 is cut to 90. For the flag 0.5 gives 0, while true gives 1. A fifth argument is
    // ignored.
    const struct {
        const char* call;
        const char* logged;
    } cases[] = {
        {"PassToMap('level2', 'start')", "Passing to map 'level2', location 'start', angle = -1, immediate = 0"},
        {"PassToMap('level2', 'start', 90.7, 1)", "Passing to map 'level2', location 'start', angle = 90, immediate = 1"},
        {"PassToMap('level3', 'gate', 'north', 0.5, 'more')",
         "Passing to map 'level3', location 'gate', angle = -1, immediate = 0"},
        {"PassToMap('level3', 'gate', -45, true)", "Passing to map 'level3', location 'gate', angle = -45, immediate = 1"},
    };
    for (const auto& c : cases) {
        test::LogCapture lines;
        EXPECT_TRUE(Runs(c.call));
        EXPECT_TRUE(Has(lines.texts(), c.logged)) << c.call;
    }
    test::LogCapture lines;
    // The map and the location are both required, and the location must be a string. Such a call
    // ends before the line is logged.
    EXPECT_TRUE(Runs("assert(select('#', PassToMap('level2')) == 0)"));
    EXPECT_TRUE(Runs("assert(select('#', PassToMap('level2', 7)) == 0)"));
    EXPECT_TRUE(lines.texts().empty());
    // The accepted calls left a passage waiting, which must not be carried into a later test.
    ai::DiscardPendingPassage();
}

TEST_F(NativesTest, PassToMapNeedsTheObjectContainer)
{
    // The same arguments are accepted in the test above, which runs on the player's fixture; here
    // the object container is absent.
    EXPECT_EQ(Call(n_PassToMap, "level2", "start"), -1);
}

// The death menu is asked for from inside a modal run, which it ends.
TEST_F(NativesTest, TheDeathMenuEndsTheModalWindowsAndIsAskedFor)
{
    test::CVarOverride running(CVAR(r_renderWhenInactive), "yes");
    auto* dialog = new ModalWnd;
    dialog->Create(CStr("dialog"), 0, {0, 0, 100, 100}, 0);
    int passes = 0;
    // DoModal does not return until the window is ended, so the native has to be called from the
    // loop that runs inside it.
    game.onLoopPass = [&] {
        if (++passes == 1) {
            EXPECT_EQ(Call(n_ShowDeathMenu), 1);
        }
        // Without this limit a native that failed to end the modal run would hang the test instead
        // of failing it.
        if (passes > 50) {
            ADD_FAILURE() << "the modal run did not end";
            game.RequestQuit();
        }
    };
    EXPECT_EQ(game.GetRootWindow()->DoModal(dialog), 0);
    // The callback holds references to this function's locals, so it is removed as soon as the
    // modal run is over.
    game.onLoopPass = nullptr;
    EXPECT_FALSE(game.GetRootWindow()->HasModal());
    game.DispatchEvents();
    // Counted and not compared as a whole list, because the modal run may have sent other events
    // before.
    EXPECT_EQ(std::count(game.events.begin(), game.events.end(), gametest::SentEvent{CTessark3d::AE_DEATH_MENU, 0, 0}),
              1);
    delete dialog;

    game.events.clear();
    EXPECT_EQ(Call(n_ShowDeathMenu), 1) << "no modal window";
    game.DispatchEvents();
    EXPECT_EQ(game.events, (std::vector<gametest::SentEvent>{{CTessark3d::AE_DEATH_MENU, 0, 0}}));
    EXPECT_EQ(Call(n_ShowDeathMenu, true), -1);
}

TEST_F(NativesTest, ConfigureInterfaceSwitchesTheControlModeInPlayOnly)
{
    game.SetGameMode(CTessark3d::kGameModeGame, CS_VEHICLE);
    // Setting the mode up may send events of its own, which are dropped here.
    game.events.clear();
    EXPECT_EQ(Call(n_ConfigureInterface, "dot"), 1);
    EXPECT_EQ(game.GetControlMode(), CS_DOT);
    game.DispatchEvents();
    // The second value of the configuration event tells the control mode: 1 for dot, and 0 for
    // vehicle below.
    EXPECT_EQ(game.events, (std::vector<gametest::SentEvent>{{CTessark3d::AE_GAME_MODE_CHANGED, 0, 0},
                                                             {CTessark3d::AE_CONFIGURE_INTERFACE, 1, 0}}))
        << "the mode change is sent at once, the configuration posted";
    game.events.clear();
    EXPECT_EQ(Call(n_ConfigureInterface, "vehicle"), 1);
    EXPECT_EQ(game.GetControlMode(), CS_VEHICLE);
    // The text is compared with its case. The call returns 1 all the same, and the single pair of
    // events expected below belongs to the vehicle call before it.
    EXPECT_EQ(Call(n_ConfigureInterface, "Dot"), 1);
    EXPECT_EQ(game.GetControlMode(), CS_VEHICLE) << "another text changes nothing";
    game.DispatchEvents();
    EXPECT_EQ(game.events, (std::vector<gametest::SentEvent>{{CTessark3d::AE_GAME_MODE_CHANGED, 0, 0},
                                                             {CTessark3d::AE_CONFIGURE_INTERFACE, 0, 0}}));

    game.SetGameMode(CTessark3d::kGameModeCinematic, -1);
    game.events.clear();
    // Outside play the same valid text is refused, the control mode stays and no event is posted.
    EXPECT_EQ(Call(n_ConfigureInterface, "dot"), -1);
    EXPECT_EQ(game.GetControlMode(), CS_CINEMATIC);
    game.DispatchEvents();
    EXPECT_TRUE(game.events.empty());
}

// Only the event is checked: the game acts on the main-menu request as it is delivered.
TEST_F(NativesTest, TheCreditsShowTheirWindowAndMayAskForTheMainMenu)
{
    const gametest::SentEvent mainMenu{CTessark3d::AE_MAIN_MENU, 0, 0};
    EXPECT_EQ(Call(n_ShowCredits, true), 1) << "without the interface manager the event still goes";
    game.DispatchEvents();
    EXPECT_EQ(std::count(game.events.begin(), game.events.end(), mainMenu), 1);

    ASSERT_TRUE(StartMedia());
    // Empties what the interface recorded while starting, so the comparisons below begin with the
    // credits.
    ui->Take();
    test::LogCapture lines;
    EXPECT_EQ(Call(n_ShowCredits, 1.0f, 2.0f), -1);
    EXPECT_EQ(Call(n_ShowCredits, "yes"), -1);
    // A wrong count and a wrong kind have different texts, in the order of the two calls.
    EXPECT_EQ(lines.texts(), (std::vector<std::string>{"ShowCredits: invalid number of args (none or one expected)",
                                                       "ShowCredits: invalid type of param (bool expected)"}));
    EXPECT_TRUE(Runs("ShowCredits()"));
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 55 1 1 1 1 0"});
    game.events.clear();
    // Without an argument the window is shown but the main menu is not asked for; the call with
    // true below does both.
    game.DispatchEvents();
    EXPECT_TRUE(game.events.empty());
    EXPECT_TRUE(Runs("ShowCredits(true)"));
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 55 1 1 1 1 0"});
    game.DispatchEvents();
    EXPECT_EQ(std::count(game.events.begin(), game.events.end(), mainMenu), 1);
}

TEST_F(PlayerNativesTest, UnlockMapAddsTheLevelToTheCurrentProfile)
{
    {
        test::LogCapture lines;
        // A correct argument is refused when no profile is selected, and the empty log tells this
        // refusal apart from the two at the end of the test.
        EXPECT_EQ(Call(n_UnlockMap, "demo2"), -1);
        EXPECT_TRUE(lines.texts().empty()) << "no profile, no message";
    }
    // Has to come before the valid call: the native adds the level to the current profile, and the
    // check below reads that profile's list.
    logic.SelectNewProfile("tester");
    EXPECT_TRUE(Runs("UnlockMap('demo2')"));
    const tkx::Vector<CStr>& levels = ai::GetCurrentProfile()->GetAvailableLevels();
    EXPECT_NE(std::find(levels.begin(), levels.end(), CStr("demo2")), levels.end());

    test::LogCapture lines;
    EXPECT_EQ(Call(n_UnlockMap), -1);
    EXPECT_EQ(Call(n_UnlockMap, 2.0f), -1);
    EXPECT_EQ(lines.texts(), (std::vector<std::string>{"UnlockMap: invalid number of args (one expected)",
                                                       "UnlockMap: invalid type of param (string expected)"}));
}

TEST_F(NativesTest, WithoutQuestInformationNoQuestHasANavigationPoint)
{
    test::LogCapture lines;
    // An unknown quest is logged, yet the native returns 1, since its arguments were right. The
    // level name of the next call is optional.
    EXPECT_EQ(Call(n_SetCoordinateForQuest, "findTheWell", CVector(1.0f, 2.0f, 3.0f)), 1);
    EXPECT_EQ(Call(n_SetCoordinateForQuest, "findTheWell", CVector(1.0f, 2.0f, 3.0f), "demo2"), 1);
    EXPECT_EQ(lines.texts(), (std::vector<std::string>{"Error: no quest exists with name 'findTheWell'",
                                                       "Error: no quest exists with name 'findTheWell'"}));
    // These calls follow the log check, so only their refusal is tested: no point, a level that is
    // not a string, and a number in place of the point.
    EXPECT_EQ(Call(n_SetCoordinateForQuest, "findTheWell"), -1);
    EXPECT_EQ(Call(n_SetCoordinateForQuest, "findTheWell", CVector(), 2.0f), -1);
    EXPECT_EQ(Call(n_SetCoordinateForQuest, "findTheWell", 1.0f), -1);
}

}  // namespace
}  // namespace nativestest
