// The pick-up test level in the running game: its own spawn manager puts out a turning dummy at
// each pick-up point on the first update, under a rotate manager of its own; the hauler, its
// health lowered, is put down on the health point and takes it; a saved game keeps the countdown
// and one period after the pick-up it is back.
#include "Game/view32_loadsave.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/SpawnManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

namespace gamerun {

namespace {

namespace fs = std::filesystem;

constexpr int kPeriodSeconds = 20;
constexpr const char* kPickupSave = R"(profiles\tester\saves\t1\maps)";

// The spawnee of the level's health point.
const ai::Spawnee* HealthSpawnee()
{
    auto* manager = dynamic_cast<ai::SpawnManager*>(ai::theObjects->GetEntityByObjName("LevelSpawnManager"));
    const ai::Obj* point = ai::theObjects->GetEntityByObjName("test_health_mp_rs");
    return manager && point ? manager->FindSpawneeByLocation(point) : nullptr;
}

}  // namespace

TEST_F(GameRun, ASinglePlayerLevelRunsItsOwnSpawnManager)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con", "-map", "pickups"},
                       .prepare = [](const fs::path& folder) { WriteTesterProfile(folder); }}));
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    auto* manager = dynamic_cast<ai::SpawnManager*>(ai::theObjects->GetEntityByObjName("LevelSpawnManager"));
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetSpawnees().size(), 3u);
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);

    // The clock stands: the first update with time makes the dummies.
    StepFramesInTime(1);
    ai::Obj* rotator = ai::theObjects->GetEntityByObjId(manager->GetRotateManagerId());
    ASSERT_NE(rotator, nullptr);
    for (const auto& spawnee : manager->GetSpawnees()) {
        ai::Obj* dummy = ai::theObjects->GetEntityByObjId(spawnee->spawneeId);
        ASSERT_NE(dummy, nullptr);
        EXPECT_EQ(dummy->GetParent(), rotator);
    }
    // Seen from the south, the hauler out of the way to the west.
    const CVector aside(110.0f, 0.5f, 100.0f);
    hauler->SetGamePositionOnGround(aside);
    CameraParams& camera = game().GetCamera();
    camera.WorldOrigin = CVector(150.0f, 5.0f, 104.0f);
    camera.RotYaw = 0.0f;
    camera.RotPitch = -0.1f;
    StepFrames(kShotFrames);
    Shot("pickups_turning", true);

    auto* point = dynamic_cast<ai::Location*>(ai::theObjects->GetEntityByObjName("test_health_mp_rs"));
    ASSERT_NE(point, nullptr);
    const ai::Spawnee* health = HealthSpawnee();
    ASSERT_NE(health, nullptr);
    ai::RatedValue& life = hauler->GetHealthValue();
    const float lowered = life.GetMax() * 0.25f;
    life.Value().Set(lowered);
    hauler->SetGamePositionOnGround(point->GetPosition());
    for (int frame = 0; frame < 2 * kSecondOfFrames && health->spawneeId != ai::INVALID_ID; ++frame)
        StepFramesInTime(1);
    EXPECT_EQ(health->spawneeId, ai::INVALID_ID) << "not taken within two seconds";
    EXPECT_GT(life.GetValue(), lowered);

    hauler->SetGamePositionOnGround(aside);
    // Five seconds on, a saved game keeps the countdown.
    StepFramesInTime(5 * kSecondOfFrames);
    const float countdown = health->timer.GetValue();
    ASSERT_TRUE(SaveGame(kPickupSave, game(), true));
    ASSERT_TRUE(LoadGame(game(), kPickupSave));
    health = HealthSpawnee();
    ASSERT_NE(health, nullptr);
    EXPECT_NEAR(health->timer.GetValue(), countdown, 1e-3f);
    EXPECT_EQ(health->spawneeId, ai::INVALID_ID);
    StepFramesInTime((kPeriodSeconds - 6) * kSecondOfFrames);
    EXPECT_EQ(health->spawneeId, ai::INVALID_ID) << "back before its period";
    StepFramesInTime(2 * kSecondOfFrames);
    EXPECT_NE(health->spawneeId, ai::INVALID_ID) << "not back one period after the pick-up";
    Finish();
}

}  // namespace gamerun
