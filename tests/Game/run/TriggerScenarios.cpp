// The demo level's triggers in the running game: the welcome after 2 s, the heartbeat every 5 s,
// the line of the player's hauler coming into Dust Town, the cinematic trigger of "intro" and the
// bollard that a mover flies along "moverDemo" in front of the hauler, in a saved game too.
#include "Engine/CameraParams.h"
#include "Game/view32_loadsave.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/CinematicMover.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Player.h"
#include "GameRun.h"

namespace gamerun {

TEST_F(GameRun, TheDemoLevelsTriggersRunTheirScripts)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = [](const std::filesystem::path& folder) { WriteTesterProfile(folder); }}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    // 600 frames of 40 ms: 24 s of game time.
    StepFrames(600);
    EXPECT_EQ(CountInLog("Welcome to Dust Town"), 1);
    for (int beat = 1; beat <= 4; ++beat)
        EXPECT_EQ(CountInLog("Heartbeat " + std::to_string(beat)), 1) << beat;
    EXPECT_EQ(CountInLog("Heartbeat 5"), 0);
    EXPECT_TRUE(LoggedInOrder({"Welcome to Dust Town", "Heartbeat 1", "Heartbeat 2", "Heartbeat 3", "Heartbeat 4"}));
    EXPECT_EQ(CountInLog("TRIGGER ERROR"), 0);
    EXPECT_EQ(CountInLog("Error: cannot open data\\maps\\demo\\cinemaTriggers.xml"), 0);

    auto* player = dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
    ASSERT_NE(player, nullptr);
    ai::Vehicle* hauler = player->GetVehicle();
    ASSERT_NE(hauler, nullptr);
    EXPECT_EQ(CountInLog("Entering Dust Town"), 0);
    auto* town = dynamic_cast<ai::Location*>(ai::theObjects->GetEntityByObjId(ai::theObjects->GetObjIdByName("DustTown_enter")));
    ASSERT_NE(town, nullptr);
    // The hauler is put down just above the town's entry zone.
    hauler->SetPosition(town->GetPosition() + CVector(0, 3, 0));
    StepFrames(40);
    EXPECT_EQ(CountInLog("Entering Dust Town, object " + std::to_string(hauler->GetId())), 1);

    // The player announces a cinematic flight to its subscribers: the cinematic trigger of "intro".
    player->SendEvent(ai::GE_START_CINEMATIC_FLY, 0.0f, tkx::AIParam(CStr("other")), tkx::AIParam());
    player->SendEvent(ai::GE_START_CINEMATIC_FLY, 0.0f, tkx::AIParam(CStr("intro")), tkx::AIParam());
    StepFrames(3);
    EXPECT_EQ(CountInLog("The intro flight starts"), 1);
    EXPECT_EQ(CountInLog("TRIGGER ERROR"), 0);
}

TEST_F(GameRun, TheDemoLevelsMoverFliesABollardInFrontOfTheHauler)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = [](const std::filesystem::path& folder) { WriteTesterProfile(folder); }}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    // The trigger starts the flight after 3 s: 75 frames of 40 ms.
    EXPECT_LT(StepWhile([this] { return CountInLog("The bollard takes off along moverDemo") == 0; }, 100), 100);
    auto* bollard = dynamic_cast<ai::DummyObject*>(ai::theObjects->GetEntityByObjName("FlyingBollard"));
    auto* mover = dynamic_cast<ai::CinematicMover*>(ai::theObjects->GetEntityByObjName("BollardMover"));
    ASSERT_NE(bollard, nullptr);
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->GetMovingMode(), 1) << "a new body is awake: it moves in the physics step";
    EXPECT_TRUE(bollard->IsCinematic());

    // Past the hauler, looking north at the loop from 17 units. The flight of 8 s passes the path's
    // four points every 2 s after its start at the bollard.
    CameraParams& camera = game().GetCamera();
    const auto flyTo = [&](float seconds) {
        StepWhile([&] { return mover->GetFlyTime() < seconds; }, 300);
        camera.WorldOrigin = CVector(246.0f, 37.0f, 63.0f);
        camera.RotYaw = camera.RotPitch = camera.RotRoll = 0.0f;
        Step();
    };
    flyTo(2.0f);
    EXPECT_NEAR((bollard->GetPosition() - CVector(238, 36, 80)).Length(), 0.0f, 0.5f);
    Shot("mover_demo_left", false);
    constexpr const char* kSave = R"(profiles\tester\saves\mover\maps)";
    const float savedTime = mover->GetFlyTime();
    ASSERT_TRUE(SaveGame(kSave, game(), true));
    flyTo(6.0f);
    EXPECT_NEAR((bollard->GetPosition() - CVector(254, 38, 80)).Length(), 0.0f, 0.5f);
    Shot("mover_demo_right", false);

    // The game saved at the first point comes back in flight there and flies on along the path.
    ASSERT_TRUE(LoadGame(game(), kSave));
    bollard = dynamic_cast<ai::DummyObject*>(ai::theObjects->GetEntityByObjName("FlyingBollard"));
    mover = dynamic_cast<ai::CinematicMover*>(ai::theObjects->GetEntityByObjName("BollardMover"));
    ASSERT_NE(bollard, nullptr);
    ASSERT_NE(mover, nullptr);
    EXPECT_GE(mover->GetFlyTime(), savedTime);
    EXPECT_LT(mover->GetFlyTime(), savedTime + 0.1f) << "the load's warm-up steps at most";
    EXPECT_EQ(bollard->GetCinematicMoverId(), mover->GetId());
    EXPECT_TRUE(bollard->IsCinematic());
    EXPECT_NEAR((bollard->GetPosition() - CVector(238, 36, 80)).Length(), 0.0f, 0.5f);
    flyTo(6.0f);
    EXPECT_NEAR((bollard->GetPosition() - CVector(254, 38, 80)).Length(), 0.0f, 0.5f);
    const ai::ObjId moverId = mover->GetId();

    StepFrames(60);
    EXPECT_EQ(ai::theObjects->GetEntityByObjId(moverId), nullptr) << "the mover removed itself";
    EXPECT_FALSE(bollard->IsCinematic());
    EXPECT_TRUE(bollard->IsGravityEnabled());
    EXPECT_LT(bollard->GetPosition().y, 35.0f) << "given back, the bollard falls";
    EXPECT_EQ(CountInLog("TRIGGER ERROR"), 0);
}

}  // namespace gamerun
