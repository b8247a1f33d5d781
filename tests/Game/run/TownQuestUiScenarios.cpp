// Dust Town's quests in the running game with the interface: its barman, and the quests a level
// script asks the town for and takes through the quests' script method "Take" (no window offers
// them yet): a reach paid at the quarry post, peace with the nomads after a hit, a treasure found
// with the detector, and drugs bought in Dust Town and sold at the quarry post. The player sees
// them through the fading messages.
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Core/script/ScriptServer.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Objects/DynamicQuestDrugs.h"
#include "GameLogic/Objects/DynamicQuestReach.h"
#include "GameLogic/Objects/DynamicQuestTreasure.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/Npc.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Placement.h"
#include "GameRun.h"
#include "UiScenario.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace gamerun {

namespace {

// The first two values are matched against the value that follows the type in an AE_PLAYER_NOTICE
// event, the other two against the same place in an AE_UI_NOTIFICATION, so the pairs belong to
// different event types and can't be swapped.
constexpr int kQuestItemGiven = 22;
constexpr int kQuestItemLost = 23;
constexpr int kQuestCompleted = 3;
constexpr int kPeaceOffered = 4;

// The cast gives null for an object of another class as well as for a null from the container, so
// a caller has to test the result before using it.
ai::Town* TownNamed(const char* name)
{
    return dynamic_cast<ai::Town*>(ai::theObjects->GetEntityByObjName(name));
}

// Callers pass CreatedQuest's -1 straight in here and read a null result as "no such quest"; the
// cast also turns an object that is no dynamic quest into null.
ai::DynamicQuest* QuestById(int id)
{
    return dynamic_cast<ai::DynamicQuest*>(ai::theObjects->GetEntityByObjId(id));
}

// The script a level would run: the town's quest of the kind.
std::string GenerateScript(const char* town, int kind)
{
    // For "DustTown" and 3 the text ends in
    // GetEntityByObjName("DustTown"):GenerateDynamicQuestExplicit(3). The name goes between the
    // quotes as it is, so it must hold no quote or backslash itself.
    return "GET_GLOBAL_OBJECT(\"g_ObjContainer\"):GetEntityByObjName(\"" + std::string(town) +
           "\"):GenerateDynamicQuestExplicit(" + std::to_string(kind) + ")";
}

bool TakeByScript(int questId)
{
    // True means that the script ran without an error, not that the quest was accepted: what Take
    // returns is not looked at. The scenarios therefore check the status, the money or the items
    // afterwards.
    const std::string script =
        "GET_GLOBAL_OBJECT(\"g_ObjContainer\"):GetEntityByObjId(" + std::to_string(questId) + "):Take()";
    return tkx::g_Kernel->GetScriptServer()->Execute(script.c_str(), "town_quest_scenario") == SCRIPT_OK;
}

// The id of the last quest created for the hirer after the mark (66546); -1 for none.
int CreatedQuest(const std::vector<SentEvent>& events, size_t mark, const ai::Town& hirer)
{
    // The scan doesn't stop at a match, so a later one replaces an earlier one: with quests 500
    // and then 510 made for the hirer after the mark, the result is 510. In this event i0 is the
    // quest's id and i1 the hirer's.
    int id = -1;
    for (size_t i = mark; i < events.size(); ++i)
        if (events[i].type == ai::AE_DYNAMIC_QUEST_CREATED && events[i].i1 == hirer.GetId())
            id = events[i].i0;
    return id;
}

int CountSince(const std::vector<SentEvent>& events, size_t mark, const SentEvent& wanted)
{
    // The mark is an earlier size of the same list, so the list may only grow in between; a mark
    // past its end would make the range invalid. An event counts when it equals the wanted one as
    // a whole, and comparing the count with 1 also catches a message sent twice.
    return int(std::count(events.begin() + std::ptrdiff_t(mark), events.end(), wanted));
}

bool HasItem(const ai::Player& player, const char* item)
{
    const auto& items = player.GetQuestItems();
    return std::find(items.begin(), items.end(), CStr(item)) != items.end();
}

// Plain pointers to objects of the running level, which are not owned here. A scenario asserts
// Found() before it builds its steps, because the steps use the pointers without testing them
// again.
struct DemoTowns {
    ai::Town* dustTown = nullptr;
    ai::Town* quarryPost = nullptr;
    ai::Player* player = nullptr;

