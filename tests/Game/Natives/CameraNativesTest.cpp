// The camera and cinematic natives: the turret mode's aim, the distance of the chase camera, the
// mode switches, the cinematic's flags and the path editing's console texts.
#include "NativesFixture.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Game/Natives/CameraNatives.h"
#include "Game/Natives/CinematicNatives.h"
#include "Game/Natives/NativeArguments.h"
#include "support/ConsolePrints.h"
#include "support/CrateWorld.h"

#include <algorithm>
#include <string>
#include <numbers>

namespace nativestest {
namespace {

// Drives the camera and cinematic natives in two ways: Call hands over C++ arguments and returns
// the native's result code, while Runs executes script text whose own asserts check what the
// script gets back. Tests of natives that depend on the camera mode set that mode first, then read
// the game's camera, the chase camera's state or the cinematic to see what changed. Where a crate
// takes the place of the player's vehicle, the fixture's own vehicle is put back as the last step.
// Console texts are captured from the moment a ConsolePrints object exists, so it is made before
// the calls it watches.
constexpr float kPi = std::numbers::pi_v<float>;

// The text must match a whole line, but its place does not matter, so earlier prints of the same
// test do no harm. A text printed twice looks the same as one printed once.
bool Printed(const test::ConsolePrints& prints, const std::string& text)
{
    const std::vector<std::string> lines = prints.Lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

class CameraNativesTest : public PlayerNativesTest {
protected:
    // A reference, so a test can put the game into a mode directly, without relying on the mode
    // natives that another test checks.
    GameCameraState& camera() { return game.GetGameCamera(); }
};

TEST_F(CameraNativesTest, TheTurretAngleIsSetOnlyInTheTurretMode)
{
    camera().cameraMode = GameCameraState::kOrbitMode;
    EXPECT_EQ(Call(n_SetCameraAngle, 90.0f), kNativeNoResult);
    // The script's angle is in degrees and the camera's yaw in radians: 90 becomes pi / 2.
    EXPECT_NEAR(game.GetCamera().RotYaw, 1.5707963f, 1e-6f);
    camera().cameraMode = GameCameraState::kFollowMode;
    EXPECT_EQ(Call(n_SetCameraAngle, 45.0f), kNativeRefused);
    // Had the refused call written its 45 degrees, the yaw would now be about 0.785; it still
    // holds the value of the first call.
    EXPECT_NEAR(game.GetCamera().RotYaw, 1.5707963f, 1e-6f);
    EXPECT_EQ(Call(n_SetCameraBehindPlayerVehicle), kNativeRefused) << "not in the turret mode";
}

TEST_F(CameraNativesTest, TheTurretTurnsTowardAnObjectFromThePlayersVehicle)
{
    test::CrateWorld world(4);
    test::Crate* own = world.NewCrate(CVector(10.0f, 0.0f, 10.0f));
    player->vehicle = own;
    camera().cameraMode = GameCameraState::kOrbitMode;
    // Both targets lie 30 units from the crate at (10, 0, 10). The first is straight along +z,
    // which is yaw 0, and the second straight along +x, which is yaw -pi / 2.
    const struct {
        CVector at;
        float yaw;
    } cases[] = {{CVector(10.0f, 0.0f, 40.0f), 0.0f}, {CVector(40.0f, 0.0f, 10.0f), -kPi / 2.0f}};
    for (const auto& c : cases) {
        const test::Crate* target = world.NewCrate(c.at);
        // A start value that neither case expects, so a call that leaves the yaw alone fails the
        // check.
        game.GetCamera().RotYaw = 1.0f;
        EXPECT_EQ(Call(n_SetCameraDirectionToObj, float(target->GetId())), kNativeNoResult);
        EXPECT_NEAR(game.GetCamera().RotYaw, c.yaw, 1e-5f);
    }
    EXPECT_EQ(Call(n_SetCameraDirectionToObj, 99999.0f), kNativeRefused) << "no such object";
    // The crate came from this test's own world, so the player gets the fixture's vehicle back
    // before that world goes.
    player->vehicle = vehicle.get();
}

// A script's camera looks from its place at the point without roll, whichever way that lies.
TEST_F(CameraNativesTest, ACameraPlacedByAScriptLooksAtItsPointLevel)
{
    // Must stay equal to the first vector in the script text below, because the expected direction
    // is computed from it.
    const CVector from(10.0f, 20.0f, 30.0f);
    // Seen from the camera the points lie at (50, -20, 50), (-50, -15, -40), (0, -20, 60) and (40,
    // 20, 0): three downward views and one upward, with the last two along a single horizontal
    // axis.
    for (const CVector& at : {CVector(60.0f, 0.0f, 80.0f), CVector(-40.0f, 5.0f, -10.0f), CVector(10.0f, 0.0f, 90.0f),
                              CVector(50.0f, 40.0f, 30.0f)}) {
        SCOPED_TRACE(testing::Message() << at.x << " " << at.y << " " << at.z);
        EXPECT_TRUE(Runs("SetCameraPosFrom(CVector(10, 20, 30), CVector(" + std::to_string(at.x) + ", " +
                         std::to_string(at.y) + ", " + std::to_string(at.z) + "))"));
        const CameraParams& view = game.GetCamera();
        const CMatrix placement = view.GetPlacement();
        EXPECT_NEAR(view.RotRoll, 0.0f, 1e-5f);
        EXPECT_NEAR(placement.m12, 0.0f, 1e-5f) << "the right axis is level";
        // The third row of the placement is the viewing direction. The dot product of two unit
        // vectors is 1 when they agree and -1 when the camera looks the opposite way.
        EXPECT_NEAR(CVector(placement.m31, placement.m32, placement.m33).Dot((at - from).Normalized()), 1.0f, 1e-4f);
    }
}

TEST_F(CameraNativesTest, TheDistanceIsTheChaseAndOrbitCamerasOwn)
{
    camera().cameraMode = GameCameraState::kStillMode;
    // select('#', ...) counts the values a call returned, so this tells a native that gave nothing
    // from one that gave nil.
    EXPECT_TRUE(Runs("assert(select('#', SetCameraDist(30)) == 0)"));
    EXPECT_FLOAT_EQ(camera().desiredDistance, 25.0f);
    // In the chase mode the same call takes effect and returns the distance.
    EXPECT_TRUE(Runs("CameraModeRace() assert(SetCameraDist(30) == 30)"));
    EXPECT_FLOAT_EQ(camera().desiredDistance, 30.0f);
    // The current distance moves together with the desired one, so the camera does not have to
    // approach the new value over later frames.
    EXPECT_FLOAT_EQ(camera().currentDistance, 30.0f);
    EXPECT_EQ(camera().cameraMode, GameCameraState::kFollowMode);
    EXPECT_TRUE(CVAR(g_fixedCameraMode).GetB());
}

TEST_F(CameraNativesTest, TheModeSwitchesClearLookBackAndTheTurretStopsTheVehicle)
{
    test::CrateWorld world(4);
    test::Crate* own = world.NewCrate(CVector(10.0f, 0.0f, 10.0f));
    // The speed is 5, so the squared length is 25 before the switch and the zero expected below
    // can only come from a stop.
    own->SetLinearVelocity(CVector(3.0f, 0.0f, 4.0f));
    player->vehicle = own;
    // Both flags are raised first; otherwise the check after the switch would pass even if it
    // cleared neither.
    camera().lookingBack = camera().wasLookingBack = true;
    EXPECT_TRUE(Runs("CameraModeTurrel()"));
    EXPECT_EQ(camera().cameraMode, GameCameraState::kOrbitMode);
    EXPECT_FALSE(CVAR(g_fixedCameraMode).GetB());
    EXPECT_FALSE(camera().lookingBack || camera().wasLookingBack);
    EXPECT_FLOAT_EQ(own->GetLinearVelocity().LengthSq(), 0.0f) << "stopped dead";

    // Three different numbers, so that the position read back through GetCameraPos below cannot
    // match with its axes swapped.
    game.GetCamera().WorldOrigin = CVector(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(Runs("CameraModeWatch()"));
    EXPECT_EQ(camera().cameraMode, GameCameraState::kStillMode);
    EXPECT_NEAR(game.GetCamera().RotYaw, -kPi / 2.0f, 1e-4f) << "looking along +x";
    // GetCameraPos returns three values, which only a script can receive together, so the
    // comparison is written as an assert inside the script text.
    EXPECT_TRUE(Runs("local position, rotation, lookAt = GetCameraPos() "
                     "assert(position.x == 1 and position.z == 3 and lookAt.x == 0 and lookAt.y == 0)"));
    player->vehicle = vehicle.get();
}

TEST_F(CameraNativesTest, TheCinematicFlagsAndThePathTexts)
{
    Cinematic* cinematic = game.GetCinematic();
    ASSERT_NE(cinematic, nullptr);
    // Starting from no flags lets the comparisons below be exact: they show what was set and also
    // that nothing else was.
    cinematic->SetFlags(0);
    EXPECT_EQ(Call(n_SetCinematicFadeParams, 1.0f, "x"), kNativeRefused);
    EXPECT_EQ(cinematic->GetFlags(), CinematicItem::kFadeAtStart) << "the start flag is written first";
    // Zero clears the start flag that the refused call left behind, and 2 sets the end flag.
    EXPECT_EQ(Call(n_SetCinematicFadeParams, 0.0f, 2.0f), kNativeNoResult);
    EXPECT_EQ(cinematic->GetFlags(), CinematicItem::kFadeAtEnd);
    // The flag has the opposite sense of the argument: false sets kNoCinemaPanel. The fade flag
    // set before must survive.
    EXPECT_EQ(Call(n_SetCinematicCinemaPanel, false), kNativeNoResult);
    EXPECT_EQ(cinematic->GetFlags(), CinematicItem::kFadeAtEnd | CinematicItem::kNoCinemaPanel);

    test::ConsolePrints prints;
    cinematic->SetCurrentPoint(-1);
    EXPECT_EQ(Call(n_SetCinematicPoint), kNativeRefused);
    EXPECT_TRUE(Printed(prints, "Usage: SetCinematicPoint( <point number> )"));
    EXPECT_EQ(cinematic->GetCurrentPoint(), -1);
    EXPECT_EQ(Call(n_EnableCinematicDebug), kNativeRefused);
    EXPECT_TRUE(Printed(prints, "Usage: EnableCinematicDebug( <pathName> )"));
    // A missing file is not a refusal: the arguments were right, so the result is the ordinary one
    // and the console text alone tells of the failure.
    EXPECT_EQ(Call(n_EnableCinematicDebug, "nosuch"), kNativeNoResult);
    EXPECT_TRUE(Printed(prints, "File camera_paths.xml not found"));
    folder.Write("camera_paths.xml", "<Paths><Path Name=\"intro\"/></Paths>");
    // The file is written and made known to the file server only now, because the call before
    // needed it to be absent. The next call gets past the file and fails on the path's name
    // instead.
    tkx::g_Kernel->GetFileServer()->AddFile("camera_paths.xml");
    EXPECT_EQ(Call(n_EnableCinematicDebug, "nosuch"), kNativeNoResult);
    EXPECT_TRUE(Printed(prints, "Path nosuch not found"));
    EXPECT_FALSE(cinematic->IsDebugMode());
}

}  // namespace
}  // namespace nativestest
