// The metal arm boss on the demo arm model: the prototype's attacks, loads and load point, the
// cycle from noticing the player through charging, throwing and the loads that die in its grip to
// its death into a broken model, the turn, the outline, the sunk placement and the saved state.
#include "PlayerWorldFixture.h"

#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/ModelRecords.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CompositeObj.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/Monsters/BossMetalArm.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"
#include "GameLogic/Objects/Monsters/BossMetalArmPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Placement.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace bossmetalarmtest {
namespace {

using ai::BossMetalArm;
using ai::BossMetalArmLoad;

// Three different sides, so that the table below can tell an enemy from a friend.
constexpr int kArmSide = 1;
constexpr int kPlayerSide = 2;
constexpr int kFriendSide = 3;
// The vehicle starts more than 100 units away.
const CVector kArmSpot(16.0f, 0.0f, 16.0f);

ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    // These five classes get their records here; any other name goes to the player fixture.
    for (const char* name : {"BlastWave", "BossMetalArmLoad", "BossMetalArm", "CompositeObj", "GeomObj"})
        if (className == name)
            return ai::CreatePrototypeInfo(className);
    return playerworld::MakePlayerRecord(className);
}

// The player's side is the arm's enemy, the friend's its ally.
struct Sides : ai::IRelationTable {
    // Equal sides are tested first, so the friend's side gives 4 with itself. The arm (1) and the
    // player (2) give 1, the arm and the friend (3) give 3.
    int GetRelation(int a, int b) override
    {
        if (a == b)
            return 4;
        return (a == kFriendSide || b == kFriendSide) ? 3 : 1;
    }
    // The tolerance calls do nothing: in these tests a relation depends on the two sides alone.
    float GetTolerance(int, int) override { return 0.0f; }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(ai::Obj*, float) override {}
};

// Held as the first base, so the classes outlast the world and the objects in it.
struct ArmClasses {
    livetest::ScopedClass simple{ai::SimplePhysicObj::StaticClass()};
    livetest::ScopedClass dummy{ai::DummyObject::StaticClass()};
    livetest::ScopedClass load{BossMetalArmLoad::StaticClass()};
    livetest::ScopedClass arm{BossMetalArm::StaticClass()};
    livetest::ScopedClass wave{ai::BlastWave::StaticClass()};
    livetest::ScopedClass geomObj{ai::GeomObj::StaticClass()};
    livetest::ScopedClass composite{ai::CompositeObj::StaticClass()};
};

std::vector<std::string>& Effects()
{
    static std::vector<std::string> effects;
    return effects;
}

// Returns the pointer by reference, so a test can take the vehicle away or bring it back by
// assignment. The service asks for it anew on each call and sees the change at once.
ai::Obj*& PlayerVehicle()
{
    static ai::Obj* vehicle = nullptr;
    return vehicle;
}

// The keys common to the arms that have a skeleton. The loads and the attacks are left out, so a
// test can build a prototype that lacks them.
const std::string kArmKeys = "ModelFile='boss_metal_arm' Mass='1000' TurningSpeed='1' FrameToPickUpLoad='2' "
                             "LoadPointForLoad='LoadPointForLoad' ExplosionEffect='ET_ARM_BOOM' ";
const std::string kAttacks = "<AttackActions><Attack Action='ATTACK1' FrameToReleaseLoad='3'/></AttackActions>";

