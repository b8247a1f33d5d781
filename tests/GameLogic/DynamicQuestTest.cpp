// Dynamic quests through a kind of the tests: the status machine from every status to every
// status with its effects, time limits, the manager's creation and its errors, the properties and
// the runtime XML, the build, relation changes and abandoning.
#include "PlayerWorldFixture.h"

#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/DynamicQuestManager.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Perks/PerkDefinitions.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace dynamicquesttest {
namespace {

using ai::DynamicQuest;
using Ints = std::vector<int>;

// The smallest concrete quest: a fixed reward, a fixed type and a count of the OnCreated calls, so
// that the tests see only the behaviour of the base class.
class TestQuest final : public DynamicQuest {
public:
    using DynamicQuest::DynamicQuest;
    // A constant, so each payment expected below is 250 whatever the player owns.
    int ComputeReward() const override { return 250; }
    // Reported even when the quest is made from the peace prototype, since both prototypes use
    // this class.
    int GetType() const override { return ai::DQT_HUNT; }
    void OnCreated() override { ++created; }
    int created = 0;
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
// The base is given as a function and not as a ready pointer, so this record doesn't depend on the
// order in which static objects are set up.
tkx::Class TestQuest::s_class = {"TestDynamicQuest", sizeof(TestQuest), nullptr, &DynamicQuest::StaticClass};

class TestQuestPrototypeInfo final : public ai::DynamicQuestPrototypeInfo {
public:
    TestQuestPrototypeInfo() : DynamicQuestPrototypeInfo(true) {}
    ai::Obj* CreateObject() const override { return new TestQuest(this); }
};

// Makes the record for the tests' own class and hands all other names on, so that the prototypes
// the player's world needs can still be made.
ai::PrototypeInfo* MakeQuestRecord(const CStr& className)
{
    if (className == "TestDynamicQuest")
        return new TestQuestPrototypeInfo;
    return playerworld::MakePlayerRecord(className);
}

// Registers the base class and then the tests' class for as long as this object lives.
struct QuestClasses {
    livetest::ScopedClass quest{DynamicQuest::StaticClass()};
    livetest::ScopedClass kind{&TestQuest::s_class};
};

// QuestClasses stands first among the bases on purpose. Bases are built in this order and
// destroyed in reverse, so the classes are known before PlayerWorld gets the prototypes that name
// them, and stay known until that world is gone.
class DynamicQuests : protected QuestClasses, public playerworld::PlayerWorld {
protected:
    DynamicQuests()
        : PlayerWorld("<Item Class='TestDynamicQuest' Name='dynamicQuestHunt' MinReward='100' TimeLimit='2'/>"
                      "<Item Class='TestDynamicQuest' Name='dynamicQuestPeace'/>",
                      &MakeQuestRecord)
    {
        DynamicQuest::RegisterProperties();
        player = NewPlayer();
        hirer = NewCrate(CVector(10, 5, 10));
        // The names matter as much as the ids: the quests keep them, CreateQuestByNames looks them
        // up, and a level's build finds the ids through them.
        container->SetObjName(hirer->GetId(), CStr("town"));
        hirer->SetBelong(1005);
        target = NewCrate(CVector(30, 5, 30));
        container->SetObjName(target->GetId(), CStr("camp"));
        // The two sides differ, so that a relation change can concern the hirer's side, 1005,
        // without concerning the target's.
        target->SetBelong(1042);
        // Drops what the setup itself sent, so each test starts with empty lists.
        Take();
    }

