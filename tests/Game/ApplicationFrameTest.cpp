// The game's frame without a start-up: the camera zoom, the field of view that follows the
// player's speed, the music selection over the recording sound manager, and the player-vehicle
// snapshot of the once-a-frame preparation, with a crate of the live world as the vehicle.
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/EngineConsole.h"
#include "GameFixture.h"
#include "GameMusic.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/LiveWorldServices.h"
#include "support/CVarOverride.h"
#include "support/CrateWorld.h"

namespace applicationframetest {

// The player's vehicle as the live world reports it, while set.
ai::Obj* g_vehicle = nullptr;
// Reads g_vehicle at the time of the call, so a test changes the player's vehicle by assigning the
// pointer; the registered function stays the same.
ai::Obj* PlayerVehicle() { return g_vehicle; }

class ApplicationFrame : public gametest::GameTest {
protected:
    ApplicationFrame() { ai::GetLiveWorldServices().playerVehicle = &PlayerVehicle; }
    // Both the service pointer and g_vehicle are global and outlive the fixture. A test's crate
    // world is a local that is gone by now, so a g_vehicle left set would dangle into the next
    // test.
    ~ApplicationFrame() override
    {
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        g_vehicle = nullptr;
    }

    // The text of the registered variable.
    static std::string Fov() { return tkx::EngineConsole()->FindVariable(CStr("fov"))->GetS().c_str(); }
};

TEST_F(ApplicationFrame, ZoomDividesTheFieldOfViewOfTheFirstCall)
{
    ASSERT_TRUE(StartMedia());
    game.SetZoom(0.0f);
    game.SetZoom(-2.0f);
    // The text still reads "90", without decimals: values written by the zoom or SetFov carry two,
    // as in "45.00", so this also shows that the variable was not rewritten.
    EXPECT_EQ(Fov(), "90") << "a zoom of 0 or below changes nothing";
    game.SetZoom(2.0f);
    EXPECT_EQ(Fov(), "45.00");
    // GetZoom gives the current field of view over the base one, 45 / 90 = 0.5, which is the
    // inverse of the 2 passed to SetZoom.
    EXPECT_FLOAT_EQ(game.GetZoom(), 0.5f);
    game.SetFov(60.0f);
    EXPECT_EQ(Fov(), "60.00");
    EXPECT_FLOAT_EQ(game.GetZoom(), 60.0f / 90.0f);
    // The base is still the 90 found by the first effective zoom: SetFov(60) did not replace it,
    // so a zoom of 1 gives 90 and not 60.
    game.SetZoom(1.0f);
    EXPECT_EQ(Fov(), "90.00");
}

// With the default variables the target is 110 at 20 km/h forward and above, 90 below it and
// backwards; each frame closes 5 % of the gap.
TEST_F(ApplicationFrame, TheFieldOfViewFollowsTheForwardSpeedOfThePlayersVehicle)
{
    ASSERT_TRUE(StartMedia());
    test::CrateWorld world(4);
    test::Crate* crate = world.NewCrate(CVector(0.0f, 0.0f, 0.0f));
    // Facing along z makes the z component of each velocity below the forward speed.
    crate->SetDirection(CVector(0.0f, 0.0f, 1.0f));
    game.UseWorld(false);
    // Velocities are in metres per second: 5.55556 * 3.6 is 20 km/h, 5.5 * 3.6 is 19.8. At 20 km/h
    // the first frame gives 90 + 0.05 * (110 - 90) = 91, the second 91 + 0.05 * (110 - 91) =
    // 91.95. "90.00" means the variable was written with an unchanged value, "90" that the frame
    // left it alone, as with a camera mode other than 6 or no vehicle.
    const struct {
        const char* name;
        CVector velocity;
        bool withVehicle;
        int cameraMode;
        const char* afterOne;
        const char* afterTwo;
    } cases[] = {
        {"20 km/h", CVector(0.0f, 0.0f, 5.55556f), true, 6, "91.00", "91.95"},
        {"just below", CVector(0.0f, 0.0f, 5.5f), true, 6, "90.00", "90.00"},
        {"backwards", CVector(0.0f, 0.0f, -30.0f), true, 6, "90.00", "90.00"},
        {"another camera", CVector(0.0f, 0.0f, 30.0f), true, 5, "90", "90"},
        {"no vehicle", CVector(0.0f, 0.0f, 30.0f), false, 6, "90", "90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each frame starts from the value the last one left, so every case has to begin at 90
        // again.
        tkx::EngineConsole()->FindVariable(CStr("fov"))->SetFromString("90", false);
        crate->SetLinearVelocity(c.velocity);
        g_vehicle = c.withVehicle ? crate : nullptr;
        game.GetGameCamera().cameraMode = c.cameraMode;
        game.UpdateGame();
        EXPECT_EQ(Fov(), c.afterOne);
        game.UpdateGame();
        EXPECT_EQ(Fov(), c.afterTwo);
    }
}

class MusicSelection : public ApplicationFrame {
protected:
    gametest::GameMusic music{game, folder, R"(<model id="mainmenu" file="menu.ogg"/>)"};
};

TEST_F(MusicSelection, TheMainMenuTrackStartsOnceWhenItsIndexIsChosen)
{
    ASSERT_TRUE(StartMedia());
    game.UpdateGame();
    EXPECT_TRUE(music.TakeStarted().empty()) << "index 4 plays nothing";
    game.SetMusicIndex(CTessark3d::kMainMenuMusicIndex);
    // Choosing an index only marks the change; the track starts in the next UpdateGame, which also
    // clears the mark.
    EXPECT_TRUE(game.IsMusicIndexChanged());
    game.UpdateGame();
    // TakeStarted empties the list as it returns it, so the later checks see only what started
    // since.
    EXPECT_EQ(music.TakeStarted(), std::vector<std::string>{"menu.ogg now"});
    EXPECT_FALSE(game.IsMusicIndexChanged());
    game.UpdateGame();
    game.SetMusicIndex(CTessark3d::kMainMenuMusicIndex);
    game.UpdateGame();
    EXPECT_TRUE(music.TakeStarted().empty()) << "the same index, not changed";
    game.SetMusicIndex(CTessark3d::kCustomMusicIndex);
    game.UpdateGame();
    EXPECT_TRUE(music.TakeStarted().empty()) << "custom music is the script's";
    EXPECT_EQ(game.GetMusicIndex(), CTessark3d::kCustomMusicIndex);
}

TEST_F(MusicSelection, WithMusicOffNothingIsSelected)
{
    ASSERT_TRUE(StartMedia());
    test::CVarOverride off(CVAR(mus_Enable), "no");
    game.SetMusicIndex(CTessark3d::kMainMenuMusicIndex);
    game.UpdateGame();
    EXPECT_TRUE(music.TakeStarted().empty());
    // The mark is cleared only by a frame that handles the selection, so the choice is not lost
    // while music is off.
    EXPECT_TRUE(game.IsMusicIndexChanged()) << "the change waits for the music";
}

// The block music picks a new block when its index is chosen, once: an equal index changes
// nothing.
TEST_F(MusicSelection, ChoosingTheBlockMusicResetsItOnce)
{
    ASSERT_TRUE(StartMedia());
    // The capture begins before the index is chosen, so a reset is counted whether the setter or
    // the frame logs it.
    test::LogCapture resets;
    game.SetMusicIndex(CTessark3d::kBlockMusicIndex);
    game.SetMusicIndex(CTessark3d::kBlockMusicIndex);
    game.UpdateGame();
    const std::vector<std::string> lines = resets.texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "BlockMusicManager: resetting"), 1);
    EXPECT_TRUE(music.TakeStarted().empty()) << "no block is selected";
}

