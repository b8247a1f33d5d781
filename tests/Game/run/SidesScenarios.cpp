// The sides in the running game: the demo level loads the relationship file, a trader (side 1002)
// stands beside the player's hauler (side 1100, the single player's), the hauler's hits turn the traders hostile and the player's
// radio says so; a level script reads the tolerance after each hit and makes peace at the end.
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Perks/PerkDefinitions.h"
#include "GameRun.h"

#include <algorithm>
#include <filesystem>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

constexpr int kTraders = 1002;

void CopySidesScripts(const fs::path& folder)
{
    for (const char* name : {"sides_tolerance.lua", "sides_peace.lua"}) {
        fs::copy_file(Options().source / "tests/data/game/scripts" / name, folder / "data/scripts" / name,
                      fs::copy_options::overwrite_existing);
        tkx::g_Kernel->GetFileServer()->AddFile((std::string("data\\scripts\\") + name).c_str());
    }
}

// A hit of the player's hauler on the trader's chassis, as a shell's damage reaches it.
void Hit(ai::Vehicle& trader, const ai::Vehicle& hauler, float damage)
{
    ai::Modifier modifier;
    modifier.Init("hp", ai::MO_SUB, tkx::AIParam(damage));
    modifier.SetSenderId(hauler.GetId());
    ai::RatedValue& health = trader.GetChassis()->GetHealth();
    health.Value().ApplyModifier(modifier, health.GetMax());
}

}  // namespace

TEST_F(GameRun, ThePlayersHitsTurnTheTradersHostileAndTheRadioSaysSo)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = [](const fs::path& folder) {
                           WriteTesterProfile(folder);
                           CopySidesScripts(folder);
                       }}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_TRUE(LoggedInOrder({"\tAI: Loading Relationship", "\t\t File readed", "\t\t File readed"}));
    auto* player = dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetRadioManagerId(), ai::INVALID_ID) << "the demo player has the radio";
    ai::Vehicle* hauler = player->GetVehicle();
    ASSERT_NE(hauler, nullptr);

    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("dustHauler");
    const ai::ObjId id = ai::theObjects->CreateNewObject(prototype, "Trader", ai::INVALID_ID, kTraders);
    auto* trader = dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjId(id));
    ASSERT_NE(trader, nullptr);
    // The side reaches the parts made by the build as the live world's load gives it.
    trader->SetBelong(kTraders);
    trader->SetPosition(hauler->GetPosition() + CVector(8.0f, 0.0f, 0.0f));
    StepFrames(2);
    game().events.clear();

    Console(R"(/conScript data\scripts\sides_tolerance.lua)");
    for (int shot = 0; shot < 3; ++shot) {
        Hit(*trader, *hauler, 30.0f);
        StepFrames(2);
        Console(R"(/conScript data\scripts\sides_tolerance.lua)");
    }
    // 30 of the trader's 300: a tenth of its health takes 0.4 from the tolerance each time.
    EXPECT_TRUE(LoggedInOrder({"sides: traders' tolerance 2.0", "Radio: 1002 says \"neutral_player_hit_me\" (class 4)",
                               "sides: traders' tolerance 1.6", "sides: traders' tolerance 1.2",
                               "Radio: 1002 says \"neutral_player_become_enemy\" (class 5)",
                               "sides: traders' tolerance 0.8"}));
    EXPECT_EQ(CountInLog("Radio: 1002 says \"neutral_player_hit_me\" (class 4)"), 1)
        << "told once: the radio dropped the subscription";
    EXPECT_EQ(player->GetPerks().GetCounter(ai::PC_NEUTRALS_QUARRELLED), 1);
    const std::vector<SentEvent> radio = [&] {
        std::vector<SentEvent> requests;
        std::copy_if(game().events.begin(), game().events.end(), std::back_inserter(requests),
                     [](const SentEvent& event) { return event.type == 66560; });
        return requests;
    }();
    EXPECT_EQ(radio, (std::vector<SentEvent>{{66560, kTraders, 4}, {66560, kTraders, 5}}))
        << "the requests reach the application";

    Console(R"(/conScript data\scripts\sides_peace.lua)");
    EXPECT_TRUE(LoggedInOrder({"sides: traders' tolerance 0.8", "sides: peace, traders' tolerance 2.0"}));
}

}  // namespace gamerun
