// The walking platform boss on the demo walker models: its arm's cycle (the freeze on friendly
// players, the loads that die in the grip and the report to the owner, the carry and the turn,
// the empty lists), the boss's script of states (the return state, a state within reach, the
// overshooting walk, the jump to the block's release, the events that move it on), a boss loaded
// dead, a missing or foreign arm, the arm record's parent and the saved states.
#include "PlayerWorldFixture.h"

#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelRecords.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/Monsters/Boss02.h"
#include "GameLogic/Objects/Monsters/Boss02Arm.h"
#include "GameLogic/Objects/Monsters/Boss02ArmPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/Boss02PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace boss02test {
namespace {

using ai::Boss02;
using ai::Boss02Arm;
using ai::BossMetalArmLoad;

// Plays the walking boss frame by frame without a game loop: a step moves the arm's animation time
// on, updates the boss and then its arm, and delivers the events they queued. The boss counts its
// states from -1, before its block is set down, through the placed states and an added return
// state, to its death. It puts the arm into custom states for the block and the dying, and the
// arm's events in turn move the boss on. Whether the arm acts at all depends on the relation
// between its side and that of the player's vehicle, which the fixture controls.
constexpr int kBossSide = 1;
constexpr int kPlayerSide = 2;
constexpr int kFriendSide = 3;
constexpr int kNeutralSide = 4;
// Has to match the "Pos" that NewBoss writes, since the tests measure walks and placed states from
// here.
const CVector kBossSpot(16.0f, 0.0f, 16.0f);

// The four classes named here get the game's own records; any other class name goes on to the
// player world's factory.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    for (const char* name : {"BlastWave", "BossMetalArmLoad", "Boss02", "Boss02Arm"})
        if (className == name)
            return ai::CreatePrototypeInfo(className);
    return playerworld::MakePlayerRecord(className);
}

// The player's side is the boss's enemy, the friend's its ally, the neutral side neutral.
struct Sides : ai::IRelationTable {
    // The order of the checks decides mixed pairs: a side with itself is 4 even for the friend,
    // and friend with neutral is 3 because the friend is asked first. What is left, such as boss 1
    // against player 2, is 1, an enemy.
    int GetRelation(int a, int b) override
    {
        if (a == b)
            return 4;
        if (a == kFriendSide || b == kFriendSide)
            return 3;
        return (a == kNeutralSide || b == kNeutralSide) ? 2 : 1;
    }
    // The rest of the interface does nothing, so a hit during a test cannot shift the relations.
    float GetTolerance(int, int) override { return 0.0f; }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(ai::Obj*, float) override {}
};

// A base of the fixture listed ahead of PlayerWorld, so it is constructed first: the classes must
// be registered before the world is made and looks them up by name.
struct WalkingBossClasses {
    livetest::ScopedClass simple{ai::SimplePhysicObj::StaticClass()};
    livetest::ScopedClass dummy{ai::DummyObject::StaticClass()};
    livetest::ScopedClass load{BossMetalArmLoad::StaticClass()};
    livetest::ScopedClass wave{ai::BlastWave::StaticClass()};
    livetest::ScopedClass boss{Boss02::StaticClass()};
    livetest::ScopedClass arm{Boss02Arm::StaticClass()};
};

// Held outside the fixture because the callback given to the services captures nothing. The
// reference lets the fixture set the vehicle and clear it again.
ai::Obj*& PlayerVehicle()
{
    static ai::Obj* vehicle = nullptr;
    return vehicle;
}

// Several tests count on these numbers: a load is picked up at frame 2, the block is gripped at 6
// and let go at 110, and the arm turns 1 radian a second.
const std::string kArmKeys =
    "ResourceType='VEHICLE_PART' ModelFile='boss_walker_arm' Mass='10' Durability='100' TurningSpeed='1' "
    "FrameToPickUpLoad='2' LoadPointForLoad='LoadPointForLoad' FrameToPickUpContainerForBlock='6' "
    "FrameToReleaseContainerForBlock='110' FrameToPickUpContainerForDie='2' FrameToReleaseContainerForDie='10' "
    "ActionForBlock='BLOCK1' ActionForDie='DEATH1' ";
// With a single attack in the list, the arm's current attack can only be index 0.
const std::string kAttacks = "<AttackActions><Attack Action='ATTACK1' FrameToReleaseLoad='3'/></AttackActions>";

// An empty arm name leaves the ARM slot described but without a part, and empty states give a boss
// that has only its return state. The speed of 4 units a second is the base of the walking sums
// below.
std::string BossItem(const char* name, const char* arm, const std::string& states)
{
    std::string item = std::string("<Item Class='Boss02' Name='") + name +
                       "' Speed='4' ContainerPrototype='box' MassSize='4 3 4'>"
                       "<MainPartDescription id='PLATFORM' partResourceType='VEHICLE_PART'>"
                       "<PartDescription id='ARM' partResourceType='VEHICLE_PART' lpName='LP_ARM'/>"
                       "</MainPartDescription><Parts><Part id='PLATFORM' Prototype='platform'/>";
    if (*arm)
        item += std::string("<Part id='ARM' Prototype='") + arm + "'/>";
    return item + "</Parts>" + states + "</Item>";
}