    TestQuest* NewQuest(int type = ai::DQT_HUNT)
    {
        // The cast holds for the hunt and peace types, whose prototypes both create a TestQuest.
        // On a failed creation it passes the null on.
        return static_cast<TestQuest*>(manager.CreateQuest(type, target->GetId(), hirer->GetId()));
    }
    // What happened since the last call: the game events to the player, the interface's events
    // (type, first and second integer) and the log.
    void Take()
    {
        // Both lists are filled anew on each call and their sources emptied. A test therefore
        // calls this once before the step it examines, to discard, and once after it, to collect.
        playerEvents.clear();
        for (const ai::GameEvent& event : game.events)
            if (event.m_recipient == player->GetId())
                playerEvents.push_back(event.m_eventId);
        game.events.clear();
        interfaceEvents.clear();
        for (const auto& [type, first, second, third, text] : application->TakeFullEvents())
            if (type == ai::AE_DYNAMIC_QUEST_CREATED || type == ai::AE_DYNAMIC_QUEST_CHANGED ||
                type == ai::AE_UI_NOTIFICATION)
                interfaceEvents.push_back({type, first, second});
    }
    void SetStatusProperty(DynamicQuest* quest, const char* name)
    {
        // Writing the property sets the status without the effects of SetStatus, which lets a test
        // start from a status such as COMPLETE without a payment or an event.
        quest->SetPropertyById(quest->GetPropertyId("status"), tkx::AIParam(CStr(name)));
    }

