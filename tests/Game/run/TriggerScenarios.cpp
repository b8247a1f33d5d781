// The demo level's triggers in the running game: the welcome after 2 s, the heartbeat every 5 s,
// the line of the player's hauler coming into Dust Town and the cinematic trigger of "intro".
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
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

}  // namespace gamerun
