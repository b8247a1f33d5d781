// The in-game overlays in the running game. On the demo level the HUD shows the gun and gadget
// panel (the hauler's machine gun in the aux slot) and the GPS with its gauge and the quest-place
// mark; an enemy hauler placed ahead of the player falls into the info cone and gets its outline
// and its health bar, which stays a while once the mouse leaves it and fades out; a level script's navigation point turns the arrow; a quad damage shows its
// icon; a picked-up bonus takes the arrow's place and fades out. A boss made by a script gets the
// big bar, which follows its health and goes with it.
#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/ProgressBarWnd.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiWindows_kq/BossHp.h"
#include "Game/UiWindows_kq/GGSlot.h"
#include "Game/UiWindows_kq/GPS.h"
#include "Game/UiWindows_kq/HUD.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/SpawnManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"
#include "UiScenario.h"
#include "support/MouseEvents.h"

#include <SDL_events.h>
#include <SDL_video.h>

#include <cmath>
#include <string>

namespace gamerun {

namespace {

// An enemy hauler of the raiders 22 units ahead of the player's and 5 to the side, named as given.
std::string PlaceAheadScript(const char* name)
{
    return std::string("local objects = GET_GLOBAL_OBJECT('g_ObjContainer') "
                       "local hauler = GET_GLOBAL_OBJECT('g_Player'):GetVehicle() "
                       "local p = hauler:GetPosition() local d = hauler:GetDirection() "
                       "local id = objects:CreateNewObject(objects:GetPrototypeId('dustHauler'), '") +
           name +
           "', -1, 1001) "
           "objects:GetEntityByObjId(id):SetGamePositionOnGround(CVector(p.x + d.x * 22 + d.z * 5, p.y, p.z + d.z * 22 - d.x * 5))";
}

ai::Vehicle* NamedVehicle(const char* name)
{
    return ai::theObjects ? dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjName(name)) : nullptr;
}

int IdOf(const ai::Obj* object) { return object ? int(object->GetId()) : -1; }

void MoveMouse(ScenarioGame& game, int x, int y)
{
    const uint32_t window = SDL_GetWindowID(static_cast<SDL_Window*>(game.GetWindowHandle()));
    testsupport::PushMouseEvent(window, SDL_MOUSEMOTION, x, y, 0);
}

// The mouse over the vehicle's cabin, where the info cone looks.
void PointAt(ScenarioGame& game, const ai::Vehicle& vehicle)
{
    const CVector cursor =
        game.WorldToScreen(vehicle.GetPosition() + CVector(0.0f, 1.0f, 0.0f) - game.GetCamera().WorldOrigin);
    MoveMouse(game, int(cursor.x), int(cursor.y));
}

}  // namespace