class WalkingBosses : protected WalkingBossClasses, public playerworld::PlayerWorld {
protected:
    // The second state of "walker" lies about 0.22 from its first, near enough that no walk is
    // needed. "bareArm" lacks attacks and a critical number of loads. "plainArm" has the arm's
    // model but is an ordinary VehiclePart, so a boss cannot use it as its arm.
    WalkingBosses()
        : PlayerWorld("<Item Class='BlastWave' Name='wave' Radius='4'/>"
                      "<Item Class='BossMetalArmLoad' Name='crate' ModelFile='demo_barrel' Mass='10' MaxHealth='50' "
                      "  BlastWavePrototype='wave'/>"
                      "<Item Class='BossMetalArmLoad' Name='box' ModelFile='demo_crate' Mass='100' MaxHealth='500'/>"
                      "<Item Class='VehiclePart' Name='platform' ResourceType='VEHICLE_PART' "
                      "  ModelFile='boss_walker_platform' Mass='100' Durability='100' LoadPoints='LP_ARM'/>"
                      "<Item Class='VehiclePart' Name='plainArm' ResourceType='VEHICLE_PART' "
                      "  ModelFile='boss_walker_arm' Mass='10' Durability='100'/>"
                      "<Item Class='Boss02Arm' Name='arm' " + kArmKeys + "CriticalNumExplodedLoads='3'>" + kAttacks +
                          "</Item>"
                      "<Item Class='Boss02Arm' Name='bareArm' " + kArmKeys + "/>" +
                      BossItem("walker", "arm",
                               "<States><State LoadPrototypes='crate' RelPos='10 0 0'/>"
                               "<State LoadPrototypes='' RelPos='10.2 0 0.1'/></States>") +
                      BossItem("stayer", "arm", "") +
                      BossItem("bare", "bareArm", "<States><State RelPos='0 0 10'/></States>") +
                      BossItem("armless", "", "<States><State RelPos='6 0 0'/></States>") +
                      BossItem("foreignArm", "plainArm", "<States><State RelPos='6 0 0'/></States>"),
                      &MakeRecord)
    {
        ai::SimplePhysicObj::RegisterProperties(nullptr);
        // Points to a member of the fixture, so the destructor has to reset it before that member
        // is gone.
        ai::GetObjServices().relations = &sides;
        ai::GetLiveWorldServices().playerVehicle = [] { return PlayerVehicle(); };
        // Far from the boss at (16, 16), so nothing starts until a test calls Approach.
        hauler = NewVehicle("hauler", CVector(120.0f, 5.0f, 120.0f));
        hauler->SetBelong(kPlayerSide);
        PlayerVehicle() = hauler;
    }
    ~WalkingBosses() override
    {
        // The objects go first, while the relation table and the vehicle callback they may use are
        // still in place.
        container->Clear(true);
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        ai::GetObjServices().relations = nullptr;
        PlayerVehicle() = nullptr;
    }
    // A boss of the prototype read from the object element as a level reads it.
    Boss02* LoadBoss(const char* prototype, tkx::cmn::XmlFile* document, tkx::cmn::XmlNode* element)
    {
        const ai::ObjId id = container->CreateObject(prototypes.GetPrototypeIdByName(prototype), "", ai::INVALID_ID);
        auto* boss = static_cast<Boss02*>(container->GetEntityByObjId(id));
        // The element is read before the build because the boss's position comes from it and the
        // states are placed from that position. The side is set before the build as well.
        boss->LoadFromXml(document, element);
        boss->SetBelong(kBossSide);
        boss->BuildIfNeeded();
        boss->PostBuildIfNeeded();
        return boss;
    }
    // A boss of the prototype placed at the spot: its states there.
    Boss02* NewBoss(const char* prototype = "walker")
    {
        auto document = test::NewDocument();
        auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
        element->SetAttribute("Pos", "16 0 16");
        return LoadBoss(prototype, document.get(), element.get());
    }
    // The player's vehicle 40 units from the boss.
    void Approach() { hauler->SetPosition(kBossSpot + CVector(0.0f, 5.0f, 40.0f)); }
    // The queued events delivered in order, those their handlers queue too; the ids of those
    // that reached the recipient kept.
    void Deliver(ai::ObjId recipient = ai::INVALID_ID, std::vector<int>* heard = nullptr)
    {
        // The size is read anew in each round because a handler may queue more events, such as the
        // arm's report to the boss when a load dies; those are delivered in the same call.
        for (size_t i = 0; i < game.events.size(); ++i) {
            // Taken as a copy, because the queue may move its elements when a handler adds to it.
            const ai::GameEvent event = game.events[i];
            if (heard && event.m_recipient == recipient)
                heard->push_back(event.m_eventId);
            // A recipient that no longer exists is skipped, and its event is dropped with the
            // others below.
            if (ai::Obj* target = container->GetEntityByObjId(event.m_recipient))
                target->ProcessEvent(event);
        }
        game.events.clear();
    }
    // One update of the boss and its arm after the arm's animation moved on by the milliseconds.
    void Step(Boss02* boss, float dt = 0.1f, int milliseconds = 100, std::vector<int>* heard = nullptr)
    {
        // The id is fetched ahead of the updates, so delivery afterwards goes by id and not
        // through the pointer.
        const ai::ObjId id = boss->GetId();
        if (Boss02Arm* arm = boss->Arm()) {
            SgNode* node = arm->GetNode();
            // The animation time is moved by hand, apart from dt: a step may walk the boss for 0.3
            // s while the arm's action advances by 100 ms.
            ai::SetNodeAnimTime(node, ai::GetNodeAnimTime(node) + milliseconds);
            boss->Update(dt, 0);
            arm->Update(dt, 0);
        } else {
            // For a boss without a usable arm, Arm() gives null and only the boss is updated.
            boss->Update(dt, 0);
        }
        Deliver(id, heard);
    }
    // Steps until the condition holds; false when 200 steps do not reach it.
    template <class Condition> bool StepUntil(Boss02* boss, Condition condition)
    {
        // The condition is asked before each step, so one that already holds costs no step. 200
        // default steps make 20 seconds.
        for (int i = 0; i < 200 && !condition(); ++i)
            Step(boss);
        return condition();
    }
    // The boss woken and its block set down.
    void PlaceBlock(Boss02* boss)
    {
        Approach();
        // The state number leaves -1 when the block is released, so waiting for 0 or more waits
        // for exactly that. The helper returns void because the ASSERT macros demand it.
        ASSERT_TRUE(StepUntil(boss, [&] { return boss->GetNumState() >= 0; }));
    }
    BossMetalArmLoad* Held(const Boss02Arm* arm) const
    {
        // The cast gives null both when no object has the id and when it is of another class, so
        // the callers test a single result.
        return dynamic_cast<BossMetalArmLoad*>(container->GetEntityByObjId(arm->GetLoadId()));
    }
    static void Shoot(BossMetalArmLoad* load)
    {
        // 100 is more than the 50 health of a "crate", so one shot is enough. Applying the queue
        // at once makes the load die here and not in a later update.
        load->AddModifier("hp", "+ -100");
        load->ApplyQueuedModifiers();
    }

