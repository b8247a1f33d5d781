// The screens between missions in the running game, driven as a player drives them: a new
// profile's first mission chosen on the play screen and started from the intermission's
// briefing; the intermission a level script opens at the end of the valley, with the return to
// base, the results fading in, the garage and the briefing of the pass; a checkpoint save
// launched from the play screen.
#include "Engine/tkxapp.h"
#include "Engine/ui/ButtonWnd.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/Briefing.h"
#include "Game/UiWindows_kq/BriefingIco.h"
#include "Game/UiWindows_kq/Intermission.h"
#include "Game/UiWindows_kq/LoadItem.h"
#include "Game/UiWindows_kq/PlayScreen.h"
#include "Game/UiWindows_kq/Results.h"
#include "Game/UiWindows_kq/TabButton.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "GameRun.h"
#include "UiScenario.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <filesystem>

namespace gamerun {

namespace {

// The game's configuration names the demo's first level.
Launch DemoFirstLevel()
{
    // The clock starts stopped in every scenario launched this way. A step that needs time to pass
    // sets /timer_timestepvalue to 40 and puts it back to 0 before a picture, so a scenario that
    // adds a fade or an animation has to switch the clock on itself.
    Launch launch;
    launch.variables.push_back(kStoppedClock);
    launch.variables.push_back({"firstLevel", "demo"});
    return launch;
}

// Gives an empty string when the window is null, is not a play screen, has no list or has no such
// row. A test can therefore ask for the row after the last one and take "" as proof that the list
// ends there.
std::string RowCaption(Wnd* screen, int row)
{
    auto* list = dynamic_cast<PlayScreen*>(screen) ? dynamic_cast<PlayScreen*>(screen)->GetList() : nullptr;
    const LoadItem* item = list ? list->GetRow(row) : nullptr;
    // The text is copied into the returned string, so the result stays good after the list is
    // rebuilt or the screen closes.
    return item ? item->GetRowCaption().c_str() : "";
}

}  // namespace

// Starts in the front end and reaches the demo only through the screens: main menu, play screen,
// intermission, loading screen, game. Each wait must stay ahead of the checks after it, because
// they use the windows it waited for without testing them again.
TEST_F(GameRun, UiNewGameFromTheMainMenu)
{
    StartFrontEnd(DemoFirstLevel());
    // Looked up again at each call, because the intermission opens only in the middle of the
    // steps; a pointer taken here would be taken too early.
    const auto intermission = [&] { return dynamic_cast<Intermission*>(UiWindow(IW_INTERMISSION)); };
    // Null while the briefing is closed or has no icon for the demo. The step that checks the
    // target tests for null first; the wait for the flash after it relies on that and does not.
    const auto demoIcon = [&]() -> BriefingIco* {
        auto* briefing = dynamic_cast<Briefing*>(UiWindow(IW_BRIEFING));
        return briefing ? briefing->FindIcon("demo") : nullptr;
    };
    UiSteps steps;
    steps.WaitOpen(IW_MAIN_MENU, 50)
        .Do("a new profile",
            [&] {
                // The profile is made and selected before "play" is clicked, so that the play
                // screen lists the missions of a player with no progress. A failed ASSERT leaves
                // only this lambda, not the whole test.
                ai::ProfileManager* profiles = ai::GetProfileManager();
                ASSERT_NE(profiles, nullptr);
                ASSERT_NE(profiles->CreateNewProfile("rookie"), nullptr);
                ASSERT_TRUE(profiles->SetCurProfile("rookie"));
            })
        .Click({IW_MAIN_MENU, "play"})
        .WaitOpen(IW_PLAY_SCREEN, 20)
        .Check("the first mission, then the pass locked",
               [&] {
                   // The captions are compared with their "@" prefixes, which differ between the
                   // open mission and the locked one, so a change of either prefix fails here too.
                   // The locked mission reads "Unknown" instead of its name, and the empty third
                   // caption shows that there are just two rows.
                   Wnd* screen = UiWindow(IW_PLAY_SCREEN);
                   return RowCaption(screen, 0) == "@ffffd040Mission 1: Demo valley" &&
                          RowCaption(screen, 1) == "@ff8c8c8cMission 2: Unknown" && RowCaption(screen, 2).empty();
               })
        .Check("the mission selected",
               [&] { return dynamic_cast<PlayScreen*>(UiWindow(IW_PLAY_SCREEN))->GetList()->GetSelected() == 0; })
        .WaitUntil("its text shown",
                   [&] {
                       return Caption({IW_PLAY_SCREEN, "diz"}) ==
                              "A dry valley under the ridge, crossed by the old road.";
                   },
                   5)
        .Frames(kShotFrames)
        .Shot("play")
        .DoubleClickAt({IW_PLAY_SCREEN, "list"}, {120, 20})
        .WaitOpen(IW_INTERMISSION, 20)
        .Check("the briefing of the demo, ready to start",
               [&] {
                   // Reached from the play screen there are no results to show: the results button
                   // has no parent window at all, and the way out reads "Back". After a played
                   // level the same button is selected and the way out reads "Main menu".
                   Intermission* screen = intermission();
                   return screen->GetPageId() == IW_BRIEFING && screen->GetStartButton()->IsEnabled() &&
                          !screen->GetResultsButton()->GetParent() && screen->GetBriefingButton()->IsSelected() &&
                          Caption({IW_INTERMISSION, "btnMainMenu"}) == "Back" &&
                          Caption({IW_BRIEFING, "levelName"}) == "Demo valley";
               })
        .Check("the demo's icon is the target", [&] { return demoIcon() && demoIcon()->IsCurrent(); })
        .Console("/timer_timestepvalue 40")
        .WaitUntil("it flashes", [&] { return demoIcon()->GetFlashAlpha() > 128; }, 60)
        .Console("/timer_timestepvalue 0")
        .Frames(2)
        .Shot("briefing")
        .Click({IW_INTERMISSION, "btnStart"})
        .WaitUntil("the demo loads and waits for a key", [&] { return IsLoadingScreenWaiting(); }, 200)
        .Key(SDL_SCANCODE_SPACE)
        .WaitUntil("play", [&] { return game().GetGameMode() == CTessark3d::kGameModeGame; }, 50)
        .Check("in the demo with the HUD",
               [&] {
                   // The HUD alone is not enough: the three front-end windows must also be gone,
                   // so none is left open over the running level.
                   return GetCurrentLevelName() == "demo" && IsOpen(IW_HUD) && !IsOpen(IW_PLAY_SCREEN) &&
                          !IsOpen(IW_INTERMISSION) && !IsOpen(IW_MAIN_MENU);
               })
        .Console("/timer_timestepvalue 40")
        .Frames(kChaseFrames)
        .Console("/timer_timestepvalue 0")
        .Frames(2)
        .Shot("game");
    // The lambdas hold references to this function's locals, so the steps have to be run before it
    // returns.
    RunUi(steps, 800);
}

// A level script opens the intermission at the end of the valley; its call returns only once the
// screen has closed.
TEST_F(GameRun, UiIntermissionAfterALevel)
{
    StartTesterOnWithUi("demo", DemoFirstLevel());
    // The clock runs from the start here, as the splash and the fading results need time to pass;
    // the steps stop it only around the pictures.
    Console("/timer_timestepvalue 40");
    const auto intermission = [&] { return dynamic_cast<Intermission*>(UiWindow(IW_INTERMISSION)); };
    const auto results = [&] { return dynamic_cast<Results*>(UiWindow(IW_RESULTS)); };
    const auto briefing = [&] { return dynamic_cast<Briefing*>(UiWindow(IW_BRIEFING)); };
    UiSteps steps;
    // The two LOG lines stand on either side of the blocking call. The count of the second is
    // therefore 0 while the screen is up and becomes 1 once Start has closed it, which is how the
    // later steps see that Show returned.
    steps.Script("LOG('The valley is done: back to base before the pass') "
                 "GET_GLOBAL_OBJECT('Intermission'):Show('demo2', 'arrive', 0) LOG('The intermission is over')")
        .WaitOpen(IW_INTERMISSION, 60)
        .Check("the return to base over the results, nothing to start yet",
               [&] {
                   // The results page is already current beneath the splash. Start is disabled
                   // here and is expected to be enabled on the briefing page.
                   Intermission* screen = intermission();
                   return screen->IsSplashShown() && screen->GetPageId() == IW_RESULTS &&
                          screen->GetResultsButton()->IsSelected() && !screen->GetStartButton()->IsEnabled() &&
                          screen->GetGarageButton()->IsEnabled() &&
                          Caption({IW_INTERMISSION, "btnMainMenu"}) == "Main menu" &&
                          CountInLog("The intermission is over") == 0;
               })
        .Key(SDL_SCANCODE_ESCAPE)
        .Check("escape is swallowed", [&] { return IsOpen(IW_INTERMISSION); })
        .WaitUntil("the splash waits for a key", [&] { return IsLoadingScreenWaiting(); }, 200)
        .Console("/timer_timestepvalue 0")
        .Frames(2)
        .Shot("splash")
        .Console("/timer_timestepvalue 40")
        .Key(SDL_SCANCODE_SPACE)
        .WaitUntil("the results fade in", [&] { return results()->IsPresenting(); }, 20)
        .WaitUntil("to the third row", [&] { return results()->GetCurrentRow() == 2; }, 60)
        .Console("/timer_timestepvalue 0")
        .Frames(2)
        .Shot("results_fading")
        .Check("the title names the valley",
               [&] { return Caption({IW_RESULTS, "title"}) == "@ffe8ecf4Mission results: @ffffd040Demo valley"; })
        .Key(SDL_SCANCODE_SPACE)
        .Check("a key shows every row", [&] { return !results()->IsPresenting(); })
        .Frames(2)
        .Shot("results")
        .Click({IW_INTERMISSION, "btnGarage"})
        .WaitUntil("the garage page", [&] { return intermission()->GetPageId() == IW_GARAGE; }, 5)
        .Frames(kShotFrames)
        .Shot("garage")
        .Click({IW_INTERMISSION, "btnBriefing"})
        .WaitUntil("the briefing of the pass, and the start",
               [&] {
                   // Both icons must be children of the briefing, but only the pass may be
                   // current: the finished valley stays in view without being the target. Each
                   // pointer is tested before its use, and the flash step that follows depends on
                   // the pass having been found here.
                   BriefingIco* pass = briefing()->FindIcon("demo2");
                   BriefingIco* valley = briefing()->FindIcon("demo");
                   return intermission()->GetPageId() == IW_BRIEFING && intermission()->GetStartButton()->IsEnabled() &&
                          pass && pass->IsCurrent() && pass->GetParent() == briefing() && valley &&
                          !valley->IsCurrent() && valley->GetParent() == briefing() &&
                          Caption({IW_BRIEFING, "levelName"}) == "Iron pass";
               },
               5)
        .Console("/timer_timestepvalue 40")
        .WaitUntil("the pass flashes", [&] { return briefing()->FindIcon("demo2")->GetFlashAlpha() > 128; }, 60)
        .Console("/timer_timestepvalue 0")
        .Frames(2)
        .Shot("briefing")
        .Console("/timer_timestepvalue 40")
        .Click({IW_INTERMISSION, "btnStart"})
        .WaitUntil("the script's call returned", [&] { return CountInLog("The intermission is over") == 1; }, 20)
        .WaitUntil("the pass loads and waits for a key", [&] { return IsLoadingScreenWaiting(); }, 300)
        .Key(SDL_SCANCODE_SPACE)
        .WaitUntil("in the pass", [&] { return GetCurrentLevelName() == "demo2"; }, 100)
        .Check("the profile has the pass visited and open",
               [&] {
                   // Entering the pass must put it in both lists, visited and available; one of
                   // them alone fails the check, as does having no current profile.
                   const ai::Profile* profile = ai::GetCurrentProfile();
                   const auto has = [](const tkx::Vector<CStr>& levels) {
                       return std::find(levels.begin(), levels.end(), CStr("demo2")) != levels.end();
                   };
                   return profile && has(profile->GetVisitedLevels()) && has(profile->GetAvailableLevels());
               });
    RunUi(steps, 1200);
}

// A checkpoint saved in the valley is listed under its mission on the play screen and loads from
// there.
TEST_F(GameRun, UiCheckpointFromThePlayScreen)
{
    StartTesterOnWithUi("demo", DemoFirstLevel());
    // Waiting for this file proves that the checkpoint was written before the game leaves for the
    // main menu. The folder name check_00000000 appears again in the log line expected at the end,
    // so the two must change together.
    const std::filesystem::path info = Folder() / "profiles/tester/saves/check_00000000/SaveInfo.xml";
    // To be called only while the play screen is open, since the result of the cast is used
    // untested.
    const auto list = [&] { return dynamic_cast<PlayScreen*>(UiWindow(IW_PLAY_SCREEN))->GetList(); };
    UiSteps steps;
    // The tester starts straight in the level without choosing a mission, so the demo is added to
    // the profile's available levels by hand. This has to come before the play screen opens, where
    // the valley is expected as an open mission.
    steps.Do("the valley is open to the tester", [&] { ai::GetCurrentProfile()->AddAvailableLevel("demo"); })
        .Script("SavesManager:SaveCheckpoint(\"demo_bridge\")")
        .WaitUntil("saved", [&] { return std::filesystem::exists(info); }, 5)
        .Do("back to the main menu", [&] { tkx::APP0->PostEvent(CTessark3d::AE_MAIN_MENU); })
        .WaitUntil("the main menu's level waits for a key", [&] { return IsLoadingScreenWaiting(); }, 300)
        .Key(SDL_SCANCODE_SPACE)
        .WaitOpen(IW_MAIN_MENU, 50)
        .Click({IW_MAIN_MENU, "play"})
        .WaitOpen(IW_PLAY_SCREEN, 20)
        .Check("the bridge under the valley, the pass locked",
               [&] {
                   // The checkpoint takes row 1 and moves the locked pass to row 2; for a new
                   // profile the pass is in row 1. The target is the name given to SaveCheckpoint,
                   // "demo_bridge", while the caption shows "The bridge".
                   Wnd* screen = UiWindow(IW_PLAY_SCREEN);
                   const LoadItem* checkpoint = list()->GetRow(1);
                   return RowCaption(screen, 0) == "@ffffd040Mission 1: Demo valley" && checkpoint &&
                          checkpoint->GetKind() == LoadItem::kCheckpoint && checkpoint->GetTarget() == "demo_bridge" &&
                          RowCaption(screen, 1) == "@ffffd040The bridge" &&
                          RowCaption(screen, 2) == "@ff8c8c8cMission 2: Unknown";
               })
        .Check("the checkpoint, the last open row, is selected", [&] { return list()->GetSelected() == 1; })
        .WaitUntil("its text", [&] { return Caption({IW_PLAY_SCREEN, "diz"}) == "The old bridge over the dry river."; },
                   5)
        .Frames(3)
        .Shot("play")
        .Click({IW_PLAY_SCREEN, "launch"})
        .WaitUntil("the save loads",
                   [&] {
                       // The log text must match exactly, with its mix of one forward slash and
                       // then backslashes. The closed play screen and the game mode are waited for
                       // as well, so the next check does not look at a level still being loaded.
                       return CountInLog("Game loaded: \"profiles/tester\\saves\\check_00000000\\maps\"") == 1 &&
                              !IsOpen(IW_PLAY_SCREEN) && game().GetGameMode() == CTessark3d::kGameModeGame;
                   },
                   300)
        .Check("in the valley", [&] { return GetCurrentLevelName() == "demo" && !IsOpen(IW_MAIN_MENU); });
    RunUi(steps, 900);
}

}  // namespace gamerun
