// The menus of a running game, driven as a player drives them: the escape menu over the paused
// valley, the play screen from its "Load game" and back, and the way out to the main menu after
// its question.
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "GameRun.h"
#include "UiScenario.h"

#include <SDL.h>

namespace gamerun {

TEST_F(GameRun, UiEscapeMenu)
{
    StartTesterOnWithUi("demo", {.variables = {kStoppedClock}});
    StepFramesInTime(kChaseFrames);
    UiSteps steps;
    steps.Key(SDL_SCANCODE_ESCAPE)
        .WaitOpen(IW_ESC_MENU, 20)
        .Check("over the paused game", [&] { return game().IsPaused() && TopModalId() == IW_ESC_MENU; })
        .Frames(kShotFrames)
        .Shot("menu")
        .Click({IW_ESC_MENU, "load"})
        .WaitOpen(IW_PLAY_SCREEN, 20)
        .Check("the menu gave way", [&] { return !IsOpen(IW_ESC_MENU); })
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitOpen(IW_ESC_MENU, 20)
        .Check("the play screen closed", [&] { return !IsOpen(IW_PLAY_SCREEN); })
        .Click({IW_ESC_MENU, "exit"})
        .WaitUntil("the question", [&] { return TopModalId() != IW_ESC_MENU && TopModalId() != -1; }, 20)
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitUntil("no leaves the menu open", [&] { return TopModalId() == IW_ESC_MENU; }, 20)
        .Check("still in the game", [&] { return game().GetGameMode() == CTessark3d::kGameModeGame; })
        .Click({IW_ESC_MENU, "exit"})
        .WaitUntil("asked again", [&] { return TopModalId() != IW_ESC_MENU && TopModalId() != -1; }, 20)
        .Key(SDL_SCANCODE_RETURN)
        .WaitUntil("the main menu's level waits for a key", [&] { return IsLoadingScreenWaiting(); }, 300)
        .Key(SDL_SCANCODE_SPACE)
        .WaitOpen(IW_MAIN_MENU, 50)
        .Check("in the main menu",
               [&] { return game().GetGameMode() == CTessark3d::kGameModeMainMenu && !IsOpen(IW_ESC_MENU); });
    RunUi(steps, 800);
}

}  // namespace gamerun
