// The demo level's quests in the running game: the automatic visit of Dust Town is taken at the
// start and completed by the town's trigger, which opens the bonus hunt and the timed race; the
// race fails by time, the three demo bonuses complete the hunt and with it the main quest, and a
// saved game brings the states back with the interface told again in the order of the takes.
#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "Game/view32_loadsave.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Quest.h"
#include "GameLogic/QuestState.h"
#include "GameRun.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

constexpr const char* kQuestSave = R"(profiles\tester\saves\quests\maps)";
// The quest events the interface was offered since the index, as "taken NAME" and "settled NAME".
std::vector<std::string> QuestEvents(const test::RecordingUiManager& ui, size_t from)
{
    std::vector<std::string> events;
    for (size_t i = from; i < ui.appMessages.size(); ++i) {
        const int type = ui.appMessages[i];
        if (type != ai::AE_QUEST_TAKEN && type != ai::AE_QUEST_SETTLED)
            continue;
        const ai::Quest* quest = ai::g_QuestManager->GetQuest(ui.appMessageIntegers[i]);
        events.push_back(std::string(type == ai::AE_QUEST_TAKEN ? "taken " : "settled ") +
                         (quest ? quest->GetName().c_str() : "?"));
    }
    return events;
}

}  // namespace

TEST_F(GameRun, TheDemoLevelsQuestsAreTakenDoneSavedAndLoaded)
{
    StartTesterOnDemo();
    CopyBonusScript(Folder());
    ASSERT_NE(ai::g_QuestManager, nullptr);
    EXPECT_EQ(CountInLog("Quest 'demo_visit_town' is taken"), 1);
    EXPECT_EQ(CountInLog("Quest 'demo_bonuses' can be given now"), 0);
    auto* player = dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
    ASSERT_NE(player, nullptr);
    ai::Vehicle* hauler = player->GetVehicle();
    ASSERT_NE(hauler, nullptr);

    // Into Dust Town as the trigger scenario drives there.
    auto* town = dynamic_cast<ai::Location*>(ai::theObjects->GetEntityByObjName("DustTown_enter"));
    ASSERT_NE(town, nullptr);
    hauler->SetPosition(town->GetPosition() + CVector(0, 3, 0));
    StepFrames(40);
    EXPECT_TRUE(LoggedInOrder({"Quest 'demo_visit_town' is taken", "Entering Dust Town",
                               "Quest 'demo_visit_town' is complete", "Quest 'demo_bonuses' can be given now",
                               "Quest 'demo_bonuses' is taken", "Quest 'demo_race' can be given now",
                               "Quest 'demo_race' is taken"}));

    // Ten minutes of game time, checked every 101 frames.
    const int raceFrames =
        StepWhile([this] { return CountInLog("Quest 'demo_race' is failed") == 0; }, 16 * kSecondOfFrames);
    EXPECT_GE(raceFrames, 8 * kSecondOfFrames);
    EXPECT_LT(raceFrames, 16 * kSecondOfFrames);
    EXPECT_EQ(CountInLog("Quest 'demo_race' is failed"), 1);

    const int moneyBefore = player->GetMoney();
    Console(R"(/conScript data\scripts\bonus_pickup.lua)");
    for (const char* name : {"DemoBonus1", "DemoBonus2", "DemoBonus3"}) {
        const std::string move = std::string("MoveHaulerOnto('") + name + "')";
        ASSERT_EQ(tkx::g_Kernel->GetScriptServer()->Execute(move.c_str(), "quest_run"), 0) << name;
        StepFrames(kSecondOfFrames);
    }
    const int moneyAfter = player->GetMoney();
    std::cout << "money before the bonuses " << moneyBefore << ", after " << moneyAfter << "\n";
    EXPECT_TRUE(LoggedInOrder({"Bonus kind 23 by DemoBonuses", "server.lua: the demo bonuses are all collected",
                               "Quest 'demo_bonuses' is complete", "Quest 'demo_main' is complete",
                               "server.lua: the demo's main quest is complete"}));
    EXPECT_EQ(moneyAfter - moneyBefore, 1000 + 500 + 1000) << "the collection, the side task and the main task";
    const std::vector<std::string> played = {"taken demo_visit_town", "settled demo_visit_town",
                                             "taken demo_bonuses",    "taken demo_race",
                                             "settled demo_race",     "settled demo_bonuses",
                                             "settled demo_main"};
    EXPECT_EQ(QuestEvents(*ui, 0), played);

    ASSERT_TRUE(SaveGame(kQuestSave, game(), true));
    std::string saved = ReadText(Folder() / "profiles/tester/saves/quests/maps/currentmap.xml");
    std::replace_if(saved.begin(), saved.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }, ' ');
    saved.erase(std::unique(saved.begin(), saved.end(), [](char a, char b) { return a == ' ' && b == ' '; }), saved.end());
    EXPECT_NE(saved.find("<quest Name=\"demo_main\" CanBeGiven=\"1\" IsTaken=\"0\" CompleteStatus=\"complete\""),
              std::string::npos);
    const size_t loadedFrom = ui->appMessages.size();
    const int takenLines = CountInLog("Quest 'demo_visit_town' is taken");
    ASSERT_TRUE(LoadGame(game(), kQuestSave));
    Step();
    // The never taken main quest first, then the takes in their order with their settlements.
    const std::vector<std::string> replayed = {"settled demo_main", "taken demo_visit_town",
                                               "settled demo_visit_town", "taken demo_bonuses",
                                               "settled demo_bonuses", "taken demo_race", "settled demo_race"};
    EXPECT_EQ(QuestEvents(*ui, loadedFrom), replayed);
    for (const std::string& event : QuestEvents(*ui, loadedFrom))
        std::cout << "replayed after the load: " << event << "\n";
    EXPECT_EQ(CountInLog("Quest 'demo_visit_town' is taken"), takenLines) << "the load runs no hook";
    ASSERT_EQ(tkx::g_Kernel->GetScriptServer()->Execute(
                  "LOG('demo_main complete: ' .. "
                  "tostring(GET_GLOBAL_OBJECT('g_QuestStateManager'):IsQuestComplete('demo_main')))",
                  "quest_run"),
              0);
    EXPECT_EQ(CountInLog("demo_main complete: 1"), 1) << "true is 1 to scripts";
    EXPECT_EQ(CountInLog("Error in "), 0);
}

}  // namespace gamerun