    Sides sides;
    ai::Vehicle* hauler = nullptr;
};

TEST_F(WalkingBosses, AFriendlyNeutralOrOwnVehicleFreezesTheArm)
{
    Boss02* boss = NewBoss();
    PlaceBlock(boss);
    // Until the walk to the first state is over the arm does not attack, so the freeze would prove
    // nothing before this point.
    ASSERT_TRUE(StepUntil(boss, [&] { return boss->GetMoveState() == ai::BOSS02_STANDING; }));
    Boss02Arm* arm = boss->Arm();
    ASSERT_EQ(arm->GetAttackState(), ai::ARM_ATTACKING);
    // These sides give the relations 3, 2 and 4, so every answer of the table other than enemy is
    // covered.
    for (const int side : {kFriendSide, kNeutralSide, kBossSide}) {
        SCOPED_TRACE(side);
        hauler->SetBelong(side);
        // The vehicle is mainly along +z from the boss. In the 3 seconds below, an arm turning at
        // 1 radian a second would visibly leave +x.
        arm->SetDirection(CVector(1.0f, 0.0f, 0.0f));
        for (int i = 0; i < 30; ++i)
            Step(boss);
        EXPECT_EQ(arm->GetAttackState(), ai::ARM_ATTACKING);
        EXPECT_EQ(arm->GetLoadId(), ai::INVALID_ID);
        EXPECT_NEAR(arm->GetDirection().x, 1.0f, 1e-4f) << "no turn";
    }
    // Nothing but the side changes here, so the load taken afterwards shows that the relation
    // alone held the arm back.
    hauler->SetBelong(kPlayerSide);
    EXPECT_TRUE(StepUntil(boss, [&] { return arm->GetLoadId() != ai::INVALID_ID; })) << "hostile again, it takes a load";
}

