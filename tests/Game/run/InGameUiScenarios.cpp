// The menus of a running game, driven as a player drives them: the escape menu over the paused
// valley, the play screen from its "Load game" and back, and the way out to the main menu after
// its question; the death menu after the player's truck is wrecked, and the level restarted.
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Vehicle.h"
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

TEST_F(GameRun, UiDeathMenuRestart)
{
    StartTesterOnWithUi("demo", {.variables = {kStoppedClock}});
    UiSteps steps;
    steps.Do("wreck the player's truck",
              [&] {
                  ai::Vehicle* vehicle = PlayerVehicle();
                  ASSERT_NE(vehicle, nullptr);
                  ai::DamageInfo damage;
                  damage.damage = float(vehicle->GetIntHealth()) * 2.0f + 100.0f;
                  damage.partName = "CABIN";
                  vehicle->TakeDamage(damage);
              })
        .Script("ShowDeathMenu()")
        .WaitOpen(IW_DEATH_MENU, 20)
        .Key(SDL_SCANCODE_ESCAPE)
        .Frames(2)
        .Check("Escape does nothing", [&] { return TopModalId() == IW_DEATH_MENU; })
        .Click({IW_DEATH_MENU, "restart"})
        .WaitUntil("the valley loads again and waits for a key", [&] { return IsLoadingScreenWaiting(); }, 300)
        .Key(SDL_SCANCODE_SPACE)
        .WaitUntil("play resumes",
                   [&] {
                       return game().GetGameMode() == CTessark3d::kGameModeGame && !game().IsPaused() &&
                              !IsOpen(IW_DEATH_MENU) && GetCurrentLevelName() == "demo" && PlayerVehicle();
                   },
                   50);
    RunUi(steps, 600);
    EXPECT_EQ(CountInLog("-- Loading Level: data\\maps\\demo.ssl --"), 2);
}

}  // namespace gamerun
