// The player: its vehicle and radio as children, the battle state that drives the music, the
// game clock and the treasure detector.
#include "PlayerWorldFixture.h"

#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "support/AssertRecorder.h"
#include "support/Crate.h"

#include <cmath>

namespace playertest {
namespace {

using namespace ai;

// Drives the player through its children, incoming game events and timed updates, and checks the
// player's state together with the events queued for the application and those sent to the game.
// Announced steps the update a second at a time to show when the battle state changes. The quest
// and relation stubs give fixed answers or the value of a field that the test sets. Where earlier
// steps may have left events in a queue, the test empties it before the step it measures.
class Players : public playerworld::PlayerWorld {
protected:
    // The battle states announced (66554) by the updates, one entry per update.
    std::vector<std::vector<int>> Announced(Player* player, int updates)
    {
        std::vector<std::vector<int>> announced;
        for (int i = 0; i < updates; ++i) {
            player->Update(1.0f, 0);
            std::vector<int> states;
            // Taking the events empties the queue, so each entry shows one update; the first entry
            // also holds any state still queued from before the call.
            for (const auto& [type, i0, i1, i2, text] : application->TakeFullEvents())
                if (type == AE_BATTLE_STATE)
                    states.push_back(i0);
            announced.push_back(states);
        }
        return announced;
    }
};

// Gives the same tolerance for every pair and ignores the calls that would change it, so the test
// sets the value by writing the field.
struct Relations : IRelationTable {
    int GetRelation(int, int) override { return 1; }
    float GetTolerance(int, int) override { return tolerance; }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(Obj*, float) override {}
    float tolerance = 1.0f;
};

// A treasure hunt in progress whose treasure lies in the spot.
class TreasureHunt : public Obj, public ITreasureQuest {
public:
    int GetQuestState() const override { return 1; }
    ObjId GetTargetId() const override { return target; }
    ObjId target = INVALID_ID;
};

class TimedQuest : public Obj, public IDynamicQuest {
public:
    void Abandon() override {}
    float GetTimeLimit() const override { return limit; }
    // A negative limit stands for a quest without one; the open quest of the test keeps this
    // default.
    float limit = -1.0f;
};

class TreasureSpot : public test::Crate {
public:
    using Crate::Crate;
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
// The run-time class is named Location and has Crate's class as its parent; GetClass returns this
// record in place of the inherited one.
tkx::Class TreasureSpot::s_class = {"Location", sizeof(TreasureSpot), nullptr, &test::Crate::StaticClass};

TEST_F(Players, TheFirstVehicleStaysAndUnnamedOnesAreNamedByPlayerAndCount)
{
    const ObjId id = container->CreateObjectWithBelong(prototypes.GetPrototypeIdByName("player"), "", INVALID_ID, 1);
    auto* player = static_cast<Player*>(container->GetEntityByObjId(id));
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        Vehicle* hauler = NewHauler();
        player->AddChild(hauler);
        names.push_back(hauler->GetName().c_str());
        player->RemoveChild(hauler);
        EXPECT_FALSE(hauler->IsPlayerVehicle());
    }
    // The third vehicle gets _2 though the first two are gone, so the number counts vehicles taken
    // over time, not those held now.
    EXPECT_EQ(names.back(), "PlayerVehicle_" + std::to_string(id) + "_2");

    Vehicle* first = NewHauler("first");
    Vehicle* second = NewHauler("second");
    player->AddChild(first);
    player->AddChild(second);
    EXPECT_EQ(player->GetVehicle(), first);
    EXPECT_TRUE(first->IsPlayerVehicle());
    EXPECT_FALSE(second->IsPlayerVehicle());
    // The second vehicle is refused while the first is held, and is left as it was: no parent and
    // its own name.
    EXPECT_EQ(second->GetParentId(), INVALID_ID);
    EXPECT_EQ(second->GetName(), "second");

