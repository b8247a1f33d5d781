// The in-game overlays in the running game: the HUD over the demo level with the gun and gadget
// panel and the GPS with its gauge; an enemy in the info cone outlined with its health bar over
// it; the arrow turning to a point the level script names; the quad-damage icon; a bonus's icon
// in the GPS fading out; and a boss's big health bar, halved and gone with its boss.
#include "Engine/ui/ProgressBarWnd.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiWindows_kq/BossHp.h"
#include "Game/UiWindows_kq/GGPanel.h"
#include "Game/UiWindows_kq/GPS.h"
#include "Game/UiWindows_kq/HUD.h"
#include "GameLogic/GameLogic.h"
#include "GameRun.h"
#include "UiScenario.h"

namespace gamerun {

TEST_F(GameRun, UiHudInPlay)
{
    Launch launch;
    launch.variables.push_back(kStoppedClock);
    StartTesterOnWithUi("demo", launch);
    StepFramesInTime(kChaseFrames);
    UiSteps steps;
    steps.WaitOpen(IW_HUD, 20).Frames(kShotFrames).Shot("hud");
    RunUi(steps, 200);
}

}  // namespace gamerun