    bool Found() const { return dustTown && quarryPost && player; }
};

DemoTowns FindDemoTowns()
{
    return {TownNamed("DustTown"), TownNamed("QuarryPost"), ai::Player::GetLocal()};
}

// The demo level with the interface and the clock stopped.
Launch StoppedClock()
{
    // With the clock stopped, a scenario moves time on purpose: through StepFramesInTime at the
    // start, and later by setting timer_timestepvalue to 40 and back to 0 around the steps that
    // need it.
    Launch launch;
    launch.variables.push_back(kStoppedClock);
    return launch;
}

}  // namespace

// The barman was made by the level's first updates; he answers as the town's first draw came
// out. A reach to the quarry post, taken in Dust Town and completed there by its completion quest.
TEST_F(GameRun, UiDustTownsBarmanOffersAReachQuestThatPaysAtQuarryPost)
{
    StartTesterOnWithUi("demo", StoppedClock());
    StepFramesInTime(kChaseFrames);
    const DemoTowns towns = FindDemoTowns();
    ASSERT_TRUE(towns.Found() && PlayerVehicle());
    auto* barman = dynamic_cast<ai::Npc*>(ai::theObjects->GetEntityByObjName("DustTownBar_Barman"));
    ASSERT_NE(barman, nullptr);
    EXPECT_EQ(barman->GetNpcType(), ai::NPC_BARMAN);
    // The town's first draw may or may not have left a quest, so neither outcome is demanded: the
    // barman's answer only has to agree with a search through the quest objects for an untaken one
    // hired by Dust Town.
    bool offered = false;
    for (const ai::DynamicQuest* quest : ai::ObjectsInOrder<ai::DynamicQuest>())
        offered = offered || (quest->GetHirerObjId() == towns.dustTown->GetId() && quest->GetStatus() == ai::DQS_NOT_TAKEN);
    EXPECT_EQ(barman->HasNotTakenDynamicQuests(), offered);
    std::printf("Dust Town's first draw: %s\n", offered ? "a quest offered" : "no quest");
    auto* client = dynamic_cast<ai::Npc*>(ai::theObjects->GetEntityByObjName("DustTownClient"));
    ASSERT_NE(client, nullptr);
    EXPECT_FALSE(client->HasDynamicQuests()) << "a client offers nothing";

    // Taken after the town's first draw, so a quest from that draw can't be mistaken for the one
    // that the script makes below.
    const size_t mark = game().events.size();
    int reachId = -1;
    int reward = 0;
    int money = 0;
    const std::string created = "targetName = 'QuarryPost', hirerName = 'DustTown', reward = ";
    const auto countCreated = [&] {
        const std::vector<std::string> lines = Log();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(created); });
    };
    // The first draw may already have logged a reach with the same target and hirer, so the check
    // below looks for one line more than this count. For the same reason the full line with the
    // reward is asked for at least once, not exactly once.
    const auto createdBefore = countCreated();
    // The chain only describes the steps; RunUi plays them. The lambdas hold the locals by
    // reference and read them when their step runs, so reachId and reward have their values by
    // then, and the locals must stay alive until RunUi returns. A plain argument such as the
    // GenerateScript text is worked out while the chain is built.
    UiSteps steps;
    steps.Script(GenerateScript("DustTown", 3))
        .Check("a reach quest made",
               [&] {
                   // The id and the reward are kept for the later steps, which compare the log
                   // line and the payment with them. Without a quest the reward stays 0 and the
                   // cast of the null pointer fails the check.
                   reachId = CreatedQuest(game().events, mark, *towns.dustTown);
                   ai::DynamicQuest* quest = QuestById(reachId);
                   reward = quest ? quest->GetReward() : 0;
                   return dynamic_cast<ai::DynamicQuestReach*>(quest) != nullptr;
               })
        // A draw may limit the reach to the demo's 0.2 s per kilometre, which the drive outlasts.
        .Do("no time limit", [&] { QuestById(reachId)->SetTimeLimit(-1.0f); })
        .Check("its log line",
               [&] { return countCreated() == createdBefore + 1 && CountInLog(created + std::to_string(reward)) >= 1; })
        .Check("the barman offers it", [&] { return barman->HasNotTakenDynamicQuests(); })
        .Check("taken by its script method", [&] { return TakeByScript(reachId); })
        .Check("in progress",
               [&] {
                   return CountInLog("Dynamic quest id " + std::to_string(reachId) + " status changed to PROCESSING") ==
                              1 &&
                          HasItem(*towns.player, "quest_reach");
               })
        .WaitUntil("the item's message", [&] { return CountSince(game().events, mark, {ai::AE_PLAYER_NOTICE, kQuestItemGiven, 0}) == 1; },
                   20)
        .Frames(kShotFrames)
        .Shot("item")
        .Do("drive to the quarry post",
            [&] {
                // The money is read after the reach was taken and before its completion, so the
                // difference is the reward alone: 500 here and a reward of 300 must give 800.
                PlaceHauler(*PlayerVehicle(), 290.0f, 112.0f);
                money = towns.player->GetMoney();
            })
        // The chase camera swings out behind the hauler.
        .Console("/timer_timestepvalue 40")
        .Frames(kChaseFrames)
        .Console("/timer_timestepvalue 0")
        .Check("taken there by its completion quest",
               [&] {
                   // The completion is a quest object of its own, with the quarry post as its
                   // hirer, and taking it is what completes the reach. The size is tested first,
                   // so the index is valid and the script runs only when there is exactly one such
                   // quest.
                   const auto completes = ai::ObjectsInOrder<ai::DynamicQuestReachComplete>();
                   return completes.size() == 1 && completes[0]->GetHirerObjId() == towns.quarryPost->GetId() &&
                          TakeByScript(completes[0]->GetId());
               })
        .Check("paid",
               [&] {
                   // Looked up again by its id instead of through a kept pointer, so a quest
                   // object that is gone fails the check and isn't read.
                   ai::DynamicQuest* reach = QuestById(reachId);
                   return reach && reach->GetStatus() == ai::DQS_COMPLETE && towns.player->GetMoney() == money + reward &&
                          !HasItem(*towns.player, "quest_reach");
               })
        .WaitUntil("the completion's message",
                   [&] { return CountSince(game().events, mark, {ai::AE_UI_NOTIFICATION, kQuestCompleted, reachId}) == 1; }, 20)
        .Frames(kShotFrames)
        .Shot("paid");
    RunUi(steps, 200);
    EXPECT_EQ(CountInLog("Dynamic quest id " + std::to_string(reachId) + " status changed to COMPLETE"), 1);
    std::printf("Reach reward %d, money %d -> %d\n", reward, money, towns.player->GetMoney());
}

