// The raiders' bat roost east of the quarry road in the running game: with the player's hauler
// within its attack distance the cloud launches a wave of its bats, which swoop at the hauler.
#include "Engine/CameraParams.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Bat.h"
#include "GameLogic/Objects/Monsters/BatCloud.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"
#include "SideView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gamerun {

namespace {

std::vector<ai::Bat*> ActiveBats(const ai::BatCloud& cloud)
{
    std::vector<ai::Bat*> bats;
    for (ai::ObjId id : cloud.GetBatIds())
        if (auto* bat = dynamic_cast<ai::Bat*>(ai::theObjects->GetEntityByObjId(id)); bat && bat->IsActive())
            bats.push_back(bat);
    return bats;
}

// The camera beside the line from the farthest bat to the hauler.
constexpr SideView kWaveView{-1.3f, 0.35f, 2.2f, 20.0f};
// Far enough above the bats to take them out of the camera's view.
constexpr float kOutOfView = 500.0f;
// The points of two bats in the 320 x 240 picture lie at least this far apart, and at least this
// many pixels near each point change when the bat goes.
constexpr float kApartPixels = 12.0f;
constexpr int kBatPixels = 6;
constexpr int kNearPixels = 6;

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
    const int frames = StepWhile([&] { return ActiveBats(*cloud).size() < 3; }, 200);
    EXPECT_LT(frames, 200) << "a wave of three bats";

    // The bats fly one behind the other along the line from the roost to the hauler: the camera
    // looks at the wave and the hauler from beside that line and above it, where the bats show
    // apart. The clock stops, so that the bats hold still for the two pictures.
    Console("/timer_timestepvalue 0");
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    CameraParams& camera = game().GetCamera();
    const std::vector<ai::Bat*> bats = ActiveBats(*cloud);
    ASSERT_EQ(bats.size(), 3u) << "the bats fly at the hauler";
    const CVector target = hauler->GetPosition();
    const ai::Bat* last = *std::max_element(bats.begin(), bats.end(), [&](const ai::Bat* a, const ai::Bat* b) {
        return (a->GetPosition() - target).LengthSq() < (b->GetPosition() - target).LengthSq();
    });
    LookFromBeside(camera, target, last->GetPosition(), kWaveView);
    Step();
    const Picture wave = Shot("bat_wave", false);
    std::vector<CVector> shown;
    for (const ai::Bat* bat : bats)
        shown.push_back(PicturePoint(wave, game().WorldToScreen(bat->GetPosition() - camera.WorldOrigin)));

    // The same frame without the bats: what differs around each one's point is that bat.
    for (ai::Bat* bat : bats)
        bat->SetPosition(bat->GetPosition() + CVector(0.0f, kOutOfView, 0.0f));
    Step();
    const Picture empty = Shot("bat_wave_gone", false);
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "bat " << i << " at " << shown[i].x << " " << shown[i].y);
        EXPECT_TRUE(IsInPicture(wave, shown[i], 0.0f)) << "in the picture";
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(std::hypot(shown[i].x - shown[j].x, shown[i].y - shown[j].y), kApartPixels)
                << "apart from bat " << j;
        EXPECT_GE(ChangedPixelsAround(wave, empty, shown[i], kNearPixels), kBatPixels) << "drawn";
    }
}

}  // namespace gamerun