class MetalArms : protected ArmClasses, public playerworld::PlayerWorld {
protected:
    // "arm" names no number of lost loads to die and dies of the first; "toughArm" needs two and
    // lists the same crate twice. "stillArm" uses a plain model without animation.
    MetalArms()
        : PlayerWorld("<Item Class='BlastWave' Name='wave' Radius='4'/>"
                      "<Item Class='BossMetalArmLoad' Name='crate' ModelFile='demo_barrel' Mass='10' MaxHealth='50' "
                      "  BlastWavePrototype='wave'/>"
                      "<Item Class='CompositeObj' Name='BrokenModel'/>"
                      "<Item Class='BossMetalArm' Name='arm' " + kArmKeys + "LoadPrototypes='crate'>" + kAttacks +
                          "</Item>"
                      "<Item Class='BossMetalArm' Name='toughArm' " + kArmKeys +
                          "LoadPrototypes='(crate, crate)' NumExplodedLoadsToDie='2'>" + kAttacks + "</Item>"
                      "<Item Class='BossMetalArm' Name='stillArm' ModelFile='demo_crate' Mass='100' "
                      "  LoadPrototypes='crate'>" + kAttacks + "</Item>",
                      &MakeRecord)
    {
        ai::SimplePhysicObj::RegisterProperties(nullptr);
        // The services hold a bare pointer to a member of this fixture, so the destructor must
        // take it back before the member is gone.
        ai::GetObjServices().relations = &sides;
        ai::GetLiveWorldServices().playerVehicle = [] { return PlayerVehicle(); };
        // Copied after the player's vehicle was hooked in, so the copy holds that hook too. That
        // is why the destructor clears it separately after putting the copy back.
        saved = ai::GetLiveWorldServices();
        ai::GetLiveWorldServices().createOrientedEffect = [](const CStr& name, const CVector&) {
            Effects().push_back(name.c_str());
        };
        Effects().clear();
        // 104 away on both x and z, about 147 in all, so the arm does not notice it before
        // Approach.
        hauler = NewVehicle("hauler", CVector(120.0f, 5.0f, 120.0f));
        hauler->SetBelong(kPlayerSide);
        PlayerVehicle() = hauler;
    }
    ~MetalArms() override
    {
        // The objects are destroyed first, while the services they may ask are still there.
        container->Clear(true);
        ai::GetLiveWorldServices() = saved;
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        ai::GetObjServices().relations = nullptr;
        PlayerVehicle() = nullptr;
    }
    BossMetalArm* NewArm(const char* prototype = "arm")
    {
        // The spot is given at height 0; the arm puts itself lower, as StandsSunkBelowTheGround
        // checks.
        auto* arm = New<BossMetalArm>(prototype);
        arm->SetBelong(kArmSide);
        arm->SetPosition(kArmSpot);
        return arm;
    }
    // The player's vehicle 40 units from the arm.
    void Approach() { hauler->SetPosition(kArmSpot + CVector(0.0f, 5.0f, 40.0f)); }
    // The queued events delivered in order, those their handlers queue too.
    void Deliver()
    {
        // An index and a size read anew each time, because a handler may add events while the loop
        // runs.
        for (size_t i = 0; i < game.events.size(); ++i) {
            // A copy, since an added event may move the list's elements while the handler still
            // uses this one. An event whose recipient is gone is dropped.
            const ai::GameEvent event = game.events[i];
            if (ai::Obj* recipient = container->GetEntityByObjId(event.m_recipient))
                recipient->ProcessEvent(event);
        }
        game.events.clear();
    }
    // One update of the arm after its animation moved on by the milliseconds.
    void Step(BossMetalArm* arm, int milliseconds = 100)
    {
        // The animation time is moved by hand and before the update, so the arm sees the new
        // frame. 100 ms matches the 0.1 s passed to it, and the events of the update are delivered
        // last.
        SgNode* node = arm->GetPhysicBody()->GetNode();
        ai::SetNodeAnimTime(node, ai::GetNodeAnimTime(node) + milliseconds);
        arm->Update(0.1f, 0);
        Deliver();
    }
    // Steps until the state is reached; false when 100 steps do not reach it.
    bool StepUntil(BossMetalArm* arm, int state)
    {
        // The state is tested before each step, so an arm already in it does not move on.
        for (int i = 0; i < 100 && arm->GetAttackState() != state; ++i)
            Step(arm);
        return arm->GetAttackState() == state;
    }
    BossMetalArmLoad* Held(const BossMetalArm* arm) const
    {
        // Null when the arm holds nothing, when the id's object is gone or when it is not a load.
        return dynamic_cast<BossMetalArmLoad*>(container->GetEntityByObjId(arm->GetLoadId()));
    }
    bool Outlined(SgNode* node)
    {
        // The graph has to be updated first for its set of outlined nodes to reflect the latest
        // change.
        Graph().Update(false);
        return Graph().GetHighlightedNodes().count(node) > 0;
    }
    static void Shoot(BossMetalArmLoad* load)
    {
        // 100 is more than the crate's full health of 50, so one shot makes it explode.
        load->AddModifier("hp", "+ -100");
        load->ApplyQueuedModifiers();
    }

