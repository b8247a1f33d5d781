// The demo level's quests in the interface: the quest log follows the quest the level takes at
// the start, the GPS arrow and the navigation points follow its target, and both survive a saved
// game; Dust Town's barman talks through the dialogue replies.
#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "Engine/ui/TextBoxWnd.h"
#include "Game/GameNames.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/UiMisc/NavPointManager.h"
#include "Game/UiMisc/ObjectInfo.h"
#include "Game/UiMisc/TrackedObjects.h"
#include "Game/UiMisc/QuestInfoManager.h"
#include "Game/UiMisc/RepliesManager.h"
#include "Game/UiWindows_kq/GPS.h"
#include "Game/UiWindows_kq/QuestItem.h"
#include "Game/UiWindows_kq/QuestList.h"
#include "Game/view32_loadsave.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Objects/DynamicQuestConvoy.h"
#include "GameLogic/Objects/DynamicQuestReach.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Npc.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Quest.h"
#include "GameRun.h"
#include "UiScenario.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace gamerun {

namespace {

// A folder of its own, apart from the one the other quest scenario writes, used for both the save
// and the load below.
constexpr const char* kQuestLogSave = R"(profiles\tester\saves\questlog\maps)";

int QuestId(const char* name) { return ai::g_QuestManager ? ai::g_QuestManager->GetQuestId(name) : -1; }

// The list's rows as quest names, "+" before a completed one.
std::vector<std::string> Rows(const QuestList& list)
{
    // A row that is no QuestItem, or whose id the quest manager doesn't know, becomes "?" instead
    // of being skipped. The result therefore has one entry per list row, in list order, and a
    // broken row shows up as a mismatch in the comparisons.
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const auto* row = dynamic_cast<const QuestItem*>(list.GetItem(i));
        const ai::Quest* quest = row ? ai::g_QuestManager->GetQuest(row->GetQuestId()) : nullptr;
        rows.push_back(std::string(row && row->IsCompleted() ? "+" : "") + (quest ? quest->GetName().c_str() : "?"));
    }
    return rows;
}

// The navigation points of the level as "<kind> <quest name>".
std::vector<std::string> Points(IUiManager& ui)
{
    std::vector<std::string> points;
    NavPointManager* manager = ui.GetNavPointManager();
    // The ids come from the manager itself, and each must resolve to a point, since the point is
    // read without a test.
    for (int id : manager->GetPointsOfLevel("demo")) {
        const NavPoint* point = manager->GetPoint(id);
        // objectId is taken as a quest id only for STATIC_QUEST points, because for another kind
        // it would be looked up in the wrong id space. The text "dynamic" also stands for a static
        // point whose quest isn't found. A static point of type 1 for the visit reads "1
        // demo_visit_town".
        const ai::Quest* quest = point->objectType == NavPoint::STATIC_QUEST ? ai::g_QuestManager->GetQuest(point->objectId)
                                                                               : nullptr;
        points.push_back(std::to_string(point->navPointType) + " " + (quest ? quest->GetName().c_str() : "dynamic"));
    }
    return points;
}

// Straight distance over all three axes, with a half-unit tolerance that excludes the limit
// itself. An offset of (0.3, 0, 0.3) is about 0.42 long and counts as near; the (0, 3, 0) lift
// used to place the hauler does not.
bool Near(const CVector& a, const CVector& b) { return (a - b).Length() < 0.5f; }

}  // namespace

