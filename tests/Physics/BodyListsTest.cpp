/*
 * Exercises the layer's per-world lists of enabled and disabled bodies, along with the flag word,
 * damping, joint helpers and consistency check that go with them. The fixture empties a shared log
 * of enabled callbacks before a test, and a test hooks a recorder to a body to count its real
 * state changes. Several tests ask both the layer and the library, because the two differ on
 * purpose once a body is detached. The last three tests use no fixture and look at a whole world:
 * its allocations, its defaults and the errors that its check reports.
 */
#include "Physics/Island.h"
#include "Physics/Records.h"
#include "support/LogCapture.h"
#include "support/AssertRecorder.h"
#include "PhysicsTestSupport.h"

#include <gtest/gtest.h>

using physicstest::EnabledCalls;
using physicstest::TestWorld;

namespace {

class BodyListsTest : public testing::Test {
protected:
    // The log is reached through a free function and is not part of the fixture, so calls left by
    // an earlier test would otherwise be counted here.
    void SetUp() override { EnabledCalls().clear(); }

    // Hands back the body it was given, so that it can wrap a creation. Changes made before the
    // hook is attached are not logged.
    dBodyID Recorded(dBodyID body) const
    {
        phys::BodySetEnabledCallback(body, physicstest::RecordEnabled);
        return body;
    }