    // The place must be free first; the next vehicle is then made with the player's id as parent
    // already, before AddChild is called for it.
    player->RemoveChild(first);
    const ObjId made = container->CreateNewObject(prototypes.GetPrototypeIdByName("hauler"), "", id, 1);
    player->AddChild(container->GetEntityByObjId(made));
    EXPECT_EQ(player->GetVehicle(), container->GetEntityByObjId(made)) << "a child made under the player stays";
}

TEST_F(Players, OnlyTheLocalPlayerAnnouncesItsVehicleAndLetsTheRadioListen)
{
    Player* remote = NewPlayer(false);
    Player* local = NewPlayer();
    RadioManager* radio = NewRadio();
    local->AddChild(radio);
    EXPECT_EQ(local->GetRadioManagerId(), radio->GetId());
    EXPECT_EQ(TakeSubscriptions(), (std::vector<std::vector<int>>{{GE_SUBSCRIBE, local->GetId(), radio->GetId(), 68}}));
    application->TakeFullEvents();

    Vehicle* remoteHauler = NewHauler();
    Vehicle* hauler = NewHauler();
    // Making the haulers may queue events of its own, which are thrown away so that the silence
    // checked after the remote AddChild concerns that call alone.
    application->TakeFullEvents();
    game.events.clear();
    remote->AddChild(remoteHauler);
    EXPECT_TRUE(application->TakeFullEvents().empty());
    EXPECT_TRUE(game.events.empty());

    // The vehicle change, then the town report: no town holds the hauler.
    local->AddChild(hauler);
    EXPECT_EQ(application->TakeEvents(),
              (std::vector<testsupport::DeviceApplication::Event>{{66544, 0, ""}, {66568, -1, ""}}));
    const std::vector<GameEvent> sent = game.events;
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().m_eventId, GE_PLAYER_VEHICLE_CHANGED);
    const int h = hauler->GetId();
    const int r = radio->GetId();
    // Taking the vehicle subscribes the radio to three of its events, and losing it must cancel
    // the same three, as the check after the death shows.
    EXPECT_EQ(TakeSubscriptions(), (std::vector<std::vector<int>>{{GE_SUBSCRIBE, h, r, 8},
                                                                   {GE_SUBSCRIBE, h, r, 43},
                                                                   {GE_SUBSCRIBE, h, r, 46}}));

    GameEvent death;
    death.m_eventId = GE_OBJECT_DIE;
    death.m_sender = h;
    EXPECT_TRUE(local->ProcessEvent(death));
    EXPECT_EQ(local->GetVehicle(), nullptr);
    EXPECT_FALSE(hauler->IsPlayerVehicle());
    EXPECT_EQ(local->GetRespawnWait(), 0.0f);
    EXPECT_EQ(application->TakeEvents(), (std::vector<testsupport::DeviceApplication::Event>{{66544, 0, ""}}));
    EXPECT_EQ(TakeSubscriptions(), (std::vector<std::vector<int>>{{GE_UNSUBSCRIBE, h, r, 8},
                                                                   {GE_UNSUBSCRIBE, h, r, 43},
                                                                   {GE_UNSUBSCRIBE, h, r, 46}}));

