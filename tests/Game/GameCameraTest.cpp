// The game camera without a start-up: the mode switch, look-back, zoom, the wrap of the angles and
// the clamp of the distances, mouse look, the chase camera's turn toward its place behind a crate
// that stands in for the player's vehicle, and the aim it gives the player's guns.
#include "Core/Random.h"
#include "Core/math/MathUtil.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Game/GameNames.h"
#include "GameFixture.h"
#include "GameLogic/LiveWorldServices.h"
#include "support/CVarOverride.h"
#include "support/CrateWorld.h"

#include <cmath>
#include <numbers>

namespace gamecameratest {

constexpr float kPi = std::numbers::pi_v<float>;

ai::Obj* g_vehicle = nullptr;
ai::Obj* PlayerVehicle() { return g_vehicle; }

class GameCamera : public gametest::GameTest {
protected:
    GameCamera() { ai::GetLiveWorldServices().playerVehicle = &PlayerVehicle; }
    ~GameCamera() override
    {
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        g_vehicle = nullptr;
    }

    static tkx::ImpulseRecord Pressed(int impulse, bool on = true) { return {impulse, on, 0, 0, 0, 0, 0}; }
    GameCameraState& camera() { return game.GetGameCamera(); }
    // A crate at (10, 0, 10) of the world as the player's vehicle under the chase camera.
    test::Crate* ChaseCrate(test::CrateWorld& world)
    {
        test::Crate* crate = world.NewCrate(CVector(10.0f, 0.0f, 10.0f));
        g_vehicle = crate;
        game.UseWorld(false);
        camera().cameraMode = 6;
        return crate;
    }
};

TEST_F(GameCamera, TheSwitchCyclesTheModesOnlyWhenAllowed)
{
    camera().cameraMode = 2;
    camera().lookingBack = camera().wasLookingBack = true;
    EXPECT_EQ(game.OnSwitchCameraImpulse(Pressed(IM_CAR_SWITCHCAMERA)), 1);
    EXPECT_EQ(camera().cameraMode, 2) << "g_switchCameraAllow is off";
    EXPECT_FALSE(camera().lookingBack);
    EXPECT_FALSE(camera().wasLookingBack);

    test::CVarOverride allow(CVAR(g_switchCameraAllow), "1");
    std::vector<int> cycle{camera().cameraMode};
    for (int i = 0; i < 5; ++i) {
        game.OnSwitchCameraImpulse(Pressed(IM_CAR_SWITCHCAMERA));
        cycle.push_back(camera().cameraMode);
    }
    EXPECT_EQ(cycle, (std::vector<int>{2, 1, 3, 4, 6, 2}));
    game.OnSwitchCameraImpulse(Pressed(IM_CAR_SWITCHCAMERA, false));
    EXPECT_EQ(camera().cameraMode, 2) << "a release switches nothing";

    camera().cameraMode = 7;
    game.OnSwitchCameraImpulse(Pressed(IM_CAR_SWITCHCAMERA));
    EXPECT_EQ(camera().cameraMode, 7);
    EXPECT_EQ(log.LetterOf("Error: invalid camera mode: 7"), 'E');
}

TEST_F(GameCamera, LookBackHoldsOnlyInTheChaseModeOfPlay)
{
    const struct {
        int gameMode;
        int cameraMode;
        bool looks;
    } cases[] = {{0, 6, true}, {0, 2, false}, {0, 4, false}, {1, 6, false}, {2, 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "game mode " << c.gameMode << ", camera mode " << c.cameraMode);
        game.SetGameMode(c.gameMode, -1);
        camera().cameraMode = c.cameraMode;
        camera().lookingBack = camera().wasLookingBack = false;
        game.OnLookBackImpulse(Pressed(IM_GAME_LOOK_BACK));
        EXPECT_EQ(camera().lookingBack, c.looks);
        game.OnLookBackImpulse(Pressed(IM_GAME_LOOK_BACK, false));
        EXPECT_FALSE(camera().lookingBack);
        EXPECT_EQ(camera().wasLookingBack, c.looks) << "the value before the last change";
    }
}

// The wheel moves both distances in modes 2 and 6; the next frame clamps them to [minDist,
// maxDist], scaled down in play, and the placement then to the vehicle's CameraMaxDist.
TEST_F(GameCamera, TheZoomActsInTheOrbitAndChaseModesAndIsClampedTheNextFrame)
{
    ASSERT_TRUE(StartMedia());
    for (int mode = 1; mode <= 6; ++mode) {
        camera().cameraMode = mode;
        camera().currentDistance = camera().desiredDistance = 100.0f;
        game.OnZoomCameraImpulse({IM_GAME_ZOOM_CAMERA, true, 0, 0, 0, 5, 0});
        const bool zooms = mode == 2 || mode == 6;
        EXPECT_FLOAT_EQ(camera().currentDistance, zooms ? 95.0f : 100.0f) << mode;
        EXPECT_FLOAT_EQ(camera().desiredDistance, zooms ? 95.0f : 100.0f) << mode;
    }
    const float lower = 120.0f * 0.7092199f, upper = 350.0f * 0.7092199f;
    const struct {
        int gameMode;
        float distance;
        float clamped;
    } cases[] = {{0, 10.0f, lower}, {0, 400.0f, upper}, {1, 10.0f, 120.0f}, {1, 400.0f, 350.0f}, {0, 100.0f, 100.0f}};
    for (const auto& c : cases) {
        game.SetGameMode(c.gameMode, -1);
        camera().currentDistance = camera().desiredDistance = c.distance;
        game.NormalizeCamera();
        EXPECT_FLOAT_EQ(camera().currentDistance, c.clamped) << c.gameMode << " " << c.distance;
        EXPECT_FLOAT_EQ(camera().desiredDistance, c.clamped) << c.gameMode << " " << c.distance;
    }
}

TEST_F(GameCamera, TheAnglesWrapIntoAHalfTurnEachWay)
{
    const struct {
        float angle;
        float wrapped;
    } cases[] = {{4.0f, 4.0f - 2.0f * kPi}, {-4.0f, 2.0f * kPi - 4.0f}, {3.0f, 3.0f}, {20.0f, 20.0f - 6.0f * kPi}};
    for (const auto& c : cases) {
        game.GetCamera().RotYaw = c.angle;
        game.GetCamera().RotPitch = c.angle;
        game.NormalizeCamera();
        EXPECT_NEAR(game.GetCamera().RotYaw, c.wrapped, 1e-5f) << c.angle;
        EXPECT_NEAR(game.GetCamera().RotPitch, c.wrapped, 1e-5f) << c.angle;
    }
}

// The still mode never turns with the mouse, nor does the chase camera unless it looks back; the
// orbit camera turns by sensitivity x motion x 0.003, the flipped axes turning the other way.
TEST_F(GameCamera, TheMouseTurnsTheCameraOnlyWhereItMayLook)
{
    game.SetMouseSensitivity(1.0f);
    const struct {
        int cameraMode;
        bool lookingBack;
        bool flipped;
        float heading;
    } cases[] = {{4, false, false, 0.0f}, {6, false, false, 0.0f}, {6, true, false, 0.03f},
                 {2, false, false, 0.03f}, {2, false, true, -0.03f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera mode " << c.cameraMode);
        game.OnLoopPass();
        camera().cameraMode = c.cameraMode;
        camera().lookingBack = c.lookingBack;
        game.SetMouseXAxisFlip(c.flipped);
        game.GetCamera().RotYaw = 0.0f;
        EXPECT_EQ(game.OnMouseMoveImpulse({IM_GAME_MS_MOVE, true, 0, 0, 0, 10, 0}), 1);
        EXPECT_TRUE(camera().mouseMoved);
        game.UseWorld(false);
        game.UpdateGame();
        EXPECT_NEAR(game.GetCamera().RotYaw, -c.heading, 1e-6f);
    }
}

// Whatever the offset, the chase camera turns toward its place behind the vehicle by a share of
// at most the whole way, and never past it.
TEST_F(GameCamera, TheChaseCameraTurnsTowardItsPlaceAtMostAllTheWay)
{
    ASSERT_TRUE(StartMedia());
    test::CVarOverride noCollision(CVAR(g_collideCamera), "0");
    test::CrateWorld world(4);
    test::Crate* crate = ChaseCrate(world);
    const float angle = 30.0f * 0.017453292f;
    const CVector behind = CVector(0.0f, std::sin(angle), -std::cos(angle));
    tkx::SRand(7);
    for (int draw = 0; draw < 200; ++draw) {
        const CVector target = crate->GetPosition() + CVector(0.0f, 1.0f, 0.0f);
        camera().previousChaseTarget = target;
        const CVector away(tkx::RandomInRange(-1.0f, 1.0f), tkx::RandomInRange(-1.0f, 1.0f),
                           tkx::RandomInRange(-1.0f, 1.0f));
        game.GetCamera().WorldOrigin = target + away * 30.0f;
        const CVector before = (game.GetCamera().WorldOrigin - target).Normalized();
        game.PlaceCamera(crate);
        const CVector after = (game.GetCamera().WorldOrigin - target).Normalized();
        const float distance = (game.GetCamera().WorldOrigin - target).Length();
        EXPECT_NEAR(distance, camera().currentDistance, 1e-2f) << "the offset keeps its length";
        EXPECT_GE(after.Dot(behind) + 1e-4f, before.Dot(behind)) << "it turns toward its place";
    }
}

// Behind a vehicle heading anywhere the chase camera looks at it level: no roll, the right axis
// horizontal, the up axis on the upper side, the view toward the vehicle.
TEST_F(GameCamera, TheChaseCameraLooksAtTheVehicleWithoutRollAtEveryHeading)
{
    ASSERT_TRUE(StartMedia());
    test::CVarOverride noCollision(CVAR(g_collideCamera), "0");
    test::CVarOverride noRise(CVAR(g_fixedCameraVerOffset), "0");
    test::CVarOverride noShift(CVAR(g_fixedCameraHorOffset), "0");
    test::CrateWorld world(4);
    test::Crate* crate = ChaseCrate(world);
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(testing::Message() << "heading " << step * 45 << " degrees");
        Quaternion heading;
        heading.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), float(step) * kPi / 4.0f);
        crate->SetRotation(heading);
        camera().previousChaseTarget = CVector(0.0f, 0.0f, 0.0f);
        game.GetCamera().WorldOrigin = crate->GetPosition();
        game.PlaceCamera(crate);
        const CameraParams& view = game.GetCamera();
        const CMatrix placement = view.GetPlacement();
        const CVector toVehicle = (crate->GetPosition() - view.WorldOrigin).Normalized();
        EXPECT_NEAR(view.RotRoll, 0.0f, 1e-5f);
        EXPECT_NEAR(placement.m12, 0.0f, 1e-5f) << "the right axis is level";
        EXPECT_GT(placement.m22, 0.5f) << "up is up";
        EXPECT_NEAR(CVector(placement.m31, placement.m32, placement.m33).Dot(toVehicle), 1.0f, 1e-3f);
    }
}