TEST_F(WalkingBosses, LoadsDiedInTheGripCountAndTheThirdTellsTheOwner)
{
    Boss02* boss = NewBoss();
    PlaceBlock(boss);
    Boss02Arm* arm = boss->Arm();
    std::vector<int> heard;
    for (int load = 1; load <= 3; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(StepUntil(boss, [&] { return arm->GetLoadId() != ai::INVALID_ID; }));
        ASSERT_EQ(arm->GetAttackState(), ai::ARM_CHARGING);
        BossMetalArmLoad* held = Held(arm);
        ASSERT_NE(held, nullptr);
        // While it is gripped, the load lets other bodies pass.
        EXPECT_EQ(held->GetCollisionMode(), ai::LCM_PASS);
        Shoot(held);
        // This carries the news of the death to the arm, and with the third load also the event
        // which the arm then queues for the boss.
        Deliver(boss->GetId(), &heard);
        // The count runs 1, 2 and back to 0: reaching the critical 3 resets it.
        EXPECT_EQ(arm->GetNumExplodedLoads(), load % 3);
        // The third death has moved the boss on, so the checks for the rest of the charge apply to
        // the first two loads only.
        if (load == 3)
            break;
        EXPECT_TRUE(arm->IsCurLoadExploded());
        EXPECT_EQ(std::count(heard.begin(), heard.end(), ai::GE_BOSS_CRITICAL_LOADS_EXPLODED), 0);
        // No new load for the rest of this charge; the next attack still plays.
        while (arm->GetAttackState() == ai::ARM_CHARGING) {
            // The charge has to run its course with an empty grip; a load picked up here would
            // hide that the last one was lost.
            Step(boss);
            EXPECT_EQ(arm->GetLoadId(), ai::INVALID_ID);
        }
        EXPECT_EQ(arm->GetAttackState(), ai::ARM_ATTACKING);
        EXPECT_EQ(arm->GetCurAttackAction(), 0);
        EXPECT_EQ(arm->GetNodeAction(), 4);
    }
    EXPECT_EQ(std::count(heard.begin(), heard.end(), ai::GE_BOSS_CRITICAL_LOADS_EXPLODED), 1)
        << "the arm's event reached its owner";
    // State 1 is within reach of state 0, so the boss arrives without a walk and the number is the
    // visible sign.
    EXPECT_EQ(boss->GetNumState(), 1) << "and moved the boss on";
}