TEST_F(GameRun, UiQuestLogFollowsTheQuest)
{
    StartTesterOnWithUi("demo");
    StepFrames(kChaseFrames);
    IUiManager* interface = GetGameUiManager();
    // These window pointers are fetched once and used to the end of the test, also after the game
    // is loaded, so the list window has to outlive the load.
    auto* list = dynamic_cast<QuestList*>(UiWindow(IW_QUESTLOG_LIST));
    auto* gps = dynamic_cast<GPS*>(UiWindow(GPS::kWindowId));
    auto* gate = dynamic_cast<ai::Location*>(ai::theObjects->GetEntityByObjName("DustTown_enter"));
    // The step lambdas dereference these without further tests, so the test has to stop here if
    // one is missing.
    ASSERT_TRUE(interface && list && gps && gate && PlayerVehicle());
    Wnd* log = UiWindow(IW_QUESTLOG);
    auto* name = dynamic_cast<Wnd*>(log->FindChild("questName"));
    auto* diz = dynamic_cast<TextBoxWnd*>(log->FindChild("diz"));
    ASSERT_TRUE(name && diz);
    const std::vector<std::string> atStart = {"demo_visit_town"};
    const std::vector<std::string> gatePoint = {"1 demo_visit_town"};
    EXPECT_EQ(Rows(*list), atStart);
    EXPECT_EQ(Points(*interface), gatePoint);

    // The step lambdas capture the locals of this test by reference and read them when the step
    // runs, not when it is added. Everything they name must be declared before the chain and stay
    // alive until RunUi returns.
    UiSteps steps;
    // The same impulse opens the log and closes it again, so each use is followed by a wait for
    // the state it should lead to. Leaving a wait out, or adding an impulse, would turn every
    // later open into a close.
    steps.Impulse(IM_UI_QUESTLOG)
        .WaitOpen(IW_QUESTLOG, 20)
        .Check("the visit selected with its description",
               [&] {
                   // Only the beginning of the description is compared, so the text after it can
                   // change without breaking the check; the caption has to match in full.
                   return list->GetSelected() == 0 && name->GetCaption() == "Visit Dust Town" &&
                          std::string(diz->GetCaption().c_str()).starts_with("Drive through the gate of Dust Town");
               })
        .Frames(kShotFrames)
        .Shot("log")
        .Impulse(IM_UI_QUESTLOG)
        .WaitClosed(IW_QUESTLOG, 20)
        .Script("GET_GLOBAL_OBJECT('g_QuestStateManager'):TakeQuest('demo_scrap')")
        .WaitUntil("the scrap collection after the visit",
                   [&] { return Rows(*list) == std::vector<std::string> {"demo_visit_town", "demo_scrap"}; }, 10)
        .WaitUntil("the arrow at the gate",
                   [&] {
                       // The target is filled by GetNpWorldPos and compared only if that call
                       // succeeds, thanks to the order of the && terms. The arrow must also be
                       // visible: a right position alone isn't enough.
                       CVector target;
                       return gps->GetNpWorldPos(target) && Near(target, gate->GetPosition()) && gps->IsArrowVisible();
                   },
                   10)
        .Do("into Dust Town", [&] { PlayerVehicle()->SetPosition(gate->GetPosition() + CVector(0, 3, 0)); })
        .WaitUntil("the visit complete", [&] { return CountInLog("Quest 'demo_visit_town' is complete") == 1; }, 60)
        .Frames(5)
        .Check("its row completed, the hunt and the race before the harvesting scrap",
               [&] {
                   // The list is not in the order of the takes: the scrap collection was taken
                   // before the visit was complete, the hunt and the race after it, and yet the
                   // scrap comes last.
                   return Rows(*list) ==
                          std::vector<std::string> {"+demo_visit_town", "demo_bonuses", "demo_race", "demo_scrap"};
               })
        .Check("its point gone, the hunt's in the side quests' slot",
               [&] { return Points(*interface) == std::vector<std::string> {"1 demo_bonuses"}; })
        .Check("the arrow at the first supply drop",
               [&] {
                   // The drop is looked up when the check runs, and a missing one fails the check
                   // instead of being dereferenced.
                   CVector target;
                   const auto* drop = dynamic_cast<ai::PhysicObj*>(ai::theObjects->GetEntityByObjName("DemoBonus1"));
                   return drop && gps->GetNpWorldPos(target) && Near(target, drop->GetPosition());
               })
        .Script("GET_GLOBAL_OBJECT('g_QuestStateManager'):FailQuest('demo_race')")
        .WaitUntil("the failed race leaves the log",
                   [&] {
                       // A failed quest loses its row altogether, while a completed one keeps its
                       // row and gains the "+". That is why the visit is still listed here and the
                       // race is not.
                       return Rows(*list) == std::vector<std::string> {"+demo_visit_town", "demo_bonuses", "demo_scrap"};
                   },
                   10)
        .Impulse(IM_UI_QUESTLOG)
        .WaitOpen(IW_QUESTLOG, 20)
        .Check("the first open quest selected",
               [&] { return list->GetSelected() == 1 && name->GetCaption() == "Gather the supply drops"; })
        .MoveTo({IW_QUESTLOG, "list"})
        .Frames(kShotFrames)
        .Shot("done")
        .Impulse(IM_UI_QUESTLOG)
        .WaitClosed(IW_QUESTLOG, 20)
        .Script("local quests = GET_GLOBAL_OBJECT('g_QuestStateManager') quests:CompleteQuest('demo_bonuses') "
                "quests:CompleteQuest('demo_scrap')")
        .WaitUntil("every row completed",
                   [&] {
                       // Completion marks the rows in place and leaves their order as it was.
                       return Rows(*list) ==
                              std::vector<std::string> {"+demo_visit_town", "+demo_bonuses", "+demo_scrap"};
                   },
                   10)
        .Check("no point left", [&] { return Points(*interface).empty(); })
        .Impulse(IM_UI_QUESTLOG)
        .WaitOpen(IW_QUESTLOG, 20)
        .Check("nothing selected, the name kept and no description",
               [&] {
                   // With no open quest left the selection is -1. The caption still shows the
                   // quest selected at the previous opening, while the description is emptied, so
                   // the two must not be expected to change together.
                   return list->GetSelected() == -1 && name->GetCaption() == "Gather the supply drops" &&
                          diz->GetCaption().IsEmpty();
               })
        .Impulse(IM_UI_QUESTLOG)
        .WaitClosed(IW_QUESTLOG, 20);
    RunUi(steps, 500);
    for (const std::string& row : Rows(*list))
        std::printf("quest log row: %s\n", row.c_str());

    // Both states are copied as strings before the save, so that they can't change with the load.
    // At this point they hold three rows with "+" and an empty list of points, so the comparison
    // also proves that the load brings back neither the failed race nor a point of a finished
    // quest.
    const std::vector<std::string> rows = Rows(*list);
    const std::vector<std::string> points = Points(*interface);
    ASSERT_TRUE(SaveGame(kQuestLogSave, game(), true));
    ASSERT_TRUE(LoadGame(game(), kQuestLogSave));
    // The rows and points are read only after a few frames have run on the loaded game.
    StepFrames(5);
    EXPECT_EQ(Rows(*list), rows) << "the log after the load";
    EXPECT_EQ(Points(*interface), points) << "the points after the load";
    EXPECT_EQ(CountInLog("NavPointManager was loaded with errors"), 0);
}

