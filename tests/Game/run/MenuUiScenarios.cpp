// The in-game menu of a running single-player game, driven as a player drives it: the menu-book
// key opens it over the paused valley; its save entry opens the save window, its music entry the
// music player, whose unchecked block becomes the profile's manual choice; its quit asks first
// and ends the program. "Start again" of the death level loads the first level again.
#include "Game/GameNames.h"
#include "Game/UiWindows_kq/LoadingScreen.h"
#include "Game/uiWindows/CommonWindows/MsgBox.h"
#include "Game/uiWindows/MiscWindows/GameMenuWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/WndStation.h"
#include "GameRun.h"
#include "UiScenario.h"

#include <SDL_scancode.h>

#include <filesystem>

namespace gamerun {

namespace {

constexpr int kGameMenu = IW_WND_CREDITS;
// The menu's entries by their control ids.
constexpr const char* kSaveEntry = "#104";
constexpr const char* kMusicEntry = "#106";
constexpr const char* kQuitEntry = "#109";
constexpr const char* kStartFromBeginEntry = "#112";
// The demo level's block's check box in the music player.
constexpr const char* kDustCheck = "wndBlocksList/dust/#0";
constexpr const char* kMusicRestarted = "BlockMusicManager: resetting";

}  // namespace

// N opens the menu at "main" over the paused game; "Save" saves by name through the save window;
// the music player lists the demo's block and the player's own music, its reset gives the level's
// choice back at once, and the demo's block unchecked restarts the music and stays in the profile
// as a manual choice; "Quit" asks, and yes
// ends the program.
TEST_F(GameRun, UiGameMenu)
{
    StartTesterOnWithUi("demo", {.variables = {kStoppedClock}});
    StepFramesInTime(kChaseFrames);
    const int box = NextUiWindowId();
    int restartsBefore = 0;
    // The film's jolt as the menu opens runs on the real clock: the pictures are taken without it.
    const auto endJolt = [&] {
        game().KillPostEffect(CStr("Shift"));
        game().SetPostEffectParam(CStr("Film"), 0);
    };
    const auto dustChecked = [&] {
        const auto* dust = dynamic_cast<CheckWnd*>(UiControl({IW_WND_MUSIC_PLAYER, kDustCheck}));
        return dust && dust->IsChecked();
    };
    const auto menuAtMain = [&] { return TopModalId() == kGameMenu && Caption({kGameMenu, kSaveEntry}) == "Save"; };
    UiSteps steps;
    steps.Impulse(IM_UI_MENUBOOK)
        .WaitOpen(kGameMenu, 20)
        .Check("at main over the paused game", [&] { return menuAtMain() && game().IsPaused(); })
        .Do("the jolt over", endJolt)
        .Frames(kShotFrames)
        .Shot("main")
        .Click({kGameMenu, kSaveEntry})
        .WaitOpen(IW_WND_SAVE, 20)
        .Check("the menu gave way", [&] { return !IsOpen(kGameMenu); })
        .Type("Menu save")
        .Key(SDL_SCANCODE_RETURN)
        .WaitClosed(IW_WND_SAVE, 20)
        .WaitUntil("the saving screen waits", [&] { return IsLoadingScreenWaiting(); }, 50)
        .Key(SDL_SCANCODE_SPACE)
        .WaitClosed(LoadingScreen::kWindowId, 50)
        .WaitUntil("saved by name",
                   [&] {
                       for (const auto& save : std::filesystem::directory_iterator(Folder() / "profiles/tester/saves"))
                           if (ReadText(save.path() / "SaveInfo.xml").find("Name=\"Menu save\"") != std::string::npos)
                               return true;
                       return false;
                   },
                   20)
        .Impulse(IM_UI_MENUBOOK)
        .WaitUntil("the menu again", menuAtMain, 20)
        .Click({kGameMenu, kMusicEntry})
        .WaitOpen(IW_WND_MUSIC_PLAYER, 20)
        .Check("the demo's block, checked, and the player's own music",
               [&] {
                   return dustChecked() && UiControl({IW_WND_MUSIC_PLAYER, "wndBlocksList/custom"}) &&
                          Caption({IW_WND_MUSIC_PLAYER, "wndHeader"}) == "Music player";
               })
        .Do("the jolt over", endJolt)
        .Frames(kShotFrames)
        .Shot("music")
        .Click({IW_WND_MUSIC_PLAYER, kDustCheck})
        .Click({IW_WND_MUSIC_PLAYER, "#9000"})
        .WaitUntil("the reset shows the level's choice at once", dustChecked, 5)
        .Click({IW_WND_MUSIC_PLAYER, kDustCheck})
        .Check("unchecked", [&] { return !dustChecked(); })
        .Do("count the music's restarts", [&] { restartsBefore = CountInLog(kMusicRestarted); })
        .Click({IW_WND_MUSIC_PLAYER, "#9001"})
        .WaitClosed(IW_WND_MUSIC_PLAYER, 20)
        .Check("the music restarted", [&] { return CountInLog(kMusicRestarted) == restartsBefore + 1; })
        .WaitOpen(IW_ESC_MENU, 20)
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitClosed(IW_ESC_MENU, 20)
        .Impulse(IM_UI_MENUBOOK)
        .WaitUntil("the menu once more", menuAtMain, 20)
        .Click({kGameMenu, kQuitEntry})
        .WaitUntil("the question", [&] { return TopModalId() == box; }, 20)
        .Click({box, "button_0"});
    RunUi(steps, 600);
    EXPECT_LT(StepWhile([] { return true; }, 5), 5) << "yes ends the loop";
    Finish();
    EXPECT_EQ(CountInLog("Quit to Windows"), 1);
    const std::string profile = ReadText(Folder() / "profiles/tester/profile.xml");
    EXPECT_EQ(ProfileValue(profile, "PP_SELECTED_MUSIC_BLOCKS_SINGLE"), "") << "the demo's block unchecked";
    EXPECT_EQ(ProfileValue(profile, "PP_SELECT_MUSIC_BLOCKS_MANUALLY"), "1 0") << "chosen by hand in single player";
}

// "Start again" of the menu's hidden level runs "/map demo": the demo level loads
// again.
TEST_F(GameRun, UiGameMenuRestart)
{
    StartTesterOnWithUi("demo", {.variables = {kStoppedClock, {"firstLevel", "demo"}}});
    UiSteps steps;
    steps.Impulse(IM_UI_MENUBOOK)
        .WaitOpen(kGameMenu, 20)
        .Do("the death level's entries",
            [&] {
                auto* menu = dynamic_cast<GameMenuWnd*>(UiWindow(kGameMenu));
                ASSERT_NE(menu, nullptr);
                menu->OpenLevel(CStr("DeathMenu"));
            })
        .Check("its text and no way back",
               [&] { return Caption({kGameMenu, "#112"}) == "Start again" && !UiControl({kGameMenu, "#102"}); })
        .Frames(2)
        .Picture("death")
        .Click({kGameMenu, kStartFromBeginEntry})
        .WaitUntil("the level loads again",
                   [&] { return CountInLog("-- Loading Level: data\\maps\\demo.ssl --") == 2; }, 300);
    RunUi(steps, 400);
}

}  // namespace gamerun