    Sides sides;
    ai::Vehicle* hauler = nullptr;
    ai::LiveWorldServices saved;
};

TEST_F(MetalArms, PrototypeReadsAttacksLoadsAndTheLoadPoint)
{
    const auto* record = dynamic_cast<const ai::BossMetalArmPrototypeInfo*>(prototypes.GetPrototypeInfo(prototypes.GetPrototypeIdByName("toughArm")));
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->GetAttacks().size(), 1u);
    // ATTACK1 of the item has become action number 4, the number that the node's action is
    // compared with further down.
    EXPECT_EQ(record->GetAttacks()[0].action, 4);
    EXPECT_EQ(record->GetAttacks()[0].frameToReleaseLoad, 3);
    // The crate named twice counts as two entries; repeats are not merged.
    EXPECT_EQ(record->GetLoadPrototypeIds().size(), 2u);
    EXPECT_EQ(record->GetLoadPointIndex(), Model("boss_metal_arm")->GetNodeIndexByName("LoadPointForLoad"));
    EXPECT_EQ(record->GetNumExplodedLoadsToDie(), 2);
    EXPECT_FLOAT_EQ(record->GetTurningSpeed(), 1.0f);
    EXPECT_EQ(record->GetBodyType(), ai::BODY_MODEL);
    // The attack continues with STAND2, which stops on its last frame.
    const tkx::AnimatedModel* model = Model("boss_metal_arm");
    // The action table gives the index of an animation, and "next" is such an index too, so the
    // two can be compared. The value -1 means that nothing follows.
    EXPECT_EQ(model->m_Animations[size_t(model->m_ActionAnimations[4])].next, model->m_ActionAnimations[1]);
    EXPECT_EQ(model->m_Animations[size_t(model->m_ActionAnimations[1])].next, -1);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(MetalArms, BrokenPrototypesAssertAndTheArmNeverIndexesAnEmptyList)
{
    // "emptyArm" gives the first two texts, for no attacks and no loads. "waveArm" gives the other
    // two: its single load prototype is of the wrong class and is refused, which leaves its list
    // empty as well.
    Load("<Item Class='BossMetalArm' Name='emptyArm' " + kArmKeys + "/>"
         "<Item Class='BlastWave' Name='otherWave'/>"
         "<Item Class='BossMetalArm' Name='waveArm' " + kArmKeys + "LoadPrototypes='otherWave'>" + kAttacks + "</Item>");
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"!m_attacks.empty()", "!m_loadProrotypeIds.empty()",
                                                         "prototype class name is \"BossMetalArmLoad\"",
                                                         "!m_loadProrotypeIds.empty()"}));
    BossMetalArm* arm = NewArm("emptyArm");
    Approach();
    // The arm still goes through its whole cycle with both lists empty: it charges without a load,
    // and in the attack it has no chosen entry (-1) and plays action 1 in place of an attack.
    ASSERT_TRUE(StepUntil(arm, ai::MA_ATTACKING));
    EXPECT_EQ(arm->GetLoadId(), ai::INVALID_ID);
    EXPECT_EQ(arm->GetCurAttackAction(), -1);
    EXPECT_EQ(arm->GetPhysicBody()->GetNodeAction(), 1);
}