    test::LogCapture log;
    ai::DynamicQuestManager manager;
    ai::Player* player = nullptr;
    test::Crate* hirer = nullptr;
    test::Crate* target = nullptr;
    Ints playerEvents;
    std::vector<Ints> interfaceEvents;
};

TEST_F(DynamicQuests, EveryStatusToEveryStatus)
{
    // The order must follow the status numbers 0 to 4, because from and to are used as indexes
    // here.
    const char* const names[] = {"NOT_TAKEN", "PROCESSING", "COMPLETE", "FAILED", "FORGOTTEN"};
    struct Case {
        int from;
        int to;
        Ints playerEvents;
        bool notified;  // 66564 with the completion's number
    };
    // The allowed changes. The other 17 of the 25 pairs must do nothing: a status to itself and
    // whatever starts from COMPLETE, FAILED or FORGOTTEN. A quest not yet taken can fail or be
    // forgotten, but the player then gets only the unsubscription.
    const Case changes[] = {
        {0, 1, {ai::GE_SUBSCRIBE, ai::GE_DYNAMIC_QUEST_TAKEN}, false},
        {0, 2, {ai::GE_UNSUBSCRIBE, ai::GE_DYNAMIC_QUEST_COMPLETE}, true},
        {0, 3, {ai::GE_UNSUBSCRIBE}, false},
        {0, 4, {ai::GE_UNSUBSCRIBE}, false},
        {1, 0, {}, false},
        {1, 2, {ai::GE_UNSUBSCRIBE, ai::GE_DYNAMIC_QUEST_COMPLETE}, true},
        {1, 3, {ai::GE_UNSUBSCRIBE, ai::GE_DYNAMIC_QUEST_FAILED}, false},
        {1, 4, {ai::GE_UNSUBSCRIBE, ai::GE_DYNAMIC_QUEST_FORGOTTEN}, false},
    };
    for (int from = 0; from < 5; ++from)
        for (int to = 0; to < 5; ++to) {
            // Stays null for a pair that isn't listed, and null then means that nothing may change
            // in the checks below.
            const Case* change = nullptr;
            for (const Case& c : changes)
                if (c.from == from && c.to == to)
                    change = &c;
            // A new quest for each pair, since a finished one can't be brought back by SetStatus.
            TestQuest* quest = NewQuest();
            SetStatusProperty(quest, names[from]);
            // Both counters start at 2, so that a step up to 3, a reset to 0 and no change at all
            // can be told apart.
            player->GetPerks().SetCounter(ai::PC_DQ_COMPLETE_IN_ROW, 2);
            player->GetPerks().SetCounter(ai::PC_DQ_FAILED_IN_ROW, 2);
            const int money = player->GetMoney();
            Take();
            quest->SetStatus(to);
            Take();
            const std::string context = std::string(names[from]) + " to " + names[to];
            EXPECT_EQ(quest->GetStatus(), change ? to : from) << context;
            EXPECT_EQ(playerEvents, change ? change->playerEvents : Ints{}) << context;
            // The order counts too: the completion's notification comes before the event of the
            // changed status.
            std::vector<Ints> expected;
            if (change && change->notified)
                expected.push_back({ai::AE_UI_NOTIFICATION, ai::kQuestCompleteNotification, quest->GetId()});
            if (change)
                expected.push_back({ai::AE_DYNAMIC_QUEST_CHANGED, quest->GetId(), hirer->GetId()});
            EXPECT_EQ(interfaceEvents, expected) << context;
            // Being forgotten is the one change that also removes the quest. Complete and failed
            // quests stay alive.
            EXPECT_EQ(quest->IsAlive(), !(change && to == 4)) << context;
            EXPECT_EQ(player->GetMoney(), money + (change && to == 2 ? 250 : 0)) << context;
            // A completion raises its own row to 3 and clears the failures; a failure does the
            // reverse. Being taken, put back or forgotten leaves both at 2.
            const int completes = change && to == 2 ? 3 : change && to == 3 ? 0 : 2;
            const int failures = change && to == 2 ? 0 : change && to == 3 ? 3 : 2;
            EXPECT_EQ(player->GetPerks().GetCounter(ai::PC_DQ_COMPLETE_IN_ROW), completes) << context;
            EXPECT_EQ(player->GetPerks().GetCounter(ai::PC_DQ_FAILED_IN_ROW), failures) << context;
        }
}

TEST_F(DynamicQuests, WithoutALocalPlayerOnlyTheStatusAndTheInterfaceChange)
{
    TestQuest* quest = NewQuest();
    // Only the link to the local player is cut, after the quest was made. The player object lives
    // on, so its money and events can still be checked.
    playerworld::LocalPlayer() = nullptr;
    Take();
    const int money = player->GetMoney();
    quest->SetStatus(ai::DQS_COMPLETE);
    Take();
    EXPECT_EQ(quest->GetStatus(), ai::DQS_COMPLETE);
    EXPECT_EQ(player->GetMoney(), money);
    EXPECT_EQ(playerEvents, Ints{});
    EXPECT_EQ(interfaceEvents, (std::vector<Ints>{{ai::AE_DYNAMIC_QUEST_CHANGED, quest->GetId(), hirer->GetId()}}));
}

TEST_F(DynamicQuests, TimeLimitsAndTheRemainingTime)
{
    // The prototype's TimeLimit of 2 doesn't limit this quest by itself: it outlives 100000 s, and
    // -1 is the answer for a quest without a limit.
    TestQuest* untimed = NewQuest();
    untimed->SetStatus(ai::DQS_PROCESSING);
    untimed->Update(100000.0f, 0);
    EXPECT_EQ(untimed->GetStatus(), ai::DQS_PROCESSING);
    EXPECT_FLOAT_EQ(untimed->GetRemainingTime(), -1.0f);

    TestQuest* timed = NewQuest();
    timed->SetTimeLimit(10.0f);
    timed->Update(20.0f, 0);
    EXPECT_EQ(timed->GetStatus(), ai::DQS_NOT_TAKEN) << "time runs only in progress";
    timed->SetStatus(ai::DQS_PROCESSING);
    // Two steps of 5 s reach the limit of 10 exactly, which isn't yet too late. The 0.25 s below
    // make 10.25 and fail the quest. These steps are exact in binary, so rounding can't blur the
    // border.
    timed->Update(5.0f, 0);
    timed->Update(5.0f, 0);
    EXPECT_EQ(timed->GetStatus(), ai::DQS_PROCESSING) << "10 s of 10";
    Take();
    timed->Update(0.25f, 0);
    Take();
    EXPECT_EQ(timed->GetStatus(), ai::DQS_FAILED);
    ASSERT_FALSE(interfaceEvents.empty());
    // The time-out notification must be the first event, ahead of the one for the changed status.
    EXPECT_EQ(interfaceEvents[0], (Ints{ai::AE_UI_NOTIFICATION, ai::kQuestTimeOutNotification, timed->GetId()}));
    EXPECT_EQ(playerEvents, (Ints{ai::GE_UNSUBSCRIBE, ai::GE_DYNAMIC_QUEST_FAILED}));

    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    // Time overrun stays negative, as in 10 - 10.3 = -0.3. But 10 - 11 would give -1, the value
    // that means no limit, and 0 is expected in its place.
    for (const auto& [passed, remaining] : {std::pair{"10.3", -0.3f}, {"11", 0.0f}, {"4", 6.0f}}) {
        ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(file.get(), "Runtime");
        runtime->SetAttribute("TimeLimit", "10");
        runtime->SetAttribute("TimePassed", passed);
        timed->LoadRuntimeFromXml(file.get(), runtime.get());
        EXPECT_NEAR(timed->GetRemainingTime(), remaining, 1e-5f) << passed;
    }
}

TEST_F(DynamicQuests, TheManagerMakesQuestsForATargetAndAHirer)
{
    // The setup has logged already, so the searches below start from this position.
    const size_t before = log.texts().size();
    TestQuest* quest = NewQuest();
    ASSERT_NE(quest, nullptr);
    Take();
    EXPECT_EQ(quest->GetReward(), 250);
    EXPECT_EQ(quest->GetTargetObjId(), target->GetId());
    EXPECT_STREQ(quest->GetTargetName().c_str(), "camp");
    EXPECT_STREQ(quest->GetHirerName().c_str(), "town");
    EXPECT_EQ(quest->created, 2) << "the container's build, then the manager";
    // The first event comes from the container's build, when the hirer isn't known yet, and so
    // carries -1. The manager's own event has the hirer's id.
    EXPECT_EQ(interfaceEvents, (std::vector<Ints>{{ai::AE_DYNAMIC_QUEST_CHANGED, quest->GetId(), -1},
                                                  {ai::AE_DYNAMIC_QUEST_CREATED, quest->GetId(), hirer->GetId()}}));
    const std::vector<std::string> texts = log.texts();
    EXPECT_NE(std::find(texts.begin() + before, texts.end(), std::string((quest->Describe() + " created").c_str())),
              texts.end());
    EXPECT_NE(std::find(texts.begin() + before, texts.end(), "targetName = 'camp', hirerName = 'town', reward = 250"),
              texts.end());
    EXPECT_EQ(static_cast<const ai::DynamicQuestPrototypeInfo*>(quest->GetPrototypeInfo())->GetMinReward(), 100);
    EXPECT_TRUE(quest->GetDynamicQuestPrototype()->IsCombatQuest());

    // The object is the same TestQuest, so the difference comes from the type given to the
    // manager: for peace the target is the side 1042 and not the crate's id.
    DynamicQuest* peace = NewQuest(ai::DQT_PEACE);
    ASSERT_NE(peace, nullptr);
    Take();
    EXPECT_EQ(peace->GetTargetObjId(), 1042) << "the target's belong";
    EXPECT_STREQ(peace->GetTargetName().c_str(), "Belong_1042");
    EXPECT_EQ(interfaceEvents.back(), (Ints{ai::AE_UI_NOTIFICATION, 4, 0}));

    // Counted before the failures, to show that a refused creation leaves no object behind.
    const int objects = container->GetCount();
    const size_t failures = log.texts().size();
    EXPECT_EQ(manager.CreateQuest(ai::DQT_HUNT, 99999, hirer->GetId()), nullptr);
    EXPECT_EQ(manager.CreateQuest(ai::DQT_HUNT, target->GetId(), 99999), nullptr);
    // 9 and -1 lie outside the known types on either side and are refused like an unknown target
    // or hirer.
    EXPECT_EQ(manager.CreateQuest(9, target->GetId(), hirer->GetId()), nullptr);
    EXPECT_EQ(manager.CreateQuest(-1, target->GetId(), hirer->GetId()), nullptr);
    EXPECT_EQ(manager.CreateQuestByNames(ai::DQT_DESTROY, CStr("camp"), CStr("town")), nullptr) << "no prototype";
    EXPECT_EQ(container->GetCount(), objects);
    const std::vector<std::string> lines = log.texts();
    std::vector<std::string> expected(5, "Error: couldn't create dynamic quest");
    // Five creations fail with the same line. The last one, which has a type but no prototype,
    // logs the missing prototype just before its line, hence the insertion at index 4.
    expected.insert(expected.begin() + 4, "Error: No prototype 'dynamicQuestDestroy' registered");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + failures, lines.end()), expected);
    EXPECT_NE(manager.CreateQuestByNames(ai::DQT_HUNT, CStr("camp"), CStr("town")), nullptr);
}