TEST_F(GameRun, UiHudInPlay)
{
    StartTesterOnWithUi("demo");
    // Without the level's quest target the GPS has no point to show.
    ASSERT_EQ(tkx::g_Kernel->GetScriptServer()->Execute("LevelNavpointPos = nil", "hud_scenario"), 0);
    // The clock runs at its fixed step: the bar fades and the bonus goes in game time.
    StepFrames(kChaseFrames);
    auto* hud = dynamic_cast<HUD*>(UiWindow(IW_HUD));
    auto* gps = dynamic_cast<GPS*>(UiWindow(GPS::kWindowId));
    ASSERT_TRUE(hud && gps);
    ASSERT_TRUE(hud->HasStateFlag(Wnd::kStateValid)) << "the HUD holds its controls and the fading lists";
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    const int quad = ai::GetPrototypeManager()->FindPrototypeId("pickup_quad");
    float angleRight = 0;
    UiSteps steps;
    steps.WaitOpen(IW_HUD, 20)
        .Check("the GPS shows the quest place", [&] { return !gps->IsArrowVisible() && !gps->IsBonusShown(); })
        .Check("the gauge at the hauler's health",
               [&] { return gps->GetHealthWidth() > 0 && gps->GetMaxHealthWidth() >= gps->GetHealthWidth(); })
        .Frames(kShotFrames)
        .Shot("hud")
        .Script(PlaceAheadScript("HudEnemy"))
        .Frames(10)
        .WaitUntil("the enemy in the info cone under the mouse",
                   [&] {
                       const ai::Vehicle* enemy = NamedVehicle("HudEnemy");
                       if (enemy)
                           PointAt(game(), *enemy);
                       return enemy && hud->GetTargetId() == IdOf(enemy);
                   },
                   100)
        .Check("outlined as an enemy", [&] { return hud->GetTargetRelation() == 1; })
        .Frames(2)
        .Check("its bar over it at its health",
               [&] {
                   const ai::Vehicle* enemy = NamedVehicle("HudEnemy");
                   const ProgressBarWnd* bar = hud->GetEnemyBar();
                   return bar->GetParent() == hud && bar->GetWndColor() == 0xFFFFFFFFu &&
                          bar->GetMax() == enemy->GetHealthValue().GetMax() &&
                          bar->GetPos() == enemy->GetHealthValue().GetValue();
               })
        .Picture("enemy")
        .Do("the mouse to the ground beside the hauler", [&] { MoveMouse(game(), 150, 650); })
        .WaitUntil("the target lost", [&] { return hud->GetTargetId() == -1; }, 40)
        .Check("its bar stays", [&] { return hud->GetEnemyBar()->GetParent() == hud; })
        .WaitUntil("and fades", [&] { return (hud->GetEnemyBar()->GetWndColor() >> 24) < 255; }, 60)
        .WaitUntil("then goes", [&] { return !hud->GetEnemyBar()->GetParent() && hud->GetShownTargetId() == -1; }, 30)
        .Script("function GetNavpointPos() local hauler = GET_GLOBAL_OBJECT('g_Player'):GetVehicle() "
                "local p = hauler:GetPosition() "
                "local d = hauler:GetDirection() return CVector(p.x + d.z * 40, p.y, p.z - d.x * 40) end")
        .WaitUntil("the arrow shows", [&] { return gps->IsArrowVisible(); }, 10)
        .Check("turned a quarter", [&] {
            angleRight = gps->GetArrowAngle();
            return std::abs(std::abs(angleRight) - 1.5708f) < 0.2f;
        })
        .Frames(5)
        .Shot("arrow")
        .Do("a quad damage", [&] { hauler->SetQuodDamage(2.0f, ai::g_GlobalProperties.m_quodDamageTime); })
        .WaitUntil("its icon", [&] { return hud->GetQuadDamageIcon()->GetParent() == hud; }, 10)
        .Picture("quad")
        .Do("a bonus picked up", [&] { tkx::APP0->PostEvent(ai::AE_PICKUP_TAKEN, quad); })
        .WaitUntil("its icon in the arrow's place", [&] { return gps->IsBonusShown() && !gps->IsArrowVisible(); }, 10)
        .Picture("bonus")
        .WaitUntil("fading after its time", [&] { return gps->GetBonusAlpha() < 255; }, 60)
        .WaitUntil("gone, the arrow back", [&] { return !gps->IsBonusShown() && gps->IsArrowVisible(); }, 40);
    RunUi(steps, 400);
}

TEST_F(GameRun, UiBossBar)
{
    StartTesterOnWithUi("demo");
    StepFrames(kChaseFrames);
    auto* bar = dynamic_cast<BossHp*>(UiWindow(BossHp::kWindowId));
    ASSERT_NE(bar, nullptr);
    Wnd* hud = UiWindow(IW_HUD);
    ai::Vehicle* boss = nullptr;
    UiSteps steps;
    steps.WaitOpen(IW_HUD, 20)
        .Check("no bar before the fight", [&] { return !bar->GetParent(); })
        .Script("local objects = GET_GLOBAL_OBJECT('g_ObjContainer') "
                "local p = GET_GLOBAL_OBJECT('g_Player'):GetVehicle():GetPosition() "
                "local id = objects:CreateNewObject(objects:GetPrototypeId('bossBull'), 'HudBoss', -1, 1001) "
                "objects:GetEntityByObjId(id):SetGamePositionOnGround(CVector(p.x + 12, p.y, p.z + 30)) "
                "BossHp:Setup(id) BossHp:Show() BossHp:Show()")
        .Do("find the boss", [&] { boss = NamedVehicle("HudBoss"); })
        .Check("the bar under the HUD for the boss", [&] {
            return boss && bar->GetParent() == hud && bar->GetBossId() == IdOf(boss);
        })
        .Frames(2)
        .Check("full", [&] { return bar->GetMaxHealth() > 0 && bar->GetHealth() == bar->GetMaxHealth(); })
        .Frames(kShotFrames)
        .Shot("full")
        .Do("half the boss's health", [&] {
            ai::RatedValue& health = boss->GetHealthValue();
            health.Value().Set(health.GetMax() / 2);
        })
        .Frames(2)
        .Check("the middle half of the bar", [&] {
            const UiRect full = BossHp::kWindowId == bar->GetRegistryId() ? bar->BarRectForHealth() : UiRect();
            return std::abs(bar->GetHealth() * 2 - bar->GetMaxHealth()) <= 1 &&
                   std::abs(full.width * 2 - 568) <= 2 && std::abs(full.x - (16 + 568 / 4.0f)) <= 1;
        })
        .Frames(5)
        .Picture("half")
        .Script("GET_GLOBAL_OBJECT('g_ObjContainer'):GetEntityByObjName('HudBoss'):Remove()")
        .Frames(2)
        .Check("the bar goes with the boss", [&] { return !bar->GetParent() && bar->GetBossId() == -1; });
    RunUi(steps, 200);
}

}  // namespace gamerun