TEST_F(MetalArms, ALoadDestroyedInTheGripKillsTheArmIntoItsBrokenModel)
{
    test::LogCapture log;
    BossMetalArm* arm = NewArm();
    // The vehicle is still about 147 away, so an update leaves the arm idle.
    arm->Update(0.1f, 0);
    EXPECT_EQ(arm->GetAttackState(), ai::MA_IDLE);
    Approach();
    ASSERT_TRUE(StepUntil(arm, ai::MA_CHARGING));
    // Ends as soon as a load is taken, or when the charge is over without one. In that case the
    // check below fails and the test does not run on.
    while (arm->GetLoadId() == ai::INVALID_ID && arm->GetAttackState() == ai::MA_CHARGING)
        Step(arm);
    BossMetalArmLoad* load = Held(arm);
    ASSERT_NE(load, nullptr);
    // In the grip the load is disabled and lets contacts pass, so it neither falls nor knocks
    // against the arm. It takes over the arm's side.
    EXPECT_FALSE(load->IsEnabled());
    EXPECT_EQ(load->GetCollisionMode(), ai::LCM_PASS);
    EXPECT_EQ(load->GetBelong(), kArmSide);
    // Carried on the claw's load point, high above the sunk column's foot.
    EXPECT_GT(load->GetPosition().y, arm->GetPosition().y + 4.0f);

    // Kept before the shot, because the dying arm gives its node away and its body returns null
    // afterwards.
    SgNode* node = arm->GetPhysicBody()->GetNode();
    Shoot(load);
    // The exploding load tells the arm by an event, so the arm dies only when that is delivered.
    Deliver();
    EXPECT_FALSE(arm->IsAlive());
    EXPECT_EQ(arm->GetNumExplodedLoads(), 1);
    EXPECT_EQ(arm->GetPhysicBody()->GetNode(), nullptr);
    EXPECT_EQ(arm->GetPhysicBody()->GetEffectAction(), 8);
    // The broken model stands in the arm's place with the arm's node.
    ai::CompositeObj* broken = nullptr;
    // The broken model is created after the load and so has a higher id; the search covers the 39
    // ids that follow.
    for (ai::ObjId id = load->GetId() + 1; id < load->GetId() + 40 && !broken; ++id)
        broken = dynamic_cast<ai::CompositeObj*>(container->GetEntityByObjId(id));
    ASSERT_NE(broken, nullptr);
    tkx::Vector<SgNode*> nodes;
    broken->CollectNodes(nodes);
    // The very node of the arm has moved into the broken model; it is not a copy.
    EXPECT_NE(std::find(nodes.begin(), nodes.end(), node), nodes.end());
    EXPECT_EQ(Effects().back(), "ET_ARM_BOOM");
    const std::vector<std::string> lines = log.texts();
    // Just looks for the two lines, as other messages may stand between them.
    for (const char* line : {"Boss noticed player", "Boss is charging"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(MetalArms, AGripLossWaitsForTheNextChargeAndAThrownLoadDoesNotCount)
{
    test::LogCapture log;
    BossMetalArm* arm = NewArm("toughArm");
    Approach();
    ASSERT_TRUE(StepUntil(arm, ai::MA_CHARGING));
    while (arm->GetLoadId() == ai::INVALID_ID && arm->GetAttackState() == ai::MA_CHARGING)
        Step(arm);
    ASSERT_NE(Held(arm), nullptr);
    // The first of the two losses this prototype can take: it is counted, but the arm lives on.
    Shoot(Held(arm));
    Deliver();
    EXPECT_TRUE(arm->IsAlive());
    EXPECT_EQ(arm->GetNumExplodedLoads(), 1);
    EXPECT_TRUE(arm->IsCurLoadExploded());
    // No new load for the rest of this charge; the attack still plays.
    while (arm->GetAttackState() == ai::MA_CHARGING) {
        Step(arm);
        EXPECT_EQ(arm->GetLoadId(), ai::INVALID_ID);
    }
    EXPECT_EQ(arm->GetAttackState(), ai::MA_ATTACKING);
    // The index into the prototype's attacks, while 4 below is the action that this entry plays.
    EXPECT_EQ(arm->GetCurAttackAction(), 0);
    EXPECT_EQ(arm->GetPhysicBody()->GetNodeAction(), 4);

    // The next charge takes a load again, and the attack throws it at the player.
    ASSERT_TRUE(StepUntil(arm, ai::MA_CHARGING));
    // The flag that kept the claw empty is cleared by the new charge, or the arm would never take
    // a load again.
    EXPECT_FALSE(arm->IsCurLoadExploded());
    while (arm->GetLoadId() == ai::INVALID_ID && arm->GetAttackState() == ai::MA_CHARGING)
        Step(arm);
    BossMetalArmLoad* load = Held(arm);
    ASSERT_NE(load, nullptr);
    // The arm forgets the load's id at the moment of the throw, so the pointer kept above is the
    // way to the load from here on.
    while (arm->GetLoadId() != ai::INVALID_ID)
        Step(arm);
    EXPECT_EQ(arm->GetAttackState(), ai::MA_ATTACKING);
    // The throw undoes what the grip had set: the load is enabled again and explodes on its next
    // contact.
    EXPECT_EQ(load->GetCollisionMode(), ai::LCM_EXPLODE);
    EXPECT_TRUE(load->IsEnabled());
    const CVector velocity = load->GetLinearVelocity();
    EXPECT_NEAR(velocity.Length(), 50.0f, 0.01f);
    const CVector toVehicle = hauler->GetPosition() - load->GetPosition();
    // The cosine between the flight and the line to the vehicle; more than 0.99 means less than
    // about 8 degrees off.
    EXPECT_GT(velocity.Dot(toVehicle) / (velocity.Length() * toVehicle.Length()), 0.99f);
    // It hits the ground: it explodes, the arm has let it go and does not count it.
    dContact contact = vehicleworld::ContactAt(load->GetPosition(), CVector(0.0f, 1.0f, 0.0f));
    int count = 1;
    EXPECT_EQ(ai::BossMetalArmLoadContact(load, nullptr, &contact, &count, false), 0);
    EXPECT_FALSE(load->IsAlive());
    // Delivers what the explosion may have queued, so the count below would show it if the arm
    // still took the load for its own.
    Deliver();
    EXPECT_EQ(arm->GetNumExplodedLoads(), 1);
    EXPECT_TRUE(arm->IsAlive());
    const std::vector<std::string> lines = log.texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Boss is attacking"), lines.end());
}

TEST_F(MetalArms, AFriendlyOrMissingVehicleFreezesTheArm)
{
    BossMetalArm* arm = NewArm();
    Approach();
    // The vehicle is near enough, but the relation is now 3 and not that of an enemy, so the arm
    // takes no notice.
    hauler->SetBelong(kFriendSide);
    Step(arm);
    EXPECT_EQ(arm->GetAttackState(), ai::MA_IDLE);
    hauler->SetBelong(kPlayerSide);
    PlayerVehicle() = nullptr;
    Step(arm);
    EXPECT_EQ(arm->GetAttackState(), ai::MA_IDLE);
    PlayerVehicle() = hauler;
    // With the enemy back a single step is enough, which shows that the two steps before failed
    // for the side and the missing vehicle and not for the distance.
    Step(arm);
    EXPECT_EQ(arm->GetAttackState(), ai::MA_NOTICED);
}

// The attack and the charge it continues with play out while the vehicle is gone: nothing plays
// any more, and the arm charges again once it is back.
TEST_F(MetalArms, AnAttackThatPlayedOutWhileFrozenChargesAgain)
{
    BossMetalArm* arm = NewArm();
    Approach();
    ASSERT_TRUE(StepUntil(arm, ai::MA_ATTACKING));
    PlayerVehicle() = nullptr;
    // 10 s of animation. Step moves the animation on even while the arm itself is frozen, so the
    // clips run out and the state stays behind at attacking.
    for (int i = 0; i < 100; ++i)
        Step(arm);
    ASSERT_EQ(arm->GetPhysicBody()->GetCurrentAction(), -1);
    EXPECT_EQ(arm->GetAttackState(), ai::MA_ATTACKING);
    PlayerVehicle() = hauler;
    // The arm finds itself attacking with nothing playing. It must not wait for the end of a clip
    // that will never come, so it starts a new charge.
    Step(arm);
    EXPECT_EQ(arm->GetAttackState(), ai::MA_CHARGING);
}

TEST_F(MetalArms, AnArmWithoutAnimationStartsCharging)
{
    test::LogCapture log;
    BossMetalArm* arm = NewArm("stillArm");
    Approach();
    // One update goes from idle through noticing to charging, as there is no animation whose end
    // it could wait for. The log holds the three lines in this order.
    arm->Update(0.1f, 0);
    EXPECT_EQ(arm->GetAttackState(), ai::MA_CHARGING);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Boss noticed player", "Error: BossMetalArm has no animation",
                                                     "Boss is charging"}));
}