// Along the view the guns' aim passes the player's own vehicle, which the pick meets first, and
// ends on what lies beyond it; outside play or while looking back the camera does not aim.
TEST_F(GameCamera, TheGunsAimPastThePlayersVehicleWhileTheCameraAims)
{
    test::CrateWorld world(4);
    g_vehicle = world.NewCrate(CVector(100.0f, 5.0f, 64.0f));
    world.NewCrate(CVector(130.0f, 5.0f, 64.0f));
    CameraParams& view = game.GetCamera();
    view.WorldOrigin = CVector(70.0f, 5.0f, 64.0f);
    EulerFromDirection(view.WorldOrigin, CVector(200.0f, 5.0f, 64.0f), view.RotYaw, view.RotPitch, view.RotRoll);
    camera().cameraMode = 2;
    CVector picked;
    Object* object = nullptr;
    ASSERT_TRUE(game.PickUnderAim(view, picked, object));
    EXPECT_NEAR(picked.x, 99.0f, 1e-3f) << "the pick meets the player's vehicle";

    CTessark3d::ShareCursorAim(true);
    ai::CursorAim aim;
    ASSERT_TRUE(ai::GetLiveWorldServices().cursorAim(aim));
    EXPECT_NEAR(aim.hit.x, 129.0f, 1e-3f);
    EXPECT_NEAR(aim.rayOrigin.x, 70.0f, 1e-6f);
    EXPECT_NEAR(aim.rayDirection.x, 1.0f, 1e-5f);
    EXPECT_EQ(aim.node, nullptr) << "a crate shows no scene node";

    camera().lookingBack = true;
    EXPECT_FALSE(ai::GetLiveWorldServices().cursorAim(aim));
    camera().lookingBack = false;
    game.SetGameMode(CTessark3d::kGameModeCinematic, -1);
    EXPECT_FALSE(ai::GetLiveWorldServices().cursorAim(aim));
    CTessark3d::ShareCursorAim(false);
    EXPECT_EQ(ai::GetLiveWorldServices().cursorAim, nullptr);
}

}  // namespace gamecameratest