TEST_F(WalkingBosses, TheCarryKeepsTheVelocityOfTinyStepsAndTheTurnIgnoresATargetStraightBehind)
{
    Boss02* boss = NewBoss();
    PlaceBlock(boss);
    Boss02Arm* arm = boss->Arm();
    ASSERT_TRUE(StepUntil(boss, [&] { return arm->GetLoadId() != ai::INVALID_ID; }));
    BossMetalArmLoad* held = Held(arm);
    // Pushed 1 unit off the grip, the load is pulled back by the carry: -1 unit in 0.5 s is the -2
    // expected below.
    held->SetPosition(held->GetPosition() + CVector(1.0f, 0.0f, 0.0f));
    arm->CarryLoad(0.5f);
    const CVector velocity = arm->GetCurLoadVelocity();
    EXPECT_NEAR(velocity.x, -2.0f, 1e-3f);
    held->SetPosition(held->GetPosition() + CVector(1.0f, 0.0f, 0.0f));
    // The same push over 0.001 s would work out as -1000, so such a tiny step must leave the
    // stored velocity alone.
    arm->CarryLoad(0.001f);
    EXPECT_NEAR(arm->GetCurLoadVelocity().x, velocity.x, 1e-6f) << "dt <= 0.001 keeps the velocity";

    struct Case {
        CVector direction;
        float dt;
        CVector expected;
    };
    const float quarter = std::sqrt(0.5f);
    // At 1 radian a second, 0.5 s turns the arm from +z by 0.5 radians toward +x. In the second
    // case 10 s are more than enough, so the turn stops at the target, and the height of 5 plays
    // no part. The third target is straight behind, which gives no side to turn to, and the arm
    // stays.
    for (const Case& c : {Case{CVector(1.0f, 0.0f, 0.0f), 0.5f, CVector(std::sin(0.5f), 0.0f, std::cos(0.5f))},
                          Case{CVector(1.0f, 5.0f, 1.0f), 10.0f, CVector(quarter, 0.0f, quarter)},
                          Case{CVector(0.0f, 0.0f, -1.0f), 1.0f, CVector(0.0f, 0.0f, 1.0f)}}) {
        SCOPED_TRACE(testing::Message() << c.direction.x << " " << c.direction.y << " " << c.direction.z);
        // Each case starts from +z again, since TurnTo changes the direction that the next one
        // would begin with.
        arm->SetDirection(CVector(0.0f, 0.0f, 1.0f));
        arm->TurnTo(c.direction, c.dt);
        const CVector facing = arm->GetDirection();
        EXPECT_NEAR(facing.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(facing.z, c.expected.z, 1e-3f);
    }
}

TEST_F(WalkingBosses, AnArmWithoutAttacksOrLoadsNeverIndexesAnEmptyList)
{
    // Both lists are empty here: the arm's record has no attacks, and the boss's state names no
    // loads.
    Boss02* boss = NewBoss("bare");
    PlaceBlock(boss);
    ASSERT_TRUE(StepUntil(boss, [&] { return boss->GetMoveState() == ai::BOSS02_STANDING; }));
    Boss02Arm* arm = boss->Arm();
    EXPECT_EQ(arm->GetAttackState(), ai::ARM_ATTACKING);
    // -1 stands for no attack, so an empty list is never indexed with 0.
    EXPECT_EQ(arm->GetCurAttackAction(), -1) << "no attack to play";
    EXPECT_TRUE(arm->GetLoadPrototypes().empty());
    // Cleared so that the first text found below must stem from the charge.
    asserts.clear();
    // Forced, because the arm would otherwise have to come to its charge by way of an attack that
    // it does not have.
    arm->SetAttackState(ai::ARM_CHARGING);
    // Frame 2 is where a load is picked up. The second half of the condition ends the wait if the
    // arm leaves the charge first, and the extra step lets its update see the new frame.
    ASSERT_TRUE(StepUntil(boss, [&] { return arm->GetNodeAnimFrame() > 2 || arm->GetAttackState() != ai::ARM_CHARGING; }));
    Step(boss);
    EXPECT_EQ(arm->GetLoadId(), ai::INVALID_ID);
    EXPECT_FALSE(asserts.texts().empty());
    EXPECT_EQ(asserts.texts().front(), "!m_loadProrotypeIds.empty()");
}

TEST_F(WalkingBosses, WithoutStatesTheBossWaitsAfterItsBlockUntilNextStateStartsItsDeath)
{
    test::LogCapture log;
    Boss02* boss = NewBoss("stayer");
    // The prototype lists no states, so the single entry is the return state the boss adds itself.
    ASSERT_EQ(boss->GetStates().size(), 1u);
    EXPECT_NEAR(boss->GetStates()[0].relPos.x, kBossSpot.x, 1e-4f) << "the return state is where it stands";
    EXPECT_NEAR(boss->GetStates()[0].relPos.z, kBossSpot.z, 1e-4f);
    BossMetalArmLoad* block = dynamic_cast<BossMetalArmLoad*>(container->GetEntityByObjId(boss->GetContainerId()));
    ASSERT_NE(block, nullptr);
    PlaceBlock(boss);
    EXPECT_EQ(boss->GetNumState(), 0);
    // The container becomes solid when it is set down as the block.
    EXPECT_EQ(block->GetCollisionMode(), ai::LCM_SOLID);
    // Five seconds pass without an event, so neither the boss nor its arm may go on by itself.
    for (int i = 0; i < 50; ++i)
        Step(boss);
    EXPECT_EQ(boss->GetNumState(), 0);
    EXPECT_EQ(boss->GetMoveState(), ai::BOSS02_STANDING);
    EXPECT_EQ(boss->Arm()->GetAttackState(), ai::ARM_CUSTOM) << "the arm neither attacks";
    // State 0 is the last one here, so moving on starts the dying and not another walk.
    boss->NextState();
    EXPECT_EQ(boss->Arm()->GetCustomState(), ai::ARM_CUSTOM_DYING);
    EXPECT_EQ(boss->Arm()->GetNodeAction(), 8);
    const std::vector<std::string> lines = log.texts();
    for (const char* line : {"Boss begins moving container for block", "Boss begins dying"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    // The dying arm throws the container away and the boss dies.
    ASSERT_TRUE(StepUntil(boss, [&] { return !boss->IsAlive(); }));
    // One more than the size of the state list marks the dead boss: 2 for a single state, 3 for
    // two and 4 for the three of "walker".
    EXPECT_EQ(boss->GetNumState(), 2);
    EXPECT_TRUE(block->IsEnabled()) << "the thrown container flies";
}

TEST_F(WalkingBosses, AStateWithinReachKeepsTheBossAndTheArmAsTheyWereAndAnySenderMovesItOn)
{
    Boss02* boss = NewBoss();
    PlaceBlock(boss);
    ASSERT_TRUE(StepUntil(boss, [&] { return boss->GetMoveState() == ai::BOSS02_STANDING; }));
    Boss02Arm* arm = boss->Arm();
    const CVector there = boss->GetPosition();
    // Events 71 and 72 move the boss on, whoever sent them; the second state is within reach.
    ai::GameEvent event;
    event.m_eventId = ai::GE_BOSS_CRITICAL_LOADS_EXPLODED;
    event.m_sender = hauler->GetId();
    // The sender is the player's hauler and not the arm, and the event still counts.
    EXPECT_TRUE(boss->ProcessEvent(event));
    EXPECT_EQ(boss->GetNumState(), 1);
    // The first state is 10 away from the start and the second is at (10.2, 0.1), so the boss is
    // already there and keeps standing.
    EXPECT_EQ(boss->GetMoveState(), ai::BOSS02_STANDING);
    for (int i = 0; i < 20; ++i)
        Step(boss);
    EXPECT_NEAR(boss->GetPosition().x, there.x, 1e-4f);
    EXPECT_NE(arm->GetAttackState(), ai::ARM_CUSTOM) << "the arm goes on attacking";
    // The second state has an empty load list, but because the boss did not move, the arm keeps
    // "crate" from the first.
    ASSERT_EQ(arm->GetLoadPrototypes().size(), 1u) << "with the previous loads";
    EXPECT_EQ(arm->GetLoadPrototypes()[0], prototypes.GetPrototypeIdByName("crate"));
    // The other event, this time with no sender at all, moves the boss on in the same way.
    event.m_eventId = ai::GE_BOSS_ARM_ACTION_FINISHED;
    event.m_sender = ai::INVALID_ID;
    EXPECT_TRUE(boss->ProcessEvent(event));
    EXPECT_EQ(boss->GetNumState(), 2) << "the walk back";
    // The return state is about 10 units off, beyond the reach, so this time the boss really
    // walks.
    EXPECT_EQ(boss->GetMoveState(), ai::BOSS02_WALKING);
}

TEST_F(WalkingBosses, AnOvershootingWalkStopsAtTheFirstFramePastTheTarget)
{
    Boss02* boss = NewBoss();
    PlaceBlock(boss);
    ASSERT_EQ(boss->GetMoveState(), ai::BOSS02_WALKING);
    // 4 units a second in steps of 0.3 s: 1.2 units a step, past the target (10 away) at 10.8.
    std::vector<float> stops;
    // The limit of 20 steps ends the loop even if the boss never arrives; the expected 9 would
    // then fail.
    while (boss->GetMoveState() == ai::BOSS02_WALKING && stops.size() < 20) {
        Step(boss, 0.3f);
        stops.push_back(boss->GetPosition().x - kBossSpot.x);
    }
    // Eight steps come to 9.6, still short of 10, and the ninth to 10.8.
    ASSERT_EQ(stops.size(), 9u);
    EXPECT_NEAR(stops.back(), 10.8f, 1e-3f) << "not snapped onto the target";
    EXPECT_EQ(boss->Arm()->GetAttackState(), ai::ARM_ATTACKING);
    EXPECT_EQ(boss->FindPart(ai::BOSS02_PLATFORM)->GetNodeAction(), 0) << "the platform stands";
}

TEST_F(WalkingBosses, TheJumpToTheBlocksReleaseHappensOnce)
{
    Boss02* boss = NewBoss();
    // The player has not come near, so the call itself must start the move of the block.
    boss->SetJustMovedContainerToBlock();
    Boss02Arm* arm = boss->Arm();
    // Jumping ahead in the action does not count as setting the block down, so the boss is still
    // before its first state.
    EXPECT_EQ(boss->GetNumState(), -1);
    EXPECT_EQ(arm->GetCustomState(), ai::ARM_CUSTOM_BLOCK);
    EXPECT_EQ(arm->GetNodeAnimFrame(), 10) << "100 frames before the release at 110";
    arm->Update(0.1f, 0);
    // Frame 10 lies beyond the grip at frame 6, which the jump left out; the next update has to
    // make up for it.
    EXPECT_EQ(arm->GetLoadId(), boss->GetContainerId()) << "past its pick-up frame, the arm takes the container";
    SgNode* node = arm->GetNode();
    // Moves the arm off the frame it jumped to, so a second jump could be told from no jump.
    ai::SetNodeAnimTime(node, ai::GetNodeAnimTime(node) + 40);
    const int frame = arm->GetNodeAnimFrame();
    boss->SetJustMovedContainerToBlock();
    EXPECT_EQ(arm->GetNodeAnimFrame(), frame);
    EXPECT_EQ(boss->GetNumState(), -1);
}

TEST_F(WalkingBosses, ABossLoadedDeadStandsAtItsEndWithoutItsContainer)
{
    Boss02* boss = NewBoss();
    BossMetalArmLoad* block = dynamic_cast<BossMetalArmLoad*>(container->GetEntityByObjId(boss->GetContainerId()));
    ASSERT_NE(block, nullptr);
    // The flag is set by hand and PostBuild is run again, which puts the boss through the same
    // step as one loaded with the flag.
    boss->SetFlags(boss->GetFlags() | ai::OF_DEAD);
    boss->PostBuild();
    // "walker" has three states with the return state, and the number after its death is one more
    // than that.
    EXPECT_EQ(boss->GetNumState(), 4);
    Boss02Arm* arm = boss->Arm();
    EXPECT_EQ(arm->GetCustomState(), ai::ARM_CUSTOM_NONE);
    EXPECT_EQ(arm->GetContainerId(), ai::INVALID_ID);
    EXPECT_FALSE(arm->AreEffectsEnabled());
    EXPECT_EQ(arm->GetEffectAction(), 9);
    const tkx::AnimatedModelInstance* instance = arm->GetNode()->GetInstance();
    ASSERT_NE(instance->m_Animation, nullptr);
    EXPECT_EQ(instance->m_Animation->actionId, 8);
    // Frames count from 0, so the last is frameCount - 1. The arm is put at the end of its dying
    // and does not play it.
    EXPECT_EQ(instance->m_Frame, instance->m_Animation->frameCount - 1) << "at the end of its dying action";
    // The arm no longer refers to the container, and the container itself is marked for removal.
    EXPECT_TRUE(block->GetFlags() & ai::OF_REMOVED);
}

TEST_F(WalkingBosses, AMissingOrForeignArmWalksTheStatesWithOneErrorLine)
{
    // One boss has an empty slot and the other a part of the wrong class; both must be handled as
    // having no arm.
    for (const char* prototype : {"armless", "foreignArm"}) {
        SCOPED_TRACE(prototype);
        test::LogCapture log;
        Boss02* boss = NewBoss(prototype);
        // Named before the first step, because the error line quotes the name.
        container->SetObjName(boss->GetId(), CStr(prototype));
        Approach();
        // 40 steps at 4 units a second cover 16 units, enough for the 6 out and the 6 back.
        for (int i = 0; i < 40 && boss->IsAlive(); ++i)
            Step(boss);
        EXPECT_FALSE(boss->IsAlive()) << "it walked its state and back, and died";
        EXPECT_EQ(boss->GetNumState(), 3);
        const std::vector<std::string> lines = log.texts();
        // The boss is updated many times, but the missing arm may be reported only once.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("Error", 0) == 0; }), 1);
        EXPECT_EQ(lines.front(), std::string("Error: Boss02 '") + prototype +
                                     "' has no Boss02Arm in its ARM slot: it walks its states without it");
        // Sends the vehicle away, so the boss of the next round is also made with no player near
        // it.
        hauler->SetPosition(CVector(120.0f, 5.0f, 120.0f));
    }
}

TEST_F(WalkingBosses, TheArmRecordResolvesItsParentAndItsContainer)
{
    const std::string log = Load("<Item Class='BossMetalArmLoad' Name='box' ModelFile='demo_crate'/>"
                                 "<Item Class='Boss02Arm' Name='orphanArm' ParentPrototype='nobody' "
                                 "  ModelFile='boss_walker_arm' ContainerPrototype='box'/>");
    // As it is read, then as the record resolves its parent once every prototype is loaded.
    EXPECT_NE(log.find("Error: invalid parent prototype: 'nobody' for"), std::string::npos) << log;
    // One assertion comes from reading the item and the other from resolving its parent later, so
    // both stages report the fault.
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"!\"Error occured, see log\"", "!\"Critical error, see log\""}));
    // A parent that cannot be found must not stop the record from resolving its own container.
    EXPECT_EQ(Prototype<ai::Boss02ArmPrototypeInfo>("orphanArm").GetContainerPrototypeId(),
              prototypes.GetPrototypeIdByName("box"));
}