TEST_F(MetalArms, TurnsLevelByItsSpeedAndNotForAZeroOrBackwardDirection)
{
    BossMetalArm* arm = NewArm();
    arm->SetDirection(CVector(0.0f, 0.0f, 1.0f));
    struct Case {
        CVector direction;
        float dt;
        CVector expected;
    };
    const float quarter = std::sqrt(0.5f);
    // The speed is 1 radian a second, so 0.5 s turns by 0.5: (0.479, 0, 0.878). In the second case
    // 10 s would be far too much, but the turn stops at the target, and the height of 5 is
    // ignored: 0.707 on x and z. Straight backward and zero leave the arm as it was.
    for (const Case& c : {Case{CVector(1.0f, 0.0f, 0.0f), 0.5f, CVector(std::sin(0.5f), 0.0f, std::cos(0.5f))},
                          Case{CVector(1.0f, 5.0f, 1.0f), 10.0f, CVector(quarter, 0.0f, quarter)},
                          Case{CVector(0.0f, 0.0f, -1.0f), 1.0f, CVector(0.0f, 0.0f, 1.0f)},
                          Case{CVector(0.0f, 0.0f, 0.0f), 1.0f, CVector(0.0f, 0.0f, 1.0f)}}) {
        SCOPED_TRACE(testing::Message() << c.direction.x << " " << c.direction.y << " " << c.direction.z);
        // Each case starts from the same facing, so no result depends on the turn before it.
        arm->SetDirection(CVector(0.0f, 0.0f, 1.0f));
        arm->TurnTowards(c.direction, c.dt);
        const CVector facing = arm->GetDirection();
        EXPECT_NEAR(facing.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(facing.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(facing.z, c.expected.z, 1e-3f);
    }
    // Never read from a level, the rest direction is zero: charging does not turn the arm.
    EXPECT_FLOAT_EQ(arm->GetRestDirection().Length(), 0.0f);
    // Faces +x, away from the vehicle on +z, so any turn made while charging would lower x from 1.
    arm->SetDirection(CVector(1.0f, 0.0f, 0.0f));
    Approach();
    ASSERT_TRUE(StepUntil(arm, ai::MA_CHARGING));
    Step(arm);
    EXPECT_NEAR(arm->GetDirection().x, 1.0f, 1e-4f);
}

TEST_F(MetalArms, StandsSunkBelowTheGround)
{
    BossMetalArm* arm = NewArm();
    const CVector spot(70.0f, 30.0f, 50.0f);
    arm->SetPosition(spot);
    // The ground is asked for at the same spot. The given height of 30 has no effect: the arm ends
    // 3.5 below the ground there, with x unchanged.
    const float ground = ai::GetGroundPosition(spot, false, 0, false).y;
    EXPECT_NEAR(arm->GetPosition().y, ground - 3.5f, 1e-3f);
    EXPECT_NEAR(arm->GetPosition().x, 70.0f, 1e-4f);
}

TEST_F(MetalArms, TheOutlineGoesToTheHeldLoadOnlyAndNotToAThrownOne)
{
    BossMetalArm* arm = NewArm();
    Approach();
    // Set before there is a load: the arm remembers the outline, though its own node never gets
    // one.
    arm->SetHighlight(0xFF00FF00u, 2.0f);
    EXPECT_TRUE(arm->IsHighlighted());
    EXPECT_FALSE(Outlined(arm->GetPhysicBody()->GetNode()));
    ASSERT_TRUE(StepUntil(arm, ai::MA_CHARGING));
    while (arm->GetLoadId() == ai::INVALID_ID && arm->GetAttackState() == ai::MA_CHARGING)
        Step(arm);
    BossMetalArmLoad* load = Held(arm);
    ASSERT_NE(load, nullptr);
    // The load was picked up after the outline was set, so it took the colour over from the arm at
    // that moment.
    EXPECT_TRUE(load->IsHighlighted());
    EXPECT_EQ(load->GetHighlightColor(), 0xFF00FF00u);
    arm->ResetHighlight();
    EXPECT_FALSE(load->IsHighlighted());
    arm->SetHighlight(0xFFFF0000u, 1.0f);
    EXPECT_TRUE(load->IsHighlighted());
    EXPECT_FALSE(Outlined(arm->GetPhysicBody()->GetNode()));
    // The throw takes the outline off, although the arm itself is still highlighted.
    while (arm->GetLoadId() != ai::INVALID_ID)
        Step(arm);
    EXPECT_FALSE(load->IsHighlighted());
    // A thrown load does not accept a new outline either, even when asked directly.
    load->SetHighlight(0xFFFF0000u, 1.0f);
    EXPECT_FALSE(Outlined(load->GetPhysicBody()->GetNode()));
}

TEST_F(MetalArms, SavedStateRoundTripsAndAVanishedLoadIsForgotten)
{
    BossMetalArm* arm = NewArm();
    Approach();
    ASSERT_TRUE(StepUntil(arm, ai::MA_CHARGING));
    while (arm->GetLoadId() == ai::INVALID_ID)
        Step(arm);
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    arm->SaveRuntimeToXml(document.get(), runtime.get());
    const auto attributes = test::AttributesOf(runtime.get());
    EXPECT_EQ(attributes.at("LoadId"), std::to_string(arm->GetLoadId()));
    // 2 is charging. No attack has been chosen at this point, hence the -1 below.
    EXPECT_EQ(attributes.at("AttackState"), "2");
    EXPECT_EQ(attributes.at("CurAttackAction"), "-1");
    EXPECT_EQ(attributes.at("NumExplodedLoads"), "0");
    EXPECT_EQ(attributes.at("CurLoadExploded"), "0");

    // The same element is changed and used again: state 3 is attacking with attack 0, and 4000 is
    // an id that no object has here.
    runtime->SetAttribute("AttackState", "3");
    runtime->SetAttribute("CurAttackAction", "0");
    runtime->SetAttribute("NumExplodedLoads", "4");
    runtime->SetAttribute("CurLoadExploded", "1");
    runtime->SetAttribute("LoadId", "4000");
    BossMetalArm* again = NewArm();
    again->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(again->GetAttackState(), ai::MA_ATTACKING);
    EXPECT_EQ(again->GetCurAttackAction(), 0);
    EXPECT_EQ(again->GetNumExplodedLoads(), 4);
    EXPECT_TRUE(again->IsCurLoadExploded());
    // Checked after an update, in which the arm looks for its load, finds none under the id and
    // drops it.
    again->Update(0.1f, 0);
    EXPECT_EQ(again->GetLoadId(), ai::INVALID_ID);

    test::LogCapture log;
    // State 9 is reported and becomes idle. Attack 5 is outside the list of one entry and becomes
    // -1 without a message, so the log holds a single line.
    runtime->SetAttribute("AttackState", "9");
    runtime->SetAttribute("CurAttackAction", "5");
    BossMetalArm* odd = NewArm();
    odd->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(odd->GetAttackState(), ai::MA_IDLE);
    EXPECT_EQ(odd->GetCurAttackAction(), -1);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Error: BossMetalArm attack state 9 out of range"});
}

}  // namespace
}  // namespace bossmetalarmtest
