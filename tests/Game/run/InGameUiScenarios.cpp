// The menus of a running game, driven as a player drives them: the escape menu over the paused
// valley, the play screen from its "Load game" and back, and the way out to the main menu after
// its question; the death menu after the player's truck is wrecked, and the level restarted; the
// overlays a level script drives: the countdown, the quest counter and the money, and the key
// tips the help key opens and closes.
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "Game/UiWindows_kq/QuestCounter.h"
#include "Game/UiWindows_kq/ScoreWnd.h"
#include "Game/UiWindows_kq/TimerWnd.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"
#include "UiScenario.h"

#include <SDL_scancode.h>

namespace gamerun {

// The steps are lined up first and run by RunUi at the end, so each condition is a lambda that
// reads the game's state at its own step. The exit question is asked twice: Escape answers no and
// must leave both the menu and the level, Return answers yes and leads to the main menu.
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
    // The waits' own limits add up to 470 (six of 20, then 300 and 50), so a wait that stalls
    // reaches its own limit well before 800.
    RunUi(steps, 800);
}

// The level clock stands except where the console sets a step of 40, so the countdown moves only
// between those commands and the captions can be compared exactly.
TEST_F(GameRun, UiOverlaysOfALevelScript)
{
    StartTesterOnWithUi("demo", {.variables = {kStoppedClock}});
    StepFramesInTime(kChaseFrames);
    // Each lookup is repeated on every call, since the script that sets up the overlays runs only
    // as the first step; a pointer taken here would be too early. The steps use the results
    // without a null test, so these windows must exist by then.
    const auto timer = [&] { return dynamic_cast<TimerWnd*>(UiWindow(TimerWnd::kWindowId)); };
    const auto counter = [&] { return dynamic_cast<QuestCounter*>(UiWindow(QuestCounter::kWindowId)); };
    const auto score = [&] { return dynamic_cast<ScoreWnd*>(UiWindow(ScoreWnd::kWindowId)); };
    UiSteps steps;
    steps.Script("HudTimer:Start(5) QuestCounter:Setup(3) QuestCounter:IncValue(1) QuestCounter:Show()")
        .Do("give the player money",
            [&] {
                auto* player = dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
                // A failed ASSERT returns from this lambda only, which keeps the null player from
                // being used below.
                ASSERT_NE(player, nullptr);
                // Adding the difference makes the total 1234567 whatever the player started with:
                // with 500 in hand, 1234067 is added.
                player->AddMoney(1234567 - player->GetMoney(), true);
            })
        .Console("/timer_timestepvalue 40")
        .Frames(1)
        .Console("/timer_timestepvalue 0")
        .WaitUntil("the money shows", [&] { return std::string(score()->GetValueText().c_str()) == "@ff80ff80#$ 1 234 567"; },
                   10)
        .Check("the timer and the counter under the HUD",
               [&] {
                   // One step of 40 has passed since Start(5), so the caption has already dropped
                   // to 00:04. The counter was set up with 3 and raised by 1, so 1 is done and 2
                   // remain: only the last digit of each text is the number, the rest is a prefix.
                   return timer()->IsActive() && IsOpen(TimerWnd::kWindowId) && timer()->GetCaption() == "00:04" &&
                          IsOpen(QuestCounter::kWindowId) && counter()->GetDoneText() == "@ff80ff801" &&
                          counter()->GetRemainingText() == "@ffffd0402";
               })
        .Frames(2)
        .Shot("overlays")
        .Console("/timer_timestepvalue 40")
        .WaitUntil("the countdown runs out", [&] { return !timer()->IsActive(); }, 5 * kSecondOfFrames + 10)
        .Console("/timer_timestepvalue 0")
        .Check("and leaves the screen", [&] { return !IsOpen(TimerWnd::kWindowId); })
        .Key(SDL_SCANCODE_F1)
        .WaitOpen(IW_KEY_TIPS, 20)
        .Check("the keys of the commands",
               [&] {
                   // The row keys11 must name F1, the very key that opened this window and closes
                   // it below.
                   return Caption({IW_KEY_TIPS, "label0"}) == "Accelerate" &&
                          Caption({IW_KEY_TIPS, "keys11"}) == "F1";
               })
        .Frames(2)
        .Shot("keytips")
        .Key(SDL_SCANCODE_F1)
        .WaitClosed(IW_KEY_TIPS, 20);
    RunUi(steps, 400);
}

// The wreck and the menu are separate steps: the script call opens the death menu. Escape must
// leave it in place, so the restart button is what leads back to play.
TEST_F(GameRun, UiDeathMenuRestart)
{
    StartTesterOnWithUi("demo", UnseenUi({.variables = {kStoppedClock}}));
    UiSteps steps;
    steps.Do("wreck the player's truck",
              [&] {
                  ai::Vehicle* vehicle = PlayerVehicle();
                  ASSERT_NE(vehicle, nullptr);
                  ai::DamageInfo damage;
                  // Twice the health plus 100 exceeds whatever health the truck has: 300 gives
                  // 700, and even 0 still gives 100.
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
                       // The conditions must hold together, because some, such as the level name,
                       // can be true before the restart. PlayerVehicle() counts as true when it is
                       // not null, so a truck must be there again.
                       return game().GetGameMode() == CTessark3d::kGameModeGame && !game().IsPaused() &&
                              !IsOpen(IW_DEATH_MENU) && GetCurrentLevelName() == "demo" && PlayerVehicle();
                   },
                   50);
    RunUi(steps, 600);
    // One load comes from the start and one from the restart; a count of 1 would mean that play
    // resumed without loading the level again.
    EXPECT_EQ(CountInLog("-- Loading Level: data\\maps\\demo.ssl --"), 2);
}

}  // namespace gamerun
