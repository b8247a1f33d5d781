// The raiders' bat roost east of the quarry road in the running game: with the player's hauler
// within its attack distance the cloud launches a wave of its bats, which swoop at the hauler.
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Bat.h"
#include "GameLogic/Objects/Monsters/BatCloud.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

namespace gamerun {

namespace {

int ActiveBats(const ai::BatCloud& cloud)
{
    int active = 0;
    for (ai::ObjId id : cloud.GetBatIds())
        if (const auto* bat = dynamic_cast<const ai::Bat*>(ai::theObjects->GetEntityByObjId(id)))
            active += bat->IsActive() ? 1 : 0;
    return active;
}

// The mean position of the cloud's active bats.
CVector ActiveBatsCentre(const ai::BatCloud& cloud)
{
    CVector sum(0.0f, 0.0f, 0.0f);
    int active = 0;
    for (ai::ObjId id : cloud.GetBatIds())
        if (const auto* bat = dynamic_cast<const ai::Bat*>(ai::theObjects->GetEntityByObjId(id)))
            if (bat->IsActive()) {
                sum += bat->GetPosition();
                ++active;
            }
    return active > 0 ? sum * (1.0f / float(active)) : sum;
}

}  // namespace

TEST_F(GameRun, TheRoostsBatsComeInAWaveAtThePlayersHauler)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    auto* cloud = dynamic_cast<ai::BatCloud*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->GetObjIdByName("BatRoostCloud")));
    ASSERT_NE(cloud, nullptr) << "the live world places the roost's cloud";
    ASSERT_NE(cloud->GetEffectObjId(), ai::INVALID_ID) << "the cloud shows its effect";

    hauler->SetGamePositionOnGround(CVector(280.0f, 0.0f, 70.0f));
    const int frames = StepWhile([&] { return ActiveBats(*cloud) < 3; }, 200);
    EXPECT_LT(frames, 200) << "a wave of three bats";

    // Seen from behind the hauler, the bats on their way in towards it.
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    CameraParams& camera = game().GetCamera();
    const CVector target = ActiveBatsCentre(*cloud);
    CVector back = hauler->GetPosition() - target;
    back.y = 0.0f;
    back.Normalize();
    camera.WorldOrigin = hauler->GetPosition() + back * 10.0f + CVector(0.0f, 4.0f, 0.0f);
    EulerFromDirection(camera.WorldOrigin, target, camera.RotYaw, camera.RotPitch, camera.RotRoll);
    Step();
    Shot("bat_wave", false);
    EXPECT_GE(ActiveBats(*cloud), 1) << "the bats fly at the hauler";
}

}  // namespace gamerun