// Dust Town's barman through the dialogue replies: his greeting and the player's answers while
// the town offers a reach to the quarry post, the line that takes the quest, and the quest's
// description built from the reach templates once it is taken; a convoy's description points at
// its caravan.
TEST_F(GameRun, UiNpcReplies)
{
    StartTesterOnWithUi("demo", UnseenUi({.variables = {kStoppedClock}}));
    StepFramesInTime(kChaseFrames);
    IUiManager* interface = GetGameUiManager();
    auto* barman = dynamic_cast<ai::Npc*>(ai::theObjects->GetEntityByObjName("DustTownBar_Barman"));
    ASSERT_TRUE(interface && interface->GetRepliesManager() && barman);
    RepliesManager& replies = *interface->GetRepliesManager();
    // These start out empty, are filled by the steps that talk to the barman and take the convoy,
    // and are read by the checks after them. The order of the steps therefore matters, and the
    // reach is used again after RunUi.
    ai::DynamicQuest* reach = nullptr;
    const Reply* greeting = nullptr;
    std::vector<std::string> choices;
    const Reply* answer = nullptr;
    const Reply* offer = nullptr;
    ai::DynamicQuestConvoy* convoy = nullptr;
    UiSteps steps;
    steps.Script("GET_GLOBAL_OBJECT('g_ObjContainer'):GetEntityByObjName('DustTown'):GenerateDynamicQuestExplicit(3)")
        .Do("talk to the barman",
            [&] {
                // The loop doesn't stop at the first match: if several reaches are still not
                // taken, the last one in the object order is kept.
                for (ai::DynamicQuest* quest : ai::ObjectsInOrder<ai::DynamicQuest>())
                    if (quest->GetType() == ai::DQT_REACH && quest->GetStatus() == ai::DQS_NOT_TAKEN)
                        reach = quest;
                // The greeting feeds the next call: the player's choices are asked for as the
                // answers to this very reply, spoken to this barman.
                greeting = replies.GetHelloReply(barman);
                for (const Reply* choice : replies.GetPlayerChoices(greeting, barman))
                    choices.push_back(choice->GetName().c_str());
                // The answer is found from the player's line by its name, so it doesn't depend on
                // the position of that line among the choices.
                answer = replies.GetNpcAnswer(replies.GetReply("Player_AskWork"), barman);
                offer = replies.GetDynamicQuestReply(barman, reach);
                std::printf("barman: %s; player: %s %s; barman: %s; player: %s\n",
                            greeting ? greeting->GetName().c_str() : "-", choices.empty() ? "-" : choices[0].c_str(),
                            choices.size() > 1 ? choices[1].c_str() : "-", answer ? answer->GetName().c_str() : "-",
                            offer ? offer->GetName().c_str() : "-");
            })
        .Check("a reach on offer", [&] { return reach != nullptr; })
        .Check("a barman's greeting", [&] {
            // Either of two greetings is accepted, and the name found here is the base for the
            // name of the offer checked below.
            return greeting && (greeting->GetName() == "Dynamic00" || greeting->GetName() == "Dynamic01");
        })
        .Check("asking for work and leaving",
               [&] { return choices == std::vector<std::string> {"Player_AskWork", "Player_Leave"}; })
        .Check("the board's run", [&] { return answer && answer->GetName() == "Barman_Work"; })
        .Check("the line that takes the reach, by its time limit",
               [&] {
                   // A limit above -0.5 counts as timed, which keeps 0 among the timed ones and
                   // avoids comparing a float with an exact negative value. With the greeting
                   // "Dynamic01", a limit of 300 expects "Dynamic01_ReachTimelimited00" and a
                   // limit of -1 expects "Dynamic01_Reach00".
                   const char* word = reach->GetTimeLimit() > -0.5f ? "_ReachTimelimited00" : "_Reach00";
                   return offer && offer->GetName() == greeting->GetName() + word;
               })
        .Check("the barman published for the conditions only",
               [] { return tkx::g_Kernel->FindGlobalObject("g_CurrentNpc") == nullptr; })
        .Do("take it", [&] {
            // The quest is taken through the script interface by its object id. The result of the
            // call isn't looked at; the check of the description follows it.
            const std::string take = "GET_GLOBAL_OBJECT('g_ObjContainer'):GetEntityByObjId(" +
                                     std::to_string(reach->GetId()) + "):Take()";
            tkx::g_Kernel->GetScriptServer()->Execute(take.c_str(), "quest_ui_scenario");
        })
        .Check("its description from a reach template",
               [&] {
                   const QuestInfo* info = interface->GetQuestInfoManager()->GetDynamicQuestInfo(reach->GetId());
                   // Missing info becomes an empty text, which has neither of the two beginnings,
                   // so the check fails without reading a null pointer.
                   const CStr brief = info ? info->GetBriefDiz() : CStr();
                   std::printf("the reach's description: %s\n", brief.c_str());
                   const std::string text = brief.c_str();
                   // Two beginnings are allowed, one for each template the text may come from. A
                   // remaining "%" or VALUE_NOT_FOUND would show a placeholder that got no value.
                   return (text.starts_with("Deliver the cargo to ") || text.starts_with("A run to ")) &&
                          text.find("VALUE_NOT_FOUND") == std::string::npos && text.find('%') == std::string::npos;
               })
        .Script("GET_GLOBAL_OBJECT('g_ObjContainer'):GetEntityByObjName('DustTown'):GenerateDynamicQuestExplicit(4)")
        .Do("take the convoy",
            [&] {
                for (ai::DynamicQuestConvoy* quest : ai::ObjectsInOrder<ai::DynamicQuestConvoy>())
                    convoy = quest;
                // Without a convoy nothing is taken, and the next check fails on the null pointer.
                // The command text is a temporary that lives until the end of the whole statement,
                // so its c_str() stays valid during Execute.
                if (convoy)
                    tkx::g_Kernel->GetScriptServer()->Execute(
                        ("GET_GLOBAL_OBJECT('g_ObjContainer'):GetEntityByObjId(" + std::to_string(convoy->GetId()) + "):Take()").c_str(),
                        "quest_ui_scenario");
            })
        .Check("the convoy's description points at its caravan",
               [&] {
                   QuestInfo* info = convoy ? interface->GetQuestInfoManager()->GetDynamicQuestInfo(convoy->GetId()) : nullptr;
                   // The caravan is reached through the id the quest holds, and the cast gives
                   // null if that object is gone or is no team.
                   const auto* caravan =
                       convoy ? dynamic_cast<ai::Team*>(ai::theObjects->GetEntityByObjId(convoy->GetCaravanId())) : nullptr;
                   const CVector* at = info ? info->GetCoordinate("demo") : nullptr;
                   std::printf("the convoy's description: %s\n", info ? info->GetBriefDiz().c_str() : "-");
                   // The point must lie within 0.01 of the caravan's first vehicle, much tighter
                   // than the half unit of Near. The && order matters: the vehicle and the
                   // coordinate are dereferenced only after both are known to exist.
                   return info && std::string(info->GetBriefDiz().c_str()).starts_with("Escort the caravan to ") && caravan &&
                          caravan->GetVehicle(0) && at && (*at - caravan->GetVehicle(0)->GetPosition()).Length() < 0.01f;
               });
    RunUi(steps, 100);
    // Counted after all steps, so it covers the conditions run for the greeting, the choices, the
    // answer and the offer together.
    EXPECT_EQ(CountInLog("Fail to execute condition script"), 0);

    // The towns' prices and the demo quests' states as the interface reads them.
    const auto* dustTown = dynamic_cast<ai::Town*>(ai::theObjects->GetEntityByObjName("DustTown"));
    const auto* quarryPost = dynamic_cast<ai::Town*>(ai::theObjects->GetEntityByObjName("QuarryPost"));
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    ASSERT_TRUE(dustTown && quarryPost && prototypes);
    TownGoodsPrices prices;
    // Each entry maps a prototype id to a pair, the buy price first and the sell price second.
    ASSERT_TRUE(GetTownGoodsPrices(dustTown, prices));
    for (const auto& [id, price] : prices)
        std::printf("Dust Town goods %d: buy %d, sell %d\n", id, price.first, price.second);
    const int scrap = prototypes->GetPrototypeId("ware_scrap");
    const int cabin = prototypes->GetPrototypeId("haulerCabin");
    // at() throws for an id without an entry and never adds one, so the size compared with the
    // record below stays the size GetTownGoodsPrices gave.
    EXPECT_GT(prices.at(scrap).second, 0) << "the shop buys scrap";
    // The price calls tell their failures apart by negative values: -3 for goods not on sale, -2
    // for no workshop, -1 for an unknown town. A caller has to test the sign before using the
    // result as a price.
    EXPECT_EQ(GetTownBuyPrice(scrap, quarryPost->GetId()), -3) << "not on sale at the quarry post";
    // The arguments are the other way round than in GetTownBuyPrice: the town comes first here,
    // the prototype second. Both are integer ids, so the compiler won't notice a swap.
    EXPECT_EQ(GetTownSellPrice(quarryPost->GetId(), cabin), -2) << "no workshop at the quarry post";
    EXPECT_EQ(GetTownBuyPrice(scrap, -1), -1);
    // An unknown prototype gives 1 here, not a negative value as the town prices do.
    EXPECT_EQ(GetPrototypeHalfPrice(-1), 1);
    // The two bar lookups exclude each other: Dust Town's bar has its barman, so the second one
    // must find nothing.
    EXPECT_NE(GetTownBarWithBarman(dustTown), nullptr);
    EXPECT_EQ(GetTownBarWithoutBarman(dustTown), nullptr);
    ObjectInfo* record = interface->GetLevelInfoManager()->GetObjectInfo("demo", "DustTown");
    ASSERT_NE(record, nullptr);
    // The record's prices are refreshed before they are read. Only the number of entries is then
    // compared with the direct query, not the prices themselves.
    EXPECT_TRUE(record->RefreshPrices());
    EXPECT_EQ(record->GetPrices()->size(), prices.size());
    const int visit = ai::g_QuestManager->GetQuestId("demo_visit_town");
    // The visit is still running, as this test never moves the hauler into the town.
    EXPECT_EQ(GetQuestStatusKind(kStaticQuestKind, visit), 0);
    EXPECT_TRUE(HasQuestInfoOnCurrentLevel(kStaticQuestKind, visit));
    EXPECT_FALSE(HasQuestInfoOnCurrentLevel(kStaticQuestKind, ai::g_QuestManager->GetQuestId("demo_scrap")))
        << "the scrap collection points nowhere";
    EXPECT_EQ(GetQuestStatusKind(kDynamicQuestKind, reach->GetId()), 0) << "running";
    TrackedObjects* tracked = interface->GetTrackedObjects();
    // The reach must be found under its own class and under its base class as well, so a query for
    // the base sees the derived quests.
    for (const tkx::Class* cl : {ai::DynamicQuest::StaticClass(), ai::DynamicQuestReach::StaticClass()}) {
        const std::set<int>* ids = tracked->GetObjectIds(cl);
        EXPECT_TRUE(ids && ids->count(reach->GetId())) << "the reach tracked as a " << cl->m_name;
    }
    EXPECT_TRUE(tracked->GetObjectIds(ai::Town::StaticClass()) &&
                tracked->GetObjectIds(ai::Town::StaticClass())->count(dustTown->GetId()));

    // The hauler's parts the garage could mount, and its chassis property 10 without gadgets.
    ai::Vehicle* hauler = PlayerVehicle();
    const auto* shop = ai::theObjects->GetEntityByObjName("DustTownShop");
    ai::IResourceTypes* resources = ai::GetObjServices().resourceTypes;
    ASSERT_TRUE(hauler && shop && resources);
    std::vector<int> guns;
    // The list of guns is only printed and not checked, so an empty result doesn't fail the test.
    GetMountablePartsInWorkshop(resources->GetResourceId("GUN"), shop->GetId(), hauler->GetId(), guns);
    std::printf("guns Dust Town's shop could mount now: %zu, hauler's gadgets: %zu\n", guns.size(),
                size_t(hauler->GetGadgets().size()));
    std::vector<ai::Obj*> carriers;
    GetPropertyCarriers(10, hauler, carriers);
    // Exactly one carrier is required before carriers[0] is read below.
    ASSERT_EQ(carriers.size(), 1u);
    tkx::AIParam plain;
    float without = 0;
    ASSERT_TRUE(carriers[0]->GetPropertyByIndex(10, plain) && GetVehiclePropertyWithoutGadgets(10, hauler, without));
    std::printf("chassis property 10: %.3f, without gadgets %.3f\n", plain.AsFloat(), without);
    // Exact equality of floats is intended: with no gadget acting on the property, the value has
    // to come through without any arithmetic that could round it.
    EXPECT_EQ(without, plain.AsFloat()) << "no gadget changes the chassis";
    // The armour gadget adds 20 % of the default to the cabin's MaxDurability.
    ai::Obj* haulerCabin = hauler->GetPartByName("CABIN");
    ASSERT_NE(haulerCabin, nullptr);
    // The index is looked up by name on the cabin itself and then used for the current value, the
    // default and the value without gadgets, so all three speak of the same property.
    const int durability = haulerCabin->GetPropertyId("MaxDurability");
    tkx::AIParam value, initial;
    float cabinWithout = 0;
    ASSERT_TRUE(haulerCabin->GetPropertyByIndex(durability, value) &&
                haulerCabin->GetDefaultPropertyByIndex(durability, initial) &&
                GetPropertyWithoutGadgets(durability, haulerCabin, hauler, cabinWithout));
    std::printf("cabin MaxDurability %.3f (default %.3f), without gadgets %.3f\n", value.AsFloat(), initial.AsFloat(),
                cabinWithout);
    // The bonus is a share of the default, not of the current value. With a default of 100 and a
    // current value of 120, the result is 120 - 0.2 * 100 = 100; taking 20 % off the current value
    // would give 96.
    EXPECT_NEAR(cabinWithout, value.AsFloat() - 0.2f * initial.AsFloat(), 0.01f);
}

}  // namespace gamerun