TEST_F(DynamicQuests, PropertiesAndRuntimeTravelAndTheBuildFindsTheIdsAgain)
{
    TestQuest* quest = NewQuest();
    quest->SetRewardCoeff(1.5f);
    quest->SetTimeLimit(30.0f);
    quest->SetStatus(ai::DQS_PROCESSING);
    quest->Update(2.5f, 0);
    // The time in milliseconds is larger than 32 bits can hold, so the comparison after loading
    // would show a value cut short on the way.
    EXPECT_GT(quest->GetTakeGameTime().GetMs(), int64_t(1) << 32);
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(file.get(), "Object");
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(file.get(), "Runtime");
    // The state is split: status, reward and names go to the object's element, while times and the
    // coefficient go to the runtime element. Both are needed to restore a quest.
    quest->SaveToXml(file.get(), element.get());
    quest->SaveRuntimeToXml(file.get(), runtime.get());
    EXPECT_STREQ(element->GetAttribute("status"), "PROCESSING");
    EXPECT_STREQ(element->GetAttribute("reward"), "250");
    EXPECT_STREQ(element->GetAttribute("targetName"), "camp");
    EXPECT_EQ(element->GetAttribute("Belong"), nullptr) << "never saved";
    // Numbers are written with three decimals.
    EXPECT_STREQ(runtime->GetAttribute("TimePassed"), "2.500");
    EXPECT_STREQ(runtime->GetAttribute("RewardCoeff"), "1.500");

    // The copy starts as an untaken quest without a limit, so the status, the times and the
    // coefficient below have to come from the two elements.
    TestQuest* copy = NewQuest();
    copy->LoadFromXml(file.get(), element.get());
    copy->LoadRuntimeFromXml(file.get(), runtime.get());
    EXPECT_EQ(copy->GetStatus(), ai::DQS_PROCESSING);
    EXPECT_EQ(copy->GetReward(), 250);
    EXPECT_FLOAT_EQ(copy->GetRewardCoeff(), 1.5f);
    EXPECT_FLOAT_EQ(copy->GetTimeLimit(), 30.0f);
    EXPECT_FLOAT_EQ(copy->GetTimePassed(), 2.5f);
    EXPECT_EQ(copy->GetTakeGameTime().GetMs(), quest->GetTakeGameTime().GetMs());
    EXPECT_EQ(copy->GetTakeGameTime().GetStartMs(), quest->GetTakeGameTime().GetStartMs());

    // The runtime's ids stand in a saved game; a level's build takes them from the names.
    ref_ptr<tkx::cmn::XmlNode> stale = ai::NewElement(file.get(), "Runtime");
    // Ids that don't match the names the copy has loaded, to show which of the two a build trusts.
    stale->SetAttribute("HirerObjId", "77");
    stale->SetAttribute("TargetObjId", "78");
    copy->LoadRuntimeFromXml(file.get(), stale.get());
    container->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    copy->Build();
    EXPECT_EQ(copy->GetHirerObjId(), 77);
    container->SetSaveMode(ai::SAVE_MODE_LEVEL);
    // In level mode the same build replaces 77 and 78 by the ids found through the names town and
    // camp.
    copy->Build();
    EXPECT_EQ(copy->GetHirerObjId(), hirer->GetId());
    EXPECT_EQ(copy->GetTargetObjId(), target->GetId());

    TestQuest* unknown = NewQuest();
    Take();
    // An unknown status text is logged and read as FORGOTTEN. The quest stays alive where
    // SetStatus would have removed it, because the property only stores the value.
    SetStatusProperty(unknown, "DONE");
    Take();
    EXPECT_EQ(unknown->GetStatus(), ai::DQS_FORGOTTEN);
    EXPECT_TRUE(unknown->IsAlive()) << "no side effects";
    EXPECT_TRUE(playerEvents.empty());
    EXPECT_TRUE(interfaceEvents.empty());
    EXPECT_TRUE(test::Logged(log, "Error: undefined dynamic quest status: DONE"));
}