TEST_F(WalkingBosses, TheContainerRestsOnTheFirstLoadPointAndMissingLoadPointsAreLogged)
{
    const auto& walker = Prototype<ai::Boss02PrototypeInfo>("walker");
    EXPECT_NEAR(walker.GetContainerPosition().y, 3.0f, 1e-4f);
    EXPECT_NEAR(walker.GetContainerPosition().z, 1.0f, 1e-4f);
    EXPECT_NEAR(walker.GetSecondLoadPointPosition().z, 1.6f, 1e-4f);
    Boss02* boss = NewBoss();
    // The boss was built when it was loaded; after this second build the container must still be
    // found at its load point.
    boss->Build();
    const auto* block = dynamic_cast<BossMetalArmLoad*>(container->GetEntityByObjId(boss->GetContainerId()));
    ASSERT_NE(block, nullptr);
    // The offset from the platform's model is added to the boss's position: 16 + 1 = 17 along z.
    EXPECT_NEAR(block->GetPosition().z, kBossSpot.z + 1.0f, 1e-3f);
    EXPECT_NEAR(block->GetPosition().y, boss->GetPosition().y + 3.0f, 1e-3f);

    // The platform now uses a model without the two load points, and each missing point has to
    // give its own error.
    const std::string log = Load("<Item Class='BossMetalArmLoad' Name='box' ModelFile='demo_crate'/>"
                                 "<Item Class='VehiclePart' Name='platform' ResourceType='VEHICLE_PART' "
                                 "  ModelFile='demo_crate' Mass='100' Durability='100'/>" +
                                 BossItem("crateWalker", "", ""));
    EXPECT_NE(log.find("Error: LoadPoint not found: LP_LOAD01 for model 'demo_crate'"), std::string::npos) << log;
    EXPECT_NE(log.find("Error: LoadPoint not found: LP_LOAD02 for model 'demo_crate'"), std::string::npos) << log;
    // A load point that is not found leaves the offset at zero, so the container would rest at the
    // boss's own position.
    EXPECT_FLOAT_EQ(Prototype<ai::Boss02PrototypeInfo>("crateWalker").GetContainerPosition().y, 0.0f);
}

