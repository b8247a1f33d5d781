// The screens between missions in the running game, driven as a player drives them: a new
// profile's first mission chosen on the play screen and started from the intermission's
// briefing; the intermission a level script opens at the end of the valley, with the return to
// base, the results fading in, the garage and the briefing of the pass; a checkpoint save
// launched from the play screen.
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

#include <SDL.h>

namespace gamerun {

namespace {

// The game's configuration names the demo's first level.
Launch DemoFirstLevel()
{
    Launch launch;
    launch.variables.push_back(kStoppedClock);
    launch.variables.push_back({"firstLevel", "demo"});
    return launch;
}

std::string RowCaption(Wnd* screen, int row)
{
    auto* list = dynamic_cast<PlayScreen*>(screen) ? dynamic_cast<PlayScreen*>(screen)->GetList() : nullptr;
    const LoadItem* item = list ? list->GetRow(row) : nullptr;
    return item ? item->GetRowCaption().c_str() : "";
}

}  // namespace

TEST_F(GameRun, UiNewGameFromTheMainMenu)
{
    StartFrontEnd(DemoFirstLevel());
    const auto intermission = [&] { return dynamic_cast<Intermission*>(UiWindow(IW_INTERMISSION)); };
    const auto demoIcon = [&]() -> BriefingIco* {
        auto* briefing = dynamic_cast<Briefing*>(UiWindow(IW_BRIEFING));
        return briefing ? briefing->FindIcon("demo") : nullptr;
    };
    UiSteps steps;
    steps.WaitOpen(IW_MAIN_MENU, 50)
        .Do("a new profile",
            [&] {
                ai::ProfileManager* profiles = ai::GetProfileManager();
                ASSERT_NE(profiles, nullptr);
                ASSERT_NE(profiles->CreateNewProfile("rookie"), nullptr);
                ASSERT_TRUE(profiles->SetCurProfile("rookie"));
            })
        .Click({IW_MAIN_MENU, "play"})
        .WaitOpen(IW_PLAY_SCREEN, 20)
        .Check("the first mission, then the pass locked",
               [&] {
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
                   return GetCurrentLevelName() == "demo" && IsOpen(IW_HUD) && !IsOpen(IW_PLAY_SCREEN) &&
                          !IsOpen(IW_INTERMISSION) && !IsOpen(IW_MAIN_MENU);
               })
        .Console("/timer_timestepvalue 40")
        .Frames(kChaseFrames)
        .Console("/timer_timestepvalue 0")
        .Frames(2)
        .Shot("game");
    RunUi(steps, 800);
}

}  // namespace gamerun