// The hauler's hits on the nomads turn their side hostile: Dust Town offers peace, which taken
// costs a share of the money and makes the nomads neutral again.
TEST_F(GameRun, UiAPeaceQuestFollowsAHitOnTheNomads)
{
    StartTesterOnWithUi("demo", StoppedClock());
    StepFramesInTime(kChaseFrames);
    const DemoTowns towns = FindDemoTowns();
    ASSERT_TRUE(towns.Found() && PlayerVehicle());
    auto* nomad = dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjName("DemoNomad"));
    ai::IRelationTable* relations = ai::GetObjServices().relations;
    ASSERT_TRUE(nomad && relations);
    const int side = PlayerVehicle()->GetBelong();
    // In this table 2 stands for neutral and 1 for hostile; 1004 is the nomads' side, a number of
    // the same sort as the hauler's GetBelong().
    ASSERT_EQ(relations->GetRelation(1004, side), 2) << "neutral at the start";
    const size_t mark = game().events.size();
    int peaceId = -1;
    int money = 0;
    // Adding the difference sets the sum to exactly 1234 whatever the player had: from 200 it adds
    // 1034, from 2000 it takes away 766.
    UiSteps steps;
    // A machine gun's hits, one a pass.
    steps.Do("money to pay with", [&] { towns.player->AddMoney(1234 - towns.player->GetMoney(), false); })
        .WaitUntil("the nomads hit until they turn hostile",
                   [&] {
                       // The condition does the work itself: an evaluation deals one hit and then
                       // reads the relation, so the hits end with the one that turns the side
                       // hostile. The source has to be the hauler's id, which ties the damage to
                       // the player's side.
                       ai::DamageInfo damage;
                       damage.source = PlayerVehicle()->GetId();
                       damage.damage = 30.0f;
                       damage.damageType = ai::DT_PIERCING;
                       damage.partName = "CABIN";
                       nomad->TakeDamage(damage);
                       return relations->GetRelation(1004, side) == 1;
                   },
                   60)
        .Check("a peace quest of Dust Town",
               [&] {
                   // The hirer is the town, while the target is the nomads' side: for a peace
                   // quest GetTargetObjId() is compared with the side number 1004, not with the id
                   // of the nomad that was hit.
                   peaceId = CreatedQuest(game().events, mark, *towns.dustTown);
                   const ai::DynamicQuest* quest = QuestById(peaceId);
                   return quest && quest->GetType() == ai::DQT_PEACE && quest->GetTargetObjId() == 1004;
               })
        .WaitUntil("the relation's message",
                   [&] { return CountSince(game().events, mark, {ai::AE_UI_NOTIFICATION, kPeaceOffered, 0}) == 1; }, 20)
        .Frames(kShotFrames)
        .Shot("offer")
        .Do("take it", [&] {
            money = towns.player->GetMoney();
            EXPECT_TRUE(TakeByScript(peaceId));
        })
        .Check("paid and neutral again",
               [&] {
                   // The price is a negative reward, so it is added: 1234 with a reward of -300
                   // leaves 934.
                   const ai::DynamicQuest* quest = QuestById(peaceId);
                   return quest && quest->GetStatus() == ai::DQS_COMPLETE && quest->GetReward() < 0 &&
                          towns.player->GetMoney() == money + quest->GetReward() && relations->GetRelation(1004, side) == 2;
               });
    RunUi(steps, 200);
    std::printf("Peace: money %d -> %d\n", money, towns.player->GetMoney());
}