TEST_F(WalkingBosses, TheObjectXmlKeepsThePlacedStatesAndAnArmWithoutEffects)
{
    using tkx::cmn::XmlNode;
    auto document = test::NewDocument();
    // The arm's part element, of a boss saved with its arm's effects as they are.
    const auto armAttributes = [&](Boss02* boss, XmlNode* element) {
        boss->SaveToXml(document.get(), element);
        ref_ptr<XmlNode> parts = ai::FirstChildElement(document.get(), element, "Parts");
        return test::AttributesOf(ai::FirstChildElement(document.get(), parts.get(), "ARM").get());
    };
    auto plain = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
    // A missing attribute therefore means that the effects are on.
    EXPECT_EQ(armAttributes(NewBoss(), plain.get()).count("EffectsEnabled"), 0u) << "written only when off";

    Boss02* boss = NewBoss();
    // Called directly on the arm, this switches its effects off without playing the boss through
    // its death.
    boss->Arm()->FinishDying();
    auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
    EXPECT_EQ(armAttributes(boss, element.get()).at("EffectsEnabled"), "0");
    ref_ptr<XmlNode> states = ai::FirstChildElement(document.get(), element.get(), "States");
    ASSERT_TRUE(states->IsType(tkx::cmn::XML_ELEMENT));
    std::vector<std::string> loads;
    ai::ForEachChildElement(document.get(), states.get(), "State", [&](XmlNode* state) {
        loads.push_back(test::AttributesOf(state).at("LoadPrototypes"));
    });
    // The third entry is the return state, which is saved along with the two of the prototype.
    EXPECT_EQ(loads, (std::vector<std::string>{"crate", "", ""}));

    // Read back by a boss elsewhere, the positions stay where they were placed; the container
    // comes back as the boss's child and the arm without its effects.
    element->SetAttribute("Pos", "40 0 40");
    Boss02* again = LoadBoss("walker", document.get(), element.get());
    ASSERT_EQ(again->GetStates().size(), 3u);
    // The saved positions are already those in the world: 16 + 10 = 26. Placing them again from
    // the new spot at 40 would give 50.
    EXPECT_NEAR(again->GetStates()[0].relPos.x, kBossSpot.x + 10.0f, 1e-3f);
    EXPECT_EQ(again->GetStates()[0].loadPrototypeIds, tkx::Vector<int32_t>{prototypes.GetPrototypeIdByName("crate")});
    EXPECT_NE(dynamic_cast<BossMetalArmLoad*>(container->GetEntityByObjId(again->GetContainerId())), nullptr);
    ASSERT_NE(again->Arm(), nullptr);
    // The new arm starts with its effects on, so this value can only have come from the saved
    // part.
    EXPECT_FALSE(again->Arm()->AreEffectsEnabled());
    EXPECT_EQ(again->Arm()->GetEffectAction(), 9);
}

