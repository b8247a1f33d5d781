// The demo level's bonuses in the running game: the player's hauler is put down on the three
// bonuses of the collection "DemoBonuses" and on the rare bonus "DemoRare", a second apart; the
// log shows the kinds paid with the money after each, the collection's completion and its script.
#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "GameRun.h"

#include <algorithm>
#include <filesystem>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST_F(GameRun, TheHaulerTakesTheDemoLevelsBonuses)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = [](const fs::path& folder) {
                           WriteTesterProfile(folder);
                           CopyBonusScript(folder);
                       }}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    auto* player = dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
    ASSERT_NE(player, nullptr);
    ai::Vehicle* hauler = player->GetVehicle();
    ASSERT_NE(hauler, nullptr);
    for (const char* name : {"DemoBonus1", "DemoBonus2", "DemoBonus3", "DemoRare", "DemoBonuses"})
        ASSERT_NE(ai::theObjects->GetEntityByObjName(name), nullptr) << name;

    // Seen from behind and above, the bonuses stand on the ground ahead of the hauler.
    CameraParams& camera = game().GetCamera();
    camera.WorldOrigin = hauler->GetPosition() + CVector(0.0f, 5.0f, -12.0f);
    StepFrames(kShotFrames);
    Shot("bonuses", false);
    const auto payments = [this] {
        const std::vector<std::string> lines = Log();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("Bonus kind", 0) == 0; });
    };
    EXPECT_EQ(payments(), 0) << "none is within the hauler's reach";

    Console(R"(/conScript data\scripts\bonus_pickup.lua)");
    for (const char* name : {"DemoBonus1", "DemoBonus2", "DemoBonus3", "DemoRare"}) {
        const std::string move = std::string("MoveHaulerOnto('") + name + "')";
        ASSERT_EQ(tkx::g_Kernel->GetScriptServer()->Execute(move.c_str(), "bonus_pickup"), 0) << name;
        StepFrames(kSecondOfFrames);
        EXPECT_EQ(ai::theObjects->GetEntityByObjName(name), nullptr) << name << " is taken and gone";
    }
    // Unique finds pay nothing in the demo's global properties; the collection pays 1000.
    const int money = player->GetMoney();
    EXPECT_TRUE(LoggedInOrder({"bonus_pickup: onto DemoBonus1", "Bonus kind 10 by DemoBonus1, money 0",
                               "bonus_pickup: onto DemoBonus2", "Bonus kind 10 by DemoBonus2, money 0",
                               "bonus_pickup: onto DemoBonus3", "Bonus kind 10 by DemoBonus3, money 0",
                               "Bonus kind 23 by DemoBonuses, money 1000",
                               "server.lua: the demo bonuses are all collected", "bonus_pickup: onto DemoRare",
                               "Bonus kind 9 by DemoRare, money " + std::to_string(money)}));
    EXPECT_GE(money, 1025) << "a rare find pays at least half of 50";
    EXPECT_LE(money, 1050);
    EXPECT_EQ(payments(), 5);
    EXPECT_EQ(CountInLog("OnComplete failed"), 0);
}

}  // namespace gamerun
