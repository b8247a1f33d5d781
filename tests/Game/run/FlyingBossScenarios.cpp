// The drone tower of the boss arena: woken by its script method, it launches drones onto the
// loops about it; a hit through both pylons of a station brings that station down and breaks off
// the fin bound to it, and the third station's fall kills the tower and its drones. The state
// changes are printed with their times. The drone carrier of the arena: woken, it flies to the
// arena's drone place, opens its cab and drops a raider; with its cab shot off it flies its wings
// loop.
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Boss03.h"
#include "GameLogic/Objects/Monsters/Boss04.h"
#include "GameLogic/Objects/Monsters/Boss04Drone.h"
#include "GameLogic/Objects/Monsters/Boss04Station.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

#include <cstdio>

namespace gamerun {

namespace {

constexpr float kTowerFrameTime = 0.04f;

// A hit straight through the pylon on the side (-1 left, 1 right) of the station's model.
ai::DamageInfo PylonHit(const ai::Boss04Station& station, float side)
{
    ai::DamageInfo damage;
    damage.partName = CStr("MAIN");
    damage.damage = 1000.0f;
    damage.damageType = ai::DT_PIERCING;
    const Quaternion turn = station.GetRotation();
    damage.hitPoint = station.GetPosition() + turn.Rotate(CVector(side, 2.3f, 8.0f));
    damage.direction = damage.secondDirection = turn.Rotate(CVector(0.0f, 0.0f, -1.0f));
    return damage;
}

void PrintState(int frame, const ai::Boss04& boss, const char* what)
{
    std::printf("%6.2f s  drone tower %s: state %d, %zu stations, %zu drones\n",
                double(float(frame) * kTowerFrameTime), what, boss.GetBossState(), boss.GetStations().size(),
                boss.GetDrones().size());
}

void PrintCarrier(int frame, const ai::Boss03& boss, const char* what)
{
    const CVector at = boss.GetPosition();
    std::printf("%6.2f s  drone carrier %s: phase %d, drone step %d, %d drones, at %.1f %.1f %.1f\n",
                double(float(frame) * kTowerFrameTime), what, boss.GetLiveStatus(), boss.GetDroneSpawningStatus(),
                boss.GetDroneTeam() ? boss.GetDroneTeam()->GetNumVehicles() : -1, double(at.x), double(at.y),
                double(at.z));
}

}  // namespace

TEST_F(GameRun, TheArenasDroneTowerLaunchesDronesAndFallsWithItsThirdStation)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOn("arena"));
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    hauler->SetGodMode(true);
    auto* boss = dynamic_cast<ai::Boss04*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->GetObjIdByName("ArenaBoss04")));
    ASSERT_NE(boss, nullptr) << "the arena's live world places the drone tower";
    ASSERT_EQ(boss->GetStations().size(), 3u) << "a tower read from the level makes its stations";
    ASSERT_EQ(boss->GetPathNamesForDrones().size(), 2u);

    // The hauler south of the tower, looking at it and its first station.
    hauler->SetGamePositionOnGround(boss->GetPosition() + CVector(0.0f, 0.0f, -34.0f));
    StepFrames(kChaseFrames);
    int frame = kChaseFrames;
    PrintState(frame, *boss, "dormant");

    boss->NextState();
    PrintState(frame, *boss, "woken");
    ASSERT_EQ(boss->GetBossState(), ai::BOSS04_FIGHTING);
    frame += StepWhile([&] { return boss->GetDrones().empty(); }, 200);
    ASSERT_EQ(boss->GetDrones().size(), 1u) << "the first drone comes after TimeBetweenDrones";
    PrintState(frame, *boss, "launched a drone");
    ai::Boss04Drone* drone = boss->GetDrones()[0];
    ASSERT_NE(drone->GetCurrentFlyPath(), nullptr) << "on one of the arena's loops: " << drone->GetFlyPathName().c_str();
    const CVector launched = drone->GetPosition();
    StepFrames(40);
    frame += 40;
    EXPECT_GT((drone->GetPosition() - launched).Length(), 3.0f) << "the drone flies its loop";
    std::printf("%6.2f s  drone on %s at %.1f %.1f %.1f\n", double(float(frame) * kTowerFrameTime),
                drone->GetFlyPathName().c_str(), double(drone->GetPosition().x), double(drone->GetPosition().y),
                double(drone->GetPosition().z));
    Shot("boss04_stations", false);
    const ai::ObjId droneId = drone->GetId();

    const tkx::Vector<ai::Boss04Station*> stations = boss->GetStations();
    const char* const fins[] = {"FIN1", "FIN2", "FIN3"};
    for (size_t k = 0; k < stations.size(); ++k) {
        SCOPED_TRACE(k);
        stations[k]->TakeDamage(PylonHit(*stations[k], -1.0f));
        stations[k]->TakeDamage(PylonHit(*stations[k], 1.0f));
        StepFrames(3);
        frame += 3;
        EXPECT_TRUE(stations[k]->IsDestroyed()) << "both pylons broken";
        EXPECT_EQ(boss->FindPart(CStr(fins[k])), nullptr) << "its fin broken off";
        PrintState(frame, *boss, "lost a station");
    }
    EXPECT_EQ(boss->GetBossState(), ai::BOSS04_DEAD);
    StepFrames(3);
    for (ai::Boss04Station* station : stations)
        EXPECT_TRUE(station->IsAlive()) << "the stations stay in the world";
    const ai::Obj* left = ai::theObjects->GetEntityByObjId(droneId);
    EXPECT_TRUE(!left || !left->IsAlive()) << "the tower's drones died with it";
}