// A treasure near the hills west of the town: with the detector, the beeps come faster as the
// hauler nears the hidden spot, and reaching it completes the quest.
TEST_F(GameRun, UiTheTreasureDetectorBeepsTowardsTheRealSpot)
{
    StartTesterOnWithUi("demo", UnseenUi(StoppedClock()));
    StepFramesInTime(kChaseFrames);
    const DemoTowns towns = FindDemoTowns();
    ASSERT_TRUE(towns.Found() && PlayerVehicle());
    const size_t mark = game().events.size();
    // Both stay null until the first check fills them in, and the later steps use them untested,
    // so that check has to come before them.
    ai::DynamicQuestTreasure* treasure = nullptr;
    const ai::Location* real = nullptr;
    std::vector<float> intervals;
    // The hauler at a distance east of the hidden spot, then the countdown that a beep there set.
    float previous = 0.0f;
    // The distance is captured by value because the parameter is gone once placeAt returns, long
    // before the step runs. The rest is captured by reference, so the hidden spot is read when the
    // hauler is placed.
    const auto placeAt = [&](float distance) {
        return [&, distance] {
            PlaceHauler(*PlayerVehicle(), real->GetPosition().x + distance, real->GetPosition().z);
            previous = towns.player->GetBeepCountdown();
        };
    };
    // The countdown falls between beeps and jumps up when one sounds, so a rise marks a beep and
    // the new value is its interval. From 0.10 to 1.50 is a beep that stores 1.50; from 1.50 to
    // 1.46 is none.
    const auto beeped = [&] {
        const float now = towns.player->GetBeepCountdown();
        const bool beep = now > previous;
        if (beep)
            intervals.push_back(now);
        previous = now;
        return beep;
    };
    // The clock is set going before the first placing, since the countdown needs time to pass, and
    // is stopped again once the treasure is found.
    UiSteps steps;
    steps.Script(GenerateScript("DustTown", 5))
        .Check("a treasure quest with its hidden spot",
               [&] {
                   treasure = dynamic_cast<ai::DynamicQuestTreasure*>(QuestById(CreatedQuest(game().events, mark, *towns.dustTown)));
                   real = treasure ? dynamic_cast<const ai::Location*>(
                                         ai::theObjects->GetEntityByObjId(treasure->GetRealTargetLocationId()))
                                   : nullptr;
                   return real && real->GetKind() == ai::LK_REAL_TREASURE;
               })
        .Check("taken", [&] { return TakeByScript(treasure->GetId()); })
        .Do("the detector given", [&] { towns.player->AddQuestItem(CStr("quest_goldsellector"), false); })
        .Console("/timer_timestepvalue 40")
        .Do("at 100", placeAt(100.0f))
        .WaitUntil("a beep at 100", beeped, 100)
        .Do("at 60", placeAt(60.0f))
        .WaitUntil("a beep at 60", beeped, 100)
        .Do("at 25", placeAt(25.0f))
        .WaitUntil("a beep at 25", beeped, 100)
        .Check("the beeps come faster",
               [&] {
                   // Each of the three waits ends at its first beep and so adds one interval. They
                   // must fall strictly, as 2.0, 1.2, 0.5 do; two equal ones fail. The size is
                   // tested before the indexing.
                   return intervals.size() == 3 && intervals[0] > intervals[1] && intervals[1] > intervals[2];
               })
        .Do("onto the spot", [&] { PlaceHauler(*PlayerVehicle(), real->GetPosition().x, real->GetPosition().z); })
        .WaitUntil("found", [&] { return treasure->GetStatus() == ai::DQS_COMPLETE; }, 20)
        .Console("/timer_timestepvalue 0")
        .WaitUntil("the completion's message",
                   [&] { return CountSince(game().events, mark, {ai::AE_UI_NOTIFICATION, kQuestCompleted, treasure->GetId()}) == 1; },
                   20);
    RunUi(steps, 600);
    for (size_t i = 0; i < intervals.size(); ++i)
        std::printf("Beep interval %zu: %.2f s\n", i, intervals[i]);
}