TEST_F(WalkingBosses, SavedStatesRoundTrip)
{
    Boss02* boss = NewBoss();
    PlaceBlock(boss);
    Boss02Arm* arm = boss->Arm();
    // Waits for a load so that the saved LoadId is that of a real object.
    ASSERT_TRUE(StepUntil(boss, [&] { return arm->GetLoadId() != ai::INVALID_ID; }));
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    boss->SaveRuntimeToXml(document.get(), runtime.get());
    // The boss and its arm write separate elements, and each is loaded back into its own object
    // below.
    auto armRuntime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    arm->SaveRuntimeToXml(document.get(), armRuntime.get());
    const auto attributes = test::AttributesOf(runtime.get());
    EXPECT_EQ(attributes.at("NumState"), "0");
    EXPECT_EQ(attributes.at("MoveState"), "0");
    const auto armAttributes = test::AttributesOf(armRuntime.get());
    // 2 is the charge, the state in which the arm holds a load.
    EXPECT_EQ(armAttributes.at("AttackState"), "2");
    EXPECT_EQ(armAttributes.at("LoadPrototypes"), "crate");
    EXPECT_EQ(armAttributes.at("CustomState"), "0");
    EXPECT_EQ(armAttributes.at("LoadId"), std::to_string(arm->GetLoadId()));

    // The list is also read with brackets and commas, although a single name is saved bare. The
    // values set here differ from the saved ones, so a field that is not read would show.
    armRuntime->SetAttribute("LoadPrototypes", "(crate, box)");
    armRuntime->SetAttribute("CurLoadVelocity", "1 2 3");
    armRuntime->SetAttribute("CustomState", "1");
    armRuntime->SetAttribute("CurLoadExploded", "1");
    runtime->SetAttribute("NumState", "1");
    runtime->SetAttribute("MoveState", "1");
    runtime->SetAttribute("Velocity", "0 0 4");
    Boss02* again = NewBoss();
    again->LoadRuntimeFromXml(document.get(), runtime.get());
    again->Arm()->LoadRuntimeFromXml(document.get(), armRuntime.get());
    EXPECT_EQ(again->GetNumState(), 1);
    EXPECT_EQ(again->GetMoveState(), ai::BOSS02_WALKING);
    EXPECT_FLOAT_EQ(again->GetVelocity().z, 4.0f);
    EXPECT_EQ(again->Arm()->GetLoadPrototypes(),
              (tkx::Vector<int32_t>{prototypes.GetPrototypeIdByName("crate"), prototypes.GetPrototypeIdByName("box")}));
    EXPECT_FLOAT_EQ(again->Arm()->GetCurLoadVelocity().y, 2.0f);
    EXPECT_EQ(again->Arm()->GetCustomState(), ai::ARM_CUSTOM_MOVING);
    EXPECT_TRUE(again->Arm()->IsCurLoadExploded());

    test::LogCapture log;
    // "walker" has no state 9, and 2 is beyond the move states 0 for standing and 1 for walking.
    // Each bad value gets its own error line and its own replacement: -2 for the state number and
    // standing for the movement.
    runtime->SetAttribute("NumState", "9");
    runtime->SetAttribute("MoveState", "2");
    Boss02* odd = NewBoss();
    odd->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(odd->GetNumState(), -2);
    EXPECT_EQ(odd->GetMoveState(), ai::BOSS02_STANDING);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Error: Boss02 state 9 out of range",
                                                     "Error: Boss02 move state 2 out of range"}));
}

}  // namespace
}  // namespace boss02test
