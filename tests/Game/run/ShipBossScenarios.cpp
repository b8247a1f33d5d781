// The ship boss on the arena: woken and set driving around the arena's loop ahead of the
// player's hauler, its basket goes through a half turn while the hauler hits its cabin, one
// counted hit a turn; the third kills it. Its places and phases are printed with their times.
#include "Core/AIParam.h"
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/Boss05.h"
#include "GameRun.h"

#include <cstdio>

namespace gamerun {

namespace {

constexpr int kShipBossSide = 1001;
constexpr int kShipBossPathName = 89;
constexpr float kShipFrameTime = 0.04f;
constexpr int kShipTurns = 3;
constexpr int kShipTurnFrames = 60;

}  // namespace

TEST_F(GameRun, TheShipBossDrivesTheArenasLoopAndFallsToThreeCabinHits)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOn("arena"));
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    hauler->SetGodMode(true);
    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("shipBoss");
    auto* boss = dynamic_cast<ai::Boss05*>(ai::theObjects->GetEntityByObjId(
        ai::theObjects->CreateNewObject(prototype, "ShipBoss", ai::INVALID_ID, kShipBossSide)));
    ASSERT_NE(boss, nullptr);
    boss->SetBelong(kShipBossSide);
    tkx::AIParam path;
    path.SetString("toxo_loop");
    boss->SetPropertyById(kShipBossPathName, path);
    // Close ahead of the hauler, so that its first run-up starts at once.
    boss->SetPosition(hauler->GetPosition() + CVector(0.0f, 0.0f, 8.0f));
    boss->Build();
    boss->AddToUpdateList();
    ASSERT_EQ(boss->GetBasePoints().size(), 4u);

    boss->ActivateBoss();
    boss->StartMoving();
    ASSERT_TRUE(boss->IsMovingAlongPath());
    const CVector start = boss->GetPosition();
    int frame = 0;
    for (int turn = 0; turn < kShipTurns; ++turn) {
        StepFrames(kShipTurnFrames);
        frame += kShipTurnFrames;
        boss->RotateBasket();
        std::printf("%6.2f s  ship boss at %.1f %.1f, %.1f m/s, phase %d, basket %.2f\n",
                    double(float(frame) * kShipFrameTime), double(boss->GetPosition().x),
                    double(boss->GetPosition().z), double(boss->GetCurSpeed()), boss->GetLiveStatus(),
                    double(boss->GetCurBasketAngle()));
        ASSERT_EQ(boss->GetLiveStatus(), ai::BOSS05_ROTATING_BASKET);
        if (turn == 1) {
            // A still camera beside the boss, halfway through the basket's turn.
            StepFrames(kShipTurnFrames / 2 - 2);
            frame += kShipTurnFrames / 2 - 2;
            game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
            CameraParams& camera = game().GetCamera();
            camera.WorldOrigin = boss->GetPosition() + CVector(-9.0f, 5.0f, -6.0f);
            EulerFromDirection(camera.WorldOrigin, boss->GetPosition(), camera.RotYaw, camera.RotPitch, camera.RotRoll);
            StepFrames(2);
            frame += 2;
            Shot("ship_boss_turning", false);
        }
        for (int hit = 0; hit < 2; ++hit) {
            ai::DamageInfo damage;
            damage.source = hauler->GetId();
            damage.damage = 1.0f;
            damage.partName = "CABIN";
            boss->TakeDamage(damage);
        }
        EXPECT_EQ(boss->GetHitPointsLeft(), kShipTurns - 1 - turn);
    }
    EXPECT_GT((boss->GetPosition() - start).Length(), 10.0f) << "driven along the loop";
    // The boss dies at the update after the last counted hit, and may be gone by the next.
    const ai::ObjId bossId = boss->GetId();
    StepFrames(2);
    auto* left = dynamic_cast<ai::Boss05*>(ai::theObjects->GetEntityByObjId(bossId));
    const bool dead = !left || left->IsDead();
    EXPECT_TRUE(dead);
    std::printf("%6.2f s  ship boss dead: %d\n", double(float(frame + 2) * kShipFrameTime), int(dead));
}

}  // namespace gamerun