    TestWorld m_world;
};

TEST_F(BodyListsTest, EnableAndDisableChangeStateOnlyOnARealChange)
{
    // One starting state and one request. The expected number of calls is 1 just in the rows where
    // the request differs from the starting state.
    struct Case {
        bool startDisabled;
        bool enable;
        bool endEnabled;
        size_t calls;
    };
    const Case cases[] = {
        {false, true, true, 0},   // enable of an enabled body
        {true, false, false, 0},  // disable of a disabled body
        {false, false, false, 1},
        {true, true, true, 1},
    };
    for (const Case& c : cases) {
        const dBodyID body = m_world.Body();
        // Runs before the recorder is attached, so the preparation leaves no call of its own.
        if (c.startDisabled)
            phys::BodyDisable(body);
        Recorded(body);
        EnabledCalls().clear();
        c.enable ? phys::BodyEnable(body) : phys::BodyDisable(body);
        EXPECT_EQ(phys::BodyIsEnabled(body), c.endEnabled);
        EXPECT_EQ(EnabledCalls().size(), c.calls);
        // The library's own state must follow the layer's; a world step works from the library's.
        EXPECT_EQ(dBodyIsEnabled(body) != 0, c.endEnabled);
        // A pass ends by destroying its body, so the world holds only this one and index 0 of
        // exactly one list must give it. In the row {false, false, false, 1} the body has moved to
        // the disabled list: the first comparison is false and the second true.
        EXPECT_EQ(phys::WorldGetEnabledBody(m_world.world, 0) == body, c.endEnabled);
        EXPECT_EQ(phys::WorldGetDisabledBody(m_world.world, 0) == body, !c.endEnabled);
        EXPECT_EQ(phys::WorldCheck(m_world.world), 0);
        phys::BodyDestroy(body);
    }
}

TEST_F(BodyListsTest, DetachedBodyChangesItsBitAndCallsBackButMovesNowhere)
{
    const dBodyID body = Recorded(m_world.Body());
    // Differs from the world default of 10 steps, so the 7 found after the enable can only come
    // from the body's own setting.
    phys::BodySetAutoDisableSteps(body, 7);
    phys::BodyDetachIsland(body);
    ASSERT_EQ(phys::WorldGetBodyCount(m_world.world), 0);

    phys::BodyDisable(body);
    EXPECT_FALSE(phys::BodyIsEnabled(body));
    // One call is logged although no list has changed: the callback reports the bit, not a move
    // between lists.
    EXPECT_EQ(EnabledCalls(), std::vector<dBodyID>{body});
    EXPECT_EQ(phys::WorldGetDisabledCount(m_world.world), 0);

    // The enable restarts the countdown that idle steps had used up.
    phys::RecordOf(body)->idleStepsLeft = -1;
    phys::BodyEnable(body);
    EXPECT_EQ(phys::RecordOf(body)->idleStepsLeft, 7);
    EXPECT_TRUE(phys::BodyIsEnabled(body));
    EXPECT_EQ(EnabledCalls().size(), 2u);
    // Enabling must not link a detached body back into the world it came from.
    EXPECT_EQ(phys::WorldGetEnabledCount(m_world.world), 0);
    EXPECT_EQ(phys::BodyGetWorld(body), nullptr);
    // Still out of the library's simulation.
    EXPECT_FALSE(dBodyIsEnabled(body));
}

TEST_F(BodyListsTest, CountsBothListsAndKeepsTheDisabledOnesInReverseOrderOfDisabling)
{
    std::vector<dBodyID> bodies;
    for (int i = 0; i < 5; ++i)
        bodies.push_back(m_world.Body());
    // A disabled body goes in at the head of its list. Disabling 1 and then 3 therefore leaves 3
    // at index 0 and 1 at index 1.
    phys::BodyDisable(bodies[1]);
    phys::BodyDisable(bodies[3]);

    EXPECT_EQ(phys::WorldGetBodyCount(m_world.world), 5);
    EXPECT_EQ(phys::WorldGetEnabledCount(m_world.world), 3);
    EXPECT_EQ(phys::WorldCheck(m_world.world), 0);
    EXPECT_EQ(phys::WorldGetDisabledBody(m_world.world, 0), bodies[3]);
    EXPECT_EQ(phys::WorldGetDisabledBody(m_world.world, 1), bodies[1]);
    // Two bodies are disabled, so index 2 is one past the end and gives null.
    EXPECT_EQ(phys::WorldGetDisabledBody(m_world.world, 2), nullptr);
    // Insertion at the head: the newest enabled body first.
    EXPECT_EQ(phys::WorldGetEnabledBody(m_world.world, 0), bodies[4]);
}

TEST_F(BodyListsTest, NewBodyTakesTheWorldDampingOfItsCreationOnly)
{
    // Neither value is the world default of 0.01, so finding them on the body proves that they
    // were taken from the world.
    phys::WorldSetDamping(m_world.world, 0.3f, 0.4f);
    phys::WorldSetDampingFlag(m_world.world, true);
    const dBodyID body = m_world.Body();
    phys::WorldSetDamping(m_world.world, 0.5f, 0.6f);
    phys::WorldSetDampingFlag(m_world.world, false);

    float linear = 0, angular = 0;
    phys::BodyGetDamping(body, &linear, &angular);
    EXPECT_FLOAT_EQ(linear, 0.3f);
    EXPECT_FLOAT_EQ(angular, 0.4f);
    EXPECT_TRUE(phys::BodyGetDampingFlag(body));
    EXPECT_EQ(phys::BodyGetFlags(body), phys::BODY_DAMPING);

    const dBodyID later = m_world.Body();
    phys::BodyGetDamping(later, &linear, &angular);
    // The second setting did reach the world: it shows on a body made after it, while the earlier
    // body has kept 0.3 and 0.4.
    EXPECT_FLOAT_EQ(linear, 0.5f);
    EXPECT_FALSE(phys::BodyGetDampingFlag(later));
}

TEST_F(BodyListsTest, FreezingKeepsListAndEnabledState)
{
    const dBodyID body = Recorded(m_world.Body());
    phys::BodySetFrozen(body, true);
    EXPECT_TRUE(phys::BodyIsFrozen(body));
    EXPECT_TRUE(phys::BodyIsEnabled(body));
    EXPECT_EQ(phys::WorldGetEnabledBody(m_world.world, 0), body);
    EXPECT_TRUE(EnabledCalls().empty());
    // Frozen is a bit of its own. It neither sets the disabled bit nor moves the body to the other
    // list.
    EXPECT_EQ(phys::BodyGetFlags(body), phys::BODY_FROZEN);
    phys::BodyDisable(body);
    // Disabling adds its bit to the word and leaves the frozen bit standing.
    EXPECT_EQ(phys::BodyGetFlags(body), phys::BODY_FROZEN | phys::BODY_DISABLED);
}

TEST_F(BodyListsTest, FlagWordIsComposedFromTheLayerNotTheLibrary)
{
    const dBodyID body = m_world.Body();
    EXPECT_EQ(phys::BodyGetFlags(body), 0u);
    dBodySetFiniteRotationMode(body, 1);
    dBodySetFiniteRotationAxis(body, 0, 1, 0);
    dBodySetGravityMode(body, 0);
    phys::BodySetAutoDisableFlag(body, true);
    // 0x1B is 1 + 2 + 8 + 16, four bits after four settings. Three of them were made directly in
    // the library, so the word has to reflect those as well as the layer's own auto-disable flag.
    EXPECT_EQ(phys::BodyGetFlags(body), 0x1Bu);
}

TEST_F(BodyListsTest, DetachingContactJointsLeavesTheHinge)
{
    const dBodyID body = m_world.Body();
    const dBodyID other = m_world.Body(1, 0, 0);
    const dJointID hinge = m_world.Hinge(body, other);
    const dJointID first = m_world.Contact(body, other);
    // The body sits in the second slot here and in the first slot of the other contact, so both
    // positions are covered.
    const dJointID second = m_world.Contact(nullptr, body);

    phys::BodyDetachContactJoints(body);

    EXPECT_EQ(dBodyGetNumJoints(body), 1);
    EXPECT_EQ(dBodyGetJoint(body, 0), hinge);
    // A contact lets go of both its ends, so the other body is left with the hinge alone.
    EXPECT_EQ(dBodyGetNumJoints(other), 1);
    for (const dJointID contact : {first, second}) {
        EXPECT_EQ(dJointGetBody(contact, 0), nullptr);
        EXPECT_EQ(dJointGetBody(contact, 1), nullptr);
    }
    // Detaching does not destroy a joint. Both contacts still exist without bodies and have to be
    // destroyed by hand.
    phys::JointDestroy(first);
    phys::JointDestroy(second);
}

TEST_F(BodyListsTest, JointHelpersDetachOrDestroyEveryJointOfTheBody)
{
    const dBodyID body = m_world.Body();
    const dBodyID other = m_world.Body(1, 0, 0);
    m_world.Hinge(body, other);
    const dJointGroupID group = dJointGroupCreate(0);
    const dJointID grouped = m_world.Contact(body, other, group);
    m_world.Contact(body, nullptr);
    ASSERT_EQ(phys::WorldGetJointCount(m_world.world), 3);

    // Of the three joints, the hinge and the ungrouped contact go. The grouped one stays, because
    // the library frees such a joint only together with its group.
    phys::BodyDestroyAllJoints(body);
    EXPECT_EQ(dBodyGetNumJoints(body), 1);
    EXPECT_EQ(dBodyGetJoint(body, 0), grouped);

    phys::BodyDetachAllJoints(body);
    EXPECT_EQ(dBodyGetNumJoints(body), 0);
    EXPECT_EQ(dBodyGetNumJoints(other), 0);
    // The grouped joint still exists at this point, but a joint without bodies no longer counts
    // for the world.
    EXPECT_EQ(phys::WorldGetJointCount(m_world.world), 0);
    dJointGroupDestroy(group);
}

TEST(PhysicsWorld, DestroyingTheWorldReturnsTheAllocatorToItsBaseline)
{
    {
        // The library's own start-up and first-step blocks.
        TestWorld warmUp;
        warmUp.Body();
        phys::WorldStep(warmUp.world, 0.02f);
    }
    // Starts after the warm-up, so blocks that the library allocates once and keeps do not spoil
    // the balance.
    physicstest::AllocationCounter counter;
    {
        TestWorld world;
        std::vector<dBodyID> bodies;
        for (int i = 0; i < 6; ++i)
            bodies.push_back(world.Body(i, 0, 0));
        world.Hinge(bodies[0], bodies[1]);
        // Jointed, disabled and detached bodies are mixed because their memory must be returned
        // whichever list they are in, or if they are in none, like body 4.
        phys::BodyDisable(bodies[2]);
        phys::BodyDisable(bodies[3]);
        phys::BodyDetachIsland(bodies[4]);
        dWorldSetGravity(world.world, 0, -9.81, 0);
        phys::WorldStep(world.world, 0.02f);
        // Shows that the counter sees allocations at all; without this, the zero below would prove
        // nothing.
        EXPECT_GT(counter.liveBlocks(), 0);
    }
    EXPECT_EQ(counter.liveBlocks(), 0);
}

TEST(PhysicsWorld, WorldDefaultsAreTheEngines)
{
    TestWorld world;
    float linear = 0, angular = 0;
    phys::WorldGetDamping(world.world, &linear, &angular);
    EXPECT_FLOAT_EQ(linear, 0.01f);
    EXPECT_FLOAT_EQ(angular, 0.01f);
    EXPECT_FALSE(phys::WorldGetDampingFlag(world.world));
    EXPECT_FALSE(phys::WorldGetAutoDisableFlag(world.world));
    EXPECT_NEAR(phys::WorldGetAutoDisableLinearThreshold(world.world), 0.001, 1e-7);
    EXPECT_NEAR(phys::WorldGetAutoDisableAngularThreshold(world.world), 0.001, 1e-7);
    EXPECT_EQ(phys::WorldGetAutoDisableSteps(world.world), 10);
    EXPECT_EQ(phys::WorldGetAutoDisableTime(world.world), 0);
    // Read straight from the library, so these are the values the solver works with and not copies
    // held by the layer.
    EXPECT_DOUBLE_EQ(dWorldGetCFM(world.world), 1e-5);
    EXPECT_DOUBLE_EQ(dWorldGetERP(world.world), 0.2);
    EXPECT_EQ(dWorldGetQuickStepNumIterations(world.world), 20);
    EXPECT_DOUBLE_EQ(dWorldGetQuickStepW(world.world), 1.3);
    EXPECT_EQ(dWorldGetContactMaxCorrectingVel(world.world), dInfinity);
    EXPECT_EQ(dWorldGetContactSurfaceLayer(world.world), 0);
    dVector3 gravity;
    dWorldGetGravity(world.world, gravity);
    EXPECT_EQ(gravity[1], 0);
}

TEST(PhysicsWorld, CheckReportsEachBrokenListInvariant)
{
    using phys::BodyRecord;
    using phys::WorldRecord;
    struct Case {
        const char* message;
        // Plain function pointers, which a lambda converts to only without captures. That is why
        // the record comes in as an argument.
        void (*breakIt)(WorldRecord*);
        void (*mend)(WorldRecord*);
    };
    // A record's tome holds the address of the pointer that refers to it: for the second body that
    // is the next field of the first. A case damages one link, count or bit, and its mend puts
    // back exactly that. The nullptr in the loop case is right only because the list has two
    // bodies.
    const Case cases[] = {
        {"body count incorrect", [](WorldRecord* w) { ++w->bodyCount; }, [](WorldRecord* w) { --w->bodyCount; }},
        {"enabled body list has loops", [](WorldRecord* w) { w->enabledList->next->next = w->enabledList; },
         [](WorldRecord* w) { w->enabledList->next->next = nullptr; }},
        {"bad tome pointer in enabled body list", [](WorldRecord* w) { w->enabledList->next->tome = nullptr; },
         [](WorldRecord* w) { w->enabledList->next->tome = &w->enabledList->next; }},
        {"body in the wrong list for its disabled bit", [](WorldRecord* w) { w->enabledList->flags |= phys::BODY_DISABLED; },
         [](WorldRecord* w) { w->enabledList->flags &= ~phys::BODY_DISABLED; }},
    };
    TestWorld world;
    // Two bodies are needed, as the cases reach through enabledList->next.
    world.Body();
    world.Body();
    WorldRecord* record = phys::RecordOf(world.world);
    for (const Case& c : cases) {
        test::AssertRecorder asserts;
        test::LogCapture log;
        c.breakIt(record);
        EXPECT_EQ(phys::WorldCheck(world.world), 1) << c.message;
        // Mended before the texts are compared: ASSERT_FALSE can leave the test early, and the
        // world would then be torn down with a broken list.
        c.mend(record);
        EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""});
        ASSERT_FALSE(log.texts().empty());
        EXPECT_EQ(log.texts().back(), c.message);
        // Confirms that the mend was complete, so the next case starts from an intact world.
        EXPECT_EQ(phys::WorldCheck(world.world), 0);
    }
}

}  // namespace