TEST_F(DynamicQuests, TheHirersSideTurningBreaksAQuestInProgress)
{
    TestQuest* offered = NewQuest();
    TestQuest* running = NewQuest();
    running->SetStatus(ai::DQS_PROCESSING);
    Take();
    ai::GameEvent other;
    other.m_eventId = ai::GE_RELATION_CHANGED;
    other.m_param1 = tkx::AIParam(1042);
    // The event is accepted with true although it changes nothing, so the return value doesn't
    // tell whether the quest was broken.
    EXPECT_TRUE(running->ProcessEvent(other));
    EXPECT_EQ(running->GetStatus(), ai::DQS_PROCESSING) << "another side";
    // The same event with only the side replaced, so the failure comes from the hirer's side,
    // 1005.
    ai::GameEvent hirers = other;
    hirers.m_param1 = tkx::AIParam(1005);
    EXPECT_TRUE(running->ProcessEvent(hirers));
    EXPECT_TRUE(offered->ProcessEvent(hirers));
    Take();
    EXPECT_EQ(running->GetStatus(), ai::DQS_FAILED);
    EXPECT_EQ(offered->GetStatus(), ai::DQS_FAILED) << "a quest not taken fails without the notification";
    const Ints broken = {ai::AE_UI_NOTIFICATION, ai::kQuestRelationBrokenNotification, running->GetId()};
    // Counted by the running quest's id, since the interface's list also holds the status events
    // of both quests.
    EXPECT_EQ(std::count(interfaceEvents.begin(), interfaceEvents.end(), broken), 1);
}

