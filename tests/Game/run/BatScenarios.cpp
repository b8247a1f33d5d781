// The raiders' bat roost east of the quarry road in the running game: with the player's hauler
// within its attack distance the cloud launches a wave of its bats, which swoop at the hauler.
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Bat.h"
#include "GameLogic/Objects/Monsters/BatCloud.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// The camera's direction from the middle between the hauler and the bat farthest from it: turned
// from their line by the first angle, raised by the second (radians); its distance: half theirs
// times the factor, no nearer than the least.
constexpr float kViewAside = -1.3f;
constexpr float kViewAbove = 0.35f;
constexpr float kViewPerReach = 2.2f;
constexpr float kNearestView = 20.0f;
// Far enough above the bats to take them out of the camera's view.
constexpr float kOutOfView = 500.0f;
// The points of two bats in the 320 x 240 picture lie at least this far apart, and at least this
// many pixels near each point change when the bat goes.
constexpr float kApartPixels = 12.0f;
constexpr int kBatPixels = 6;
constexpr int kNearPixels = 6;
constexpr int kChangedChannel = 30;

// A point of the screen (z: its distance ahead of the camera) in the picture's pixels.
CVector PicturePoint(const Picture& picture, const CVector& screen)
{
    return CVector(screen.x * float(picture.width) / float(CVAR(r_width).GetI()),
                   screen.y * float(picture.height) / float(CVAR(r_height).GetI()), screen.z);
}

// The pixels within kNearPixels of the point in which some channel differs by kChangedChannel.
int ChangedPixelsAround(const Picture& one, const Picture& other, const CVector& point)
{
    int changed = 0;
    for (int row = std::max(0, int(point.y) - kNearPixels); row <= std::min(one.height - 1, int(point.y) + kNearPixels); ++row)
        for (int column = std::max(0, int(point.x) - kNearPixels);
             column <= std::min(one.width - 1, int(point.x) + kNearPixels); ++column) {
            const size_t at = (size_t(row) * size_t(one.width) + size_t(column)) * 3;
            for (size_t channel = 0; channel < 3; ++channel)
                if (std::abs(int(one.rgb[at + channel]) - int(other.rgb[at + channel])) >= kChangedChannel) {
                    ++changed;
                    break;
                }
        }
    return changed;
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
    const CVector centre = (target + last->GetPosition()) * 0.5f;
    const float reach = (last->GetPosition() - centre).Length();
    CVector ahead = target - last->GetPosition();
    ahead.y = 0.0f;
    ahead.Normalize();
    const CVector side(ahead.z, 0.0f, -ahead.x);
    const CVector towardCamera = (ahead * std::cos(kViewAside) + side * std::sin(kViewAside)) * std::cos(kViewAbove) +
                                 CVector(0.0f, std::sin(kViewAbove), 0.0f);
    camera.WorldOrigin = centre + towardCamera * std::max(kNearestView, kViewPerReach * reach);
    EulerFromDirection(camera.WorldOrigin, centre, camera.RotYaw, camera.RotPitch, camera.RotRoll);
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
        EXPECT_TRUE(shown[i].z > 0.0f && shown[i].x >= 0.0f && shown[i].x < float(wave.width) && shown[i].y >= 0.0f &&
                    shown[i].y < float(wave.height))
            << "in the picture";
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(std::hypot(shown[i].x - shown[j].x, shown[i].y - shown[j].y), kApartPixels)
                << "apart from bat " << j;
        EXPECT_GE(ChangedPixelsAround(wave, empty, shown[i]), kBatPixels) << "drawn";
    }
}

}  // namespace gamerun