    // While the profile's stored player loads, the vehicle taken reports no town.
    container->SetOrdinaryPlay(false);
    Vehicle* stored = NewHauler();
    application->TakeEvents();
    local->AddChild(stored);
    EXPECT_EQ(application->TakeEvents(), (std::vector<testsupport::DeviceApplication::Event>{{66544, 0, ""}}));
    container->SetOrdinaryPlay(true);
}

TEST_F(Players, ABattleEventSwitchesTheMusicAndSevenQuietSecondsEndIt)
{
    Player* player = NewPlayer();
    EXPECT_EQ(Announced(player, 2), (std::vector<std::vector<int>>{{}, {0}})) << "the initial state";
    GameEvent notice;
    notice.m_eventId = GE_NOTICE_ENEMY;
    player->ProcessEvent(notice);
    // States are announced on change only. The notice gives 2 at the first update, six updates
    // pass in silence, and the eighth, seven seconds after the first, gives 0.
    std::vector<std::vector<int>> expected(8);
    expected[0] = {2};
    expected[7] = {0};
    EXPECT_EQ(Announced(player, 8), expected);
    EXPECT_EQ(Announced(player, 2), (std::vector<std::vector<int>>{{}, {}}));
}

TEST_F(Players, AnAttackerStartsABattleOnlyAtATolerateOfOneOrLess)
{
    Relations relations;
    GetObjServices().relations = &relations;
    Player* player = NewPlayer();
    Vehicle* attacker = NewHauler();
    Announced(player, 2);
    // The order matters: once 1.0 has started a battle, a state of 2 would not be announced again,
    // so the silent 1.5 has to be tried first.
    for (const auto& [tolerance, battle] : {std::pair{1.5f, false}, std::pair{1.0f, true}}) {
        relations.tolerance = tolerance;
        GameEvent attack;
        attack.m_eventId = GE_UNDER_ATTACK;
        attack.m_param1 = tkx::AIParam(attacker->GetId());
        player->ProcessEvent(attack);
        EXPECT_EQ(Announced(player, 1).front(), battle ? std::vector<int>{2} : std::vector<int>{}) << tolerance;
    }
}

TEST_F(Players, ARemotePlayersCameraKeepsItsOffsetFromTheVehicle)
{
    Player* remote = NewPlayer(false);
    Vehicle* hauler = NewHauler();
    remote->AddChild(hauler);
    CameraParams camera;
    // The camera's offset from the vehicle is +3 in y and -10 in z. When the vehicle moves 5 along
    // x, the camera has to follow by the same 5 after one update.
    camera.WorldOrigin = hauler->GetPosition() - CVector(0.0f, -3.0f, 10.0f);
    remote->SetControlInput(camera);
    hauler->SetPosition(hauler->GetPosition() + CVector(5.0f, 0.0f, 0.0f));
    remote->Update(0.1f, 0);
    const CVector expected = hauler->GetPosition() - CVector(0.0f, -3.0f, 10.0f);
    EXPECT_NEAR((remote->GetCamera().WorldOrigin - expected).Length(), 0.0f, 0.001f);
}

TEST_F(Players, OnlyQuestsWithATimeLimitMarkOneTaken)
{
    Player* player = NewPlayer();
    auto* timed = new TimedQuest;
    timed->limit = 300.0f;
    auto* open = new TimedQuest;
    container->AddObject(timed);
    container->AddObject(open);
    // The rows form one sequence on the same player: the failure of the open quest leaves the flag
    // set by the timed one, and either completing or forgetting the timed quest clears it.
    const struct {
        int event;
        Obj* quest;
        bool taken;
    } cases[] = {{GE_DYNAMIC_QUEST_TAKEN, open, false},     {GE_DYNAMIC_QUEST_TAKEN, timed, true},
                 {GE_DYNAMIC_QUEST_FAILED, open, true},     {GE_DYNAMIC_QUEST_COMPLETE, timed, false},
                 {GE_DYNAMIC_QUEST_TAKEN, timed, true},     {GE_DYNAMIC_QUEST_FORGOTTEN, timed, false}};
    for (const auto& c : cases) {
        GameEvent event;
        event.m_eventId = c.event;
        event.m_sender = c.quest->GetId();
        EXPECT_TRUE(player->ProcessEvent(event));
        EXPECT_EQ(player->IsTimeLimitedQuestTaken(), c.taken) << c.event;
    }
}

TEST_F(Players, TheNetworkRespawnWaitRunsForAParticipantWithoutAVehicle)
{
    GetLiveWorldServices().isNetworkGame = [] { return true; };
    Player* player = NewPlayer();
    player->Update(0.5f, 0);
    EXPECT_FLOAT_EQ(player->GetRespawnWait(), 0.0f) << "not before the game gave it a server id";
    container->AddServerObject(player, -1);
    // Two updates of 0.5 add up to 1.0, as the first update counted nothing. Taking a vehicle
    // later holds the wait at 1.0, and losing it puts the wait back to 0.
    player->Update(0.5f, 0);
    player->Update(0.5f, 0);
    EXPECT_FLOAT_EQ(player->GetRespawnWait(), 1.0f);
    Vehicle* hauler = NewHauler();
    player->AddChild(hauler);
    player->Update(0.5f, 0);
    EXPECT_FLOAT_EQ(player->GetRespawnWait(), 1.0f) << "not while it drives";
    player->RemoveChild(hauler);
    EXPECT_FLOAT_EQ(player->GetRespawnWait(), 0.0f);
    GetLiveWorldServices().isNetworkGame = nullptr;
}

TEST_F(Players, TheGameClockCountsWholeSeconds)
{
    Player* player = NewPlayer();
    // 3725 * 4 steps of 0.25 make 3725 seconds, which is 1 hour, 2 minutes and 5 seconds. A
    // quarter is exact in binary, so the long sum gathers no rounding error.
    for (int i = 0; i < 3725 * 4; ++i)
        player->Update(0.25f, 0);
    EXPECT_EQ(player->GetSecondsFromGameStart(), 3725);
    EXPECT_EQ(player->GetGameTimeText(), "001:02:05");
}

TEST_F(Players, TheTreasureDetectorBeepsFasterNearTheTreasure)
{
    GlobalProperties& properties = g_GlobalProperties;
    // The properties are global, so a copy is kept and put back at the end for the tests that
    // follow.
    const GlobalProperties saved = properties;
    properties.m_dqMaxBeepDistance = 100.0f;
    properties.m_dqBeepIntervalForMaxDistance = 30.0f;
    properties.m_dqBeepSoundName = "beep";
    Player* player = NewPlayer();
    Vehicle* hauler = NewHauler();
    player->AddChild(hauler);
    ASSERT_TRUE(player->AddQuestItem(CStr("quest_goldsellector"), true));

    player->Update(0.5f, 0);
    EXPECT_FLOAT_EQ(player->GetBeepCountdown(), 30.0f) << "no quest: the longest interval";

    auto* spot = new TreasureSpot(Record("roleMeat"));
    container->AddObject(spot);
    spot->SetPosition(hauler->GetPosition() + CVector(50.0f, 0.0f, 0.0f));
    auto* hunt = new TreasureHunt;
    container->AddObject(hunt);
    hunt->target = spot->GetId();
    // 31 seconds use up the countdown of 30, so a new interval is set from the distance: 50 of 100
    // gives half of 30, which is 15.
    player->Update(31.0f, 0);
    EXPECT_NEAR(player->GetBeepCountdown(), 15.0f, 0.01f);

    // The distance cannot be divided by a maximum of 0, so when the 15 runs out the longest
    // interval is used again.
    properties.m_dqMaxBeepDistance = 0.0f;
    player->Update(16.0f, 0);
    EXPECT_FALSE(std::isnan(player->GetBeepCountdown()));
    EXPECT_FLOAT_EQ(player->GetBeepCountdown(), 30.0f) << "no beep every frame";
    properties = saved;
}

}  // namespace
}  // namespace playertest