// A crate that also offers the gauges interface, from which the snapshot takes fuel, engine speed
// and gear. The readings are distinct and not zero, so a mixed-up or stale field shows.
class GaugedCrate final : public test::Crate, public ai::IVehicleGauges {
public:
    using test::Crate::Crate;
    float GetFuel() const override { return 40.0f; }
    float GetEngineRpm() const override { return 2500.0f; }
    int GetGear() const override { return 3; }
};

TEST_F(ApplicationFrame, TheSnapshotHoldsThePlayersVehicleWhileThereIsOne)
{
    test::CrateWorld world(4);
    auto* crate = new GaugedCrate(world.crate);
    world.container->AddObject(crate);
    crate->SetPosition(CVector(10.0f, 2.0f, -4.0f));
    crate->BuildIfNeeded();
    crate->PostBuildIfNeeded();
    crate->SetDirection(CVector(1.0f, 0.0f, 0.0f));
    crate->SetLinearVelocity(CVector(3.0f, 0.0f, 0.0f));
    crate->SetAngularVelocity(CVector(0.0f, 0.5f, 0.0f));
    g_vehicle = crate;
    game.PrepareGameDataForRender();
    // A reference, so the checks after the second preparation read the refreshed snapshot through
    // the same name.
    const PlayerVehicleSnapshot& snapshot = game.GetGameCamera().snapshot;
    EXPECT_TRUE(snapshot.valid);
    EXPECT_FLOAT_EQ(snapshot.position.x, 10.0f);
    EXPECT_FLOAT_EQ(snapshot.position.z, -4.0f);
    EXPECT_NEAR(snapshot.direction.x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(snapshot.linearVelocity.x, 3.0f);
    EXPECT_FLOAT_EQ(snapshot.angularVelocity.y, 0.5f);
    EXPECT_FLOAT_EQ(snapshot.fuel, 40.0f);
    EXPECT_FLOAT_EQ(snapshot.engineRpm, 2500.0f);
    EXPECT_EQ(snapshot.gear, 3);

    // The crate still exists and keeps its velocity; only the player's link to it goes, and that
    // alone must clear the snapshot.
    g_vehicle = nullptr;
    game.PrepareGameDataForRender();
    EXPECT_FALSE(snapshot.valid);
    EXPECT_FLOAT_EQ(snapshot.position.x, 0.0f);
    EXPECT_FLOAT_EQ(snapshot.linearVelocity.x, 0.0f);
    // The cleared rotation is the identity, with w at 1, and not all zeros like the other fields.
    EXPECT_FLOAT_EQ(snapshot.rotation.w, 1.0f);
    EXPECT_FLOAT_EQ(snapshot.rotation.y, 0.0f);
    EXPECT_FLOAT_EQ(snapshot.fuel, 0.0f);
    EXPECT_EQ(snapshot.gear, 0);
}

}  // namespace applicationframetest
