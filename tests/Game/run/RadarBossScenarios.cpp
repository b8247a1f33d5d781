// The radar boss on the arena against the player's hauler: raiders rise over its two throw
// locations and are thrown at the hauler; then mind shifting swaps the player's controls while
// the body's radar takes one hit a frame, poisoning gives them back, and the radar's last point
// ends the fight with the controls normal. The phases are printed with their times.
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/Boss06.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace gamerun {

namespace {

constexpr int kRadarBossSide = 1001;
constexpr float kRadarFrameTime = 0.04f;
constexpr int kThrowFrames = 300;
constexpr int kFightFrames = 600;

ai::Obj* MakeRadarPiece(const char* prototype, const char* name)
{
    const int id = ai::GetPrototypeManager()->FindPrototypeId(prototype);
    return ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, name, ai::INVALID_ID, kRadarBossSide));
}

void PlaceRadarPiece(ai::Obj* obj, const CVector& at)
{
    if (auto* placed = dynamic_cast<ai::PhysicObj*>(obj))
        placed->SetPosition(at);
}

}  // namespace

TEST_F(GameRun, TheRadarBossThrowsRaidersThenShiftsMindsUntilItsRadarFalls)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOn("arena"));
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    hauler->SetGodMode(true);
    PlaceRadarPiece(MakeRadarPiece("location", "RadarThrowWest"), CVector(470.0f, 0.0f, 140.0f));
    PlaceRadarPiece(MakeRadarPiece("location", "RadarThrowEast"), CVector(554.0f, 0.0f, 140.0f));
    auto* boss = dynamic_cast<ai::Boss06*>(MakeRadarPiece("radarBoss", "RadarBoss"));
    ASSERT_NE(boss, nullptr);
    boss->Build();
    boss->AddToUpdateList();
    ASSERT_EQ(boss->GetThrowLocationIds().size(), 2u);

    boss->StartThrowing();
    // Each raider as it leaves its location; one that reaches the hauler is destroyed.
    std::vector<ai::ObjId> thrown;
    int frame = 0;
    while (frame < kThrowFrames && thrown.size() < 2) {
        StepFrames(1);
        ++frame;
        for (ai::ObjId id : boss->GetThrownVehicles()) {
            if (std::find(thrown.begin(), thrown.end(), id) != thrown.end())
                continue;
            thrown.push_back(id);
            const auto* raider = dynamic_cast<ai::PhysicObj*>(ai::theObjects->GetEntityByObjId(id));
            ASSERT_NE(raider, nullptr);
            const CVector toHauler = hauler->GetPosition() - raider->GetPosition();
            const CVector velocity = raider->GetLinearVelocity();
            std::printf("%6.2f s  thrown %s from %.1f %.1f %.1f at %.1f %.1f %.1f\n",
                        double(float(frame) * kRadarFrameTime), raider->GetPrototypeInfo()->GetName().c_str(),
                        double(raider->GetPosition().x), double(raider->GetPosition().y),
                        double(raider->GetPosition().z), double(velocity.x), double(velocity.y), double(velocity.z));
            EXPECT_GT(velocity.x * toHauler.x + velocity.z * toHauler.z, 0.0f) << "towards the hauler";
            if (thrown.size() == 1) {
                // A still camera south of the throw, looking up at the raider as it leaves.
                game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
                CameraParams& camera = game().GetCamera();
                camera.WorldOrigin = raider->GetPosition() + CVector(-6.0f, -10.0f, -30.0f);
                EulerFromDirection(camera.WorldOrigin, raider->GetPosition(), camera.RotYaw, camera.RotPitch,
                                   camera.RotRoll);
                StepFrames(2);
                frame += 2;
                Shot("radar_boss_throw", false);
            }
        }
    }
    ASSERT_EQ(thrown.size(), 2u) << "two raiders thrown in " << frame << " frames";

    ai::Obj* body = MakeRadarPiece("radarBossBody", "RadarBossBody");
    ASSERT_NE(body, nullptr);
    PlaceRadarPiece(body, CVector(512.0f, 0.0f, 150.0f));
    boss->StartMindShifting(body);
    ASSERT_EQ(boss->GetPhase(), ai::BOSS06_MIND_SHIFTING);
    EXPECT_TRUE(game().AreControlsSwapped());
    EXPECT_TRUE(boss->GetThrownVehicles().empty()) << "the thrown raiders are destroyed";
    std::vector<int> phases{boss->GetPhase()};
    std::vector<float> radarAtPhaseEnds;
    bool swappedWhilePoisoning = false;
    frame = 0;
    while (frame < kFightFrames && ai::theObjects->GetEntityByObjName("RadarBoss")) {
        ai::DamageInfo hit;
        hit.source = hauler->GetId();
        hit.partName = "RADAR";
        body->TakeDamage(hit);
        StepFrames(1);
        ++frame;
        const ai::Obj* still = ai::theObjects->GetEntityByObjName("RadarBoss");
        const int phase = still ? boss->GetPhase() : ai::BOSS06_DEFEATED;
        if (phase == ai::BOSS06_POISONING && game().AreControlsSwapped())
            swappedWhilePoisoning = true;
        if (phases.back() == ai::BOSS06_MIND_SHIFTING && phase == ai::BOSS06_POISONING)
            radarAtPhaseEnds.push_back(boss->GetHealthForBar());
        if (phase != phases.back()) {
            std::printf("%6.2f s  radar boss phase %d, radar %.0f\n", double(float(frame) * kRadarFrameTime), phase,
                        double(still ? boss->GetHealthForBar() : 0.0f));
            phases.push_back(phase);
        }
    }
    EXPECT_EQ(ai::theObjects->GetEntityByObjName("RadarBoss"), nullptr) << "removed with its body";
    // Each hit counts in the boss's frame it lands before: the radar of 10 leaves mind shifting
    // at 7, 4 and 1 and falls at 0.
    EXPECT_EQ(phases, (std::vector<int> {2, 3, 2, 3, 2, 3, 2, 4}));
    EXPECT_EQ(radarAtPhaseEnds, (std::vector<float> {7.0f, 4.0f, 1.0f}));
    EXPECT_FALSE(swappedWhilePoisoning);
    EXPECT_FALSE(game().AreControlsSwapped());
}

}  // namespace gamerun
