// Scenery between the camera and the player's vehicle in the running game: on the demo level a
// pine behind the player's start stands between the chase camera and the hauler. The chase
// camera (mode 6) draws it see-through, so the hauler's warm colours show at the cabin's screen
// point; the still camera, left where the chase camera stood, draws it opaque, and the pine's
// green hides the hauler there.
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameRun.h"

#include <algorithm>

namespace gamerun {

namespace {

const CVector kCabinHeight(0.0f, 1.0f, 0.0f);

// Red over green at the point: the hauler's paint, not the pine's needles.
bool ShowsTheHauler(const Picture& picture, const CVector& point)
{
    const int column = std::clamp(int(point.x), 0, picture.width - 1);
    const int row = std::clamp(int(point.y), 0, picture.height - 1);
    const uint8_t* pixel = &picture.rgb[(size_t(row) * size_t(picture.width) + size_t(column)) * 3];
    return pixel[0] > pixel[1];
}

}  // namespace

TEST_F(GameRun, TheChaseCameraSeesThroughThePineBehindTheHaulerAndTheStillCameraDoesNot)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con"},
                       .prepare = WriteTesterProfile}));
    Step();
    Console("/map demo");
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    ASSERT_EQ(game().GetGameCamera().cameraMode, GameCameraState::kFollowMode);
    const auto* hauler = dynamic_cast<const ai::PhysicObj*>(ai::g_GameLogic->GetPlayerVehicle());
    ASSERT_NE(hauler, nullptr);
    StepFramesInTime(kChaseFrames);
    const CVector camera = game().GetCamera().WorldOrigin;
    const CVector cabin = game().WorldToScreen(hauler->GetPosition() + kCabinHeight - camera);
    EXPECT_TRUE(ShowsTheHauler(Shot("scenery_see_through", false), cabin));

    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    StepFrames(2);
    EXPECT_LT((game().GetCamera().WorldOrigin - camera).Length(), 0.01f) << "the still camera stays";
    EXPECT_FALSE(ShowsTheHauler(Shot("scenery_opaque", false), cabin));
}

}  // namespace gamerun