TEST_F(DynamicQuests, AbandoningForgetsAQuestInProgressAndRemovesTheOthers)
{
    TestQuest* offered = NewQuest();
    TestQuest* running = NewQuest();
    TestQuest* done = NewQuest();
    running->SetStatus(ai::DQS_PROCESSING);
    done->SetStatus(ai::DQS_COMPLETE);
    Take();
    // One quest in each situation: offered, in progress and complete. All three end up removed,
    // but by different ways.
    for (TestQuest* quest : {offered, running, done})
        static_cast<ai::IDynamicQuest*>(quest)->Abandon();
    Take();
    for (TestQuest* quest : {offered, running, done})
        EXPECT_FALSE(quest->IsAlive());
    EXPECT_EQ(running->GetStatus(), ai::DQS_FORGOTTEN);
    // An offered quest is removed as it stands, without passing through FORGOTTEN.
    EXPECT_EQ(offered->GetStatus(), ai::DQS_NOT_TAKEN);
    // Only the quest in progress goes through the status change, so the player and the interface
    // hear of that one alone.
    EXPECT_EQ(playerEvents, (Ints{ai::GE_UNSUBSCRIBE, ai::GE_DYNAMIC_QUEST_FORGOTTEN}));
    EXPECT_EQ(interfaceEvents, (std::vector<Ints>{{ai::AE_DYNAMIC_QUEST_CHANGED, running->GetId(), hirer->GetId()}}));
}

}  // namespace
}  // namespace dynamicquesttest