// Drugs bought in Dust Town and sold at the quarry post: the roll of the sale seeded.
TEST_F(GameRun, UiDrugsBoughtInDustTownAreSoldInQuarryPost)
{
    StartTesterOnWithUi("demo", UnseenUi(StoppedClock()));
    StepFramesInTime(kChaseFrames);
    const DemoTowns towns = FindDemoTowns();
    ASSERT_TRUE(towns.Found() && PlayerVehicle());
    const size_t mark = game().events.size();
    // These pointers are kept from step to step and read again after the run, so both quest
    // objects have to outlive their completion.
    ai::DynamicQuest* drugs = nullptr;
    ai::DynamicQuest* sale = nullptr;
    int moneyBefore = 0;
    int moneyAfterBuying = 0;
    UiSteps steps;
    steps.Do("money to pay with", [&] { towns.player->AddMoney(1000 - towns.player->GetMoney(), false); })
        .Script(GenerateScript("DustTown", 2))
        .Check("a load offered",
               [&] {
                   drugs = QuestById(CreatedQuest(game().events, mark, *towns.dustTown));
                   return dynamic_cast<ai::DynamicQuestDrugs*>(drugs) != nullptr;
               })
        .Do("bought", [&] {
            // The money is read on both sides of the purchase within one step, so no frame passes
            // in between that could change it for another reason.
            moneyBefore = towns.player->GetMoney();
            EXPECT_TRUE(TakeByScript(drugs->GetId()));
            moneyAfterBuying = towns.player->GetMoney();
        })
        .Check("paid and carried",
               [&] {
                   // Here the reward is a positive price and is subtracted, unlike the peace
                   // quest's negative one: 1000 with a reward of 200 leaves 800.
                   return moneyAfterBuying == moneyBefore - drugs->GetReward() && HasItem(*towns.player, "quest_drugs") &&
                          CountSince(game().events, mark, {ai::AE_PLAYER_NOTICE, kQuestItemGiven, 0}) == 1;
               })
        .Check("the quarry post buys",
               [&] {
                   // The same mark serves for both quests because CreatedQuest also filters by
                   // hirer: the load belongs to Dust Town, the sale to the quarry post.
                   sale = QuestById(CreatedQuest(game().events, mark, *towns.quarryPost));
                   return dynamic_cast<ai::DynamicQuestSellDrugs*>(sale) != nullptr && sale->GetReward() > 0;
               })
        .Do("to the quarry post", [&] { PlaceHauler(*PlayerVehicle(), 290.0f, 112.0f); })
        .Frames(10)
        .Do("sold there", [&] {
            // Seeded in the same step as the sale, so no frame runs between the two and draws from
            // the generator first.
            tkx::SRand(7);
            EXPECT_TRUE(TakeByScript(sale->GetId()));
        })
        .Check("settled, the load gone",
               [&] {
                   // Either outcome of the roll passes, as long as both quests end with the same
                   // status. The sum has to match the sale's reward as it stands after the roll,
                   // in a failed sale too: 800 with a reward of 350 gives 1150.
                   const int status = sale->GetStatus();
                   return (status == ai::DQS_COMPLETE || status == ai::DQS_FAILED) && drugs->GetStatus() == status &&
                          towns.player->GetMoney() == moneyAfterBuying + sale->GetReward() && !HasItem(*towns.player, "quest_drugs") &&
                          CountSince(game().events, mark, {ai::AE_PLAYER_NOTICE, kQuestItemLost, 0}) == 1;
               });
    RunUi(steps, 200);
    // A failed check can leave either pointer null, and the report below reads through the sale's.
    ASSERT_TRUE(drugs && sale);
    std::printf("Drugs: price %d, sale %s for %d; money %d -> %d -> %d\n", moneyBefore - moneyAfterBuying,
                sale->GetStatus() == ai::DQS_COMPLETE ? "made" : "failed", sale->GetReward(), moneyBefore,
                moneyAfterBuying, towns.player->GetMoney());
}

}  // namespace gamerun
