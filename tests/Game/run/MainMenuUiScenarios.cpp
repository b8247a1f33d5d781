// The main menu in the running game, driven as a player drives it: the title screen over the
// main-menu level, decals left by presses in its lower half, the profile label following a
// change of profile, and the buttons whose windows are not there yet.
#include "Engine/ui/Wnd.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "GameLogic/ProfileManager.h"
#include "GameRun.h"
#include "UiScenario.h"

namespace gamerun {

namespace {

// The kernel's line when the message box can't be made.
constexpr const char* kNoMsgBox = "Kernel::New -- class MsgBox is not registered ";
// The profile colour of the menu's dialog.
constexpr const char* kProfileColour = "@ffffd040";

Launch StoppedClock()
{
    Launch launch;
    launch.variables.push_back(kStoppedClock);
    return launch;
}

}  // namespace

TEST_F(GameRun, UiMainMenuOnStart)
{
    StartFrontEnd(StoppedClock());
    UiSteps steps;
    steps.WaitOpen(IW_MAIN_MENU, 50)
        .Check("the version is the build caption",
               [&] { return Caption({IW_MAIN_MENU, "version"}) == game().GetTitle(); })
        .Check("the profile label names the tester",
               [&] { return Caption({IW_MAIN_MENU, "curProfile"}) == std::string("Player: ") + kProfileColour + "tester"; })
        .Frames(kShotFrames)
        .Shot("menu")
        .ClickAt({IW_MAIN_MENU, ""}, {200, 520})
        .ClickAt({IW_MAIN_MENU, ""}, {520, 640})
        .ClickAt({IW_MAIN_MENU, ""}, {820, 450})
        .Frames(10)
        .Shot("decals")
        .Do("make alpha the current profile",
            [&] {
                ai::ProfileManager* profiles = ai::GetProfileManager();
                ASSERT_NE(profiles, nullptr);
                ASSERT_NE(profiles->CreateNewProfile("alpha"), nullptr);
                ASSERT_TRUE(profiles->SetCurProfile("alpha"));
            })
        .WaitUntil("the label reads alpha",
                   [&] { return Caption({IW_MAIN_MENU, "curProfile"}) == std::string("Player: ") + kProfileColour + "alpha"; },
                   10)
        .Check("the menu stayed open", [&] { return IsOpen(IW_MAIN_MENU); });
    RunUi(steps, 200);
}

// The play, options, profile and credits buttons open nothing while their windows are missing;
// the exit button and Alt+X ask the quit question, which no box can show yet: the answer is 3
// and the game goes on.
TEST_F(GameRun, UiMainMenuButtonsWithoutTheirWindows)
{
    StartFrontEnd({});
    int questions = 0;
    UiSteps steps;
    steps.WaitOpen(IW_MAIN_MENU, 50);
    for (const char* button : {"play", "options", "profile", "credits"})
        steps.Click({IW_MAIN_MENU, button}).Frames(2);
    steps
        .Check("nothing opened",
               [&] {
                   for (int window : {IW_PLAY_SCREEN, IW_OPTIONS, IW_WND_CHANGE_PROFILE, IW_CREDITS})
                       if (IsOpen(window))
                           return false;
                   return IsOpen(IW_MAIN_MENU) && game().GetGameMode() == CTessark3d::kGameModeMainMenu;
               })
        .Click({IW_MAIN_MENU, "exit"})
        .Frames(3)
        .Check("the exit button asked", [&] { return (questions = CountInLog(kNoMsgBox)) == 1; })
        .Impulse(IM_EXIT_APP)
        .Frames(3)
        .Check("Alt+X asked", [&] { return CountInLog(kNoMsgBox) == 2; })
        .Check("the menu is still open", [&] { return IsOpen(IW_MAIN_MENU); });
    RunUi(steps, 200);
    EXPECT_EQ(questions, 1);
    StepFrames(5);
    EXPECT_EQ(CountInLog("--- Done Media ---"), 0) << "the game keeps running";
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);
}

}  // namespace gamerun