TEST_F(GameRun, TheArenasDroneCarrierDropsARaiderAndLosingItsCabFliesItsWingsLoop)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOn("arena"));
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    hauler->SetGodMode(true);
    auto* boss = dynamic_cast<ai::Boss03*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->GetObjIdByName("ArenaBoss03")));
    ASSERT_NE(boss, nullptr) << "the arena's live world places the drone carrier";
    ASSERT_NE(boss->GetDroneTeam(), nullptr);
    const CVector start = boss->GetPosition();
    ASSERT_EQ(boss->GetDronePlaces().size(), 1u) << "the arena's drone place";
    ASSERT_EQ(boss->GetShootPlaces().size(), 2u) << "the arena's firing places";
    // The hauler south of the carrier's low drone place, the carrier in its view.
    const CVector dronePlace = boss->GetDronePlaces()[0];
    hauler->SetGamePositionOnGround(dronePlace + CVector(0.0f, 0.0f, -40.0f));
    StepFrames(kChaseFrames);
    int frame = kChaseFrames;
    PrintCarrier(frame, *boss, "dormant");
    EXPECT_NEAR((boss->GetPosition() - start).Length(), 0.0f, 0.01f) << "dormant, it stays put";

    boss->NoticePlayer();
    frame += StepWhile([&] { return boss->GetDroneSpawningStatus() != ai::DRONE_PLACING_NOW; }, 900);
    ASSERT_EQ(boss->GetDroneSpawningStatus(), ai::DRONE_PLACING_NOW);
    PrintCarrier(frame, *boss, "dropping a drone");
    EXPECT_LT((boss->GetPosition() - dronePlace).Length(), 0.5f);
    EXPECT_EQ(boss->GetDroneTeam()->GetNumVehicles(), 1);
    StepFrames(10);
    frame += 10;
    // From beside the hauler, looking up at the carrier over its drone place.
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    CameraParams& camera = game().GetCamera();
    camera.WorldOrigin = hauler->GetPosition() + CVector(3.0f, 3.0f, 10.0f);
    EulerFromDirection(camera.WorldOrigin, boss->GetPosition(), camera.RotYaw, camera.RotPitch, camera.RotRoll);
    StepFrames(1);
    frame += 1;
    Shot("boss03_drone_place", true);

    ai::DamageInfo hit;
    hit.partName = ai::BOSS03_CAB04;
    hit.damage = 100000.0f;
    hit.damageType = ai::DT_PIERCING;
    boss->TakeDamage(hit);
    StepFrames(3);
    frame += 3;
    EXPECT_EQ(boss->GetLiveStatus(), ai::LIVE_FIGHTING_WITH_WINGS);
    PrintCarrier(frame, *boss, "lost its cab");
    const CVector before = boss->GetPosition();
    StepFrames(8);
    frame += 8;
    Shot("boss03_wings", false);
    StepFrames(42);
    frame += 42;
    PrintCarrier(frame, *boss, "on its wings");
    EXPECT_GT((boss->GetPosition() - before).Length(), 3.0f) << "it flies its wings loop";
}

}  // namespace gamerun
