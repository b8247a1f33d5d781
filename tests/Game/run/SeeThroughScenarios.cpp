// Scenery between the camera and the player's vehicle in the running game: on the demo level the
// hauler stops before a pine, which stands between it and the chase camera behind it. The chase
// camera (mode 6) draws it see-through, so the hauler's warm colours show at the cabin's screen
// point; the still camera, left where the chase camera stood, draws it opaque, and the pine's
// green hides the hauler there.
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

#include <algorithm>
#include <cstdio>

namespace gamerun {

namespace {

const CVector kCabinHeight(0.0f, 1.0f, 0.0f);
// Seven units north of the middle pine of the level's three.
const CVector kBeforeThePine(204.0f, 0.0f, 54.0f);

// Red less green at the point: the hauler's paint raises it, the pine's needles lower it.
int RedOverGreen(const Picture& picture, const CVector& point)
{
    const int column = std::clamp(int(point.x), 0, picture.width - 1);
    const int row = std::clamp(int(point.y), 0, picture.height - 1);
    const uint8_t* pixel = &picture.rgb[(size_t(row) * size_t(picture.width) + size_t(column)) * 3];
    return int(pixel[0]) - int(pixel[1]);
}

// Through the see-through pine the cabin's paint shows this much redder than behind the opaque one.
constexpr int kSeeThroughMargin = 10;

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
    auto* hauler = dynamic_cast<ai::Vehicle*>(ai::g_GameLogic->GetPlayerVehicle());
    ASSERT_NE(hauler, nullptr);
    hauler->SetDirection(CVector(0.0f, 0.0f, 1.0f));
    hauler->SetGamePositionOnGround(kBeforeThePine);
    game().SetCameraMode(GameCameraState::kFollowMode);
    StepFramesInTime(kChaseFrames);
    const CVector camera = game().GetCamera().WorldOrigin;
    const CVector cabin = game().WorldToScreen(hauler->GetPosition() + kCabinHeight - camera);
    const int seeThrough = RedOverGreen(Shot("scenery_see_through", false), cabin);

    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    StepFrames(2);
    EXPECT_LT((game().GetCamera().WorldOrigin - camera).Length(), 0.01f) << "the still camera stays";
    const int opaque = RedOverGreen(Shot("scenery_opaque", false), cabin);
    std::printf("red over green at the cabin: %d see-through, %d opaque\n", seeThrough, opaque);
    EXPECT_GT(seeThrough, opaque + kSeeThroughMargin) << "the hauler shows through the chase camera's pine";
    EXPECT_LT(opaque, 0) << "the opaque pine hides the hauler";
}

}  // namespace gamerun
