// A person drives: on the demo level the keys of the default bindings, sent as SDL key events
// into the window, press the fire button of a weapon group and drive and steer the player's
// hauler under the chase camera.
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/WeaponGroupManager.h"
#include "GameRun.h"

#include <SDL_scancode.h>

#include <cmath>
#include <numbers>

namespace gamerun {

namespace {

constexpr int kDriveFrames = 120;
constexpr int kTurnFrames = 60;
constexpr float kLeastDriven = 20.0f;
constexpr float kLeastTurnDegrees = 20.0f;
// The control flags of the keys: accelerate, brake, steer left and right.
constexpr int kKeyFlags = 1 | 2 | 8 | 16;

float HeadingDegrees(const CVector& direction)
{
    return std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

// The hauler first stands with the clock stopped, as in A2's picture (S4); then the clock steps
// 40 ms a frame, W drives it along its heading and A with W turns it, the chase camera following
// it round (S5).
TEST_F(GameRun, APersonDrivesTheHaulerWithTheKeys)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = WriteTesterProfile}));
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    auto* hauler = dynamic_cast<ai::Vehicle*>(ai::g_GameLogic->GetPlayerVehicle());
    ASSERT_NE(hauler, nullptr);
    StepFrames(kShotFrames);
    const Picture before = Shot("s4_before_the_keys", false);
    Picture demo;
    ASSERT_TRUE(ReadPicture((Options().source / "tests/data/game/golden/demo.png").string(), demo));
    EXPECT_TRUE(Compare(demo, before).Matches()) << Compare(demo, before).Describe();

    // Key 1 holds the fire button of weapon group 0 while it is down.
    auto* player = dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
    ASSERT_NE(player, nullptr);
    PressKey(SDL_SCANCODE_1, true);
    Step();
    EXPECT_TRUE(player->GetWeaponGroups().IsFireButtonPressed(0));
    EXPECT_FALSE(player->GetWeaponGroups().IsFireButtonPressed(1));
    PressKey(SDL_SCANCODE_1, false);
    Step();
    EXPECT_FALSE(player->GetWeaponGroups().IsFireButtonPressed(0));

    Console("/timer_timestepvalue 40");
    const CVector start = hauler->GetPosition();
    const CVector heading = hauler->GetDirection();
    PressKey(SDL_SCANCODE_W, true);
    StepFrames(kDriveFrames);
    const CVector driven = hauler->GetPosition() - start;
    EXPECT_GE(driven.x * heading.x + driven.z * heading.z, kLeastDriven)
        << "moved " << driven.x << " " << driven.y << " " << driven.z;

    const float headingBefore = HeadingDegrees(hauler->GetDirection());
    PressKey(SDL_SCANCODE_A, true);
    StepFrames(kTurnFrames);
    PressKey(SDL_SCANCODE_A, false);
    PressKey(SDL_SCANCODE_W, false);
    float turned = std::fabs(HeadingDegrees(hauler->GetDirection()) - headingBefore);
    turned = std::fmin(turned, 360.0f - turned);
    EXPECT_GE(turned, kLeastTurnDegrees);
    Step();
    const Picture after = Shot("s5_after_the_turn", false);
    EXPECT_FALSE(Compare(before, after).Matches()) << "the camera followed the hauler";
    EXPECT_EQ(hauler->GetControlFlags() & kKeyFlags, 0) << "the released keys drive no more";
}

}  // namespace gamerun
