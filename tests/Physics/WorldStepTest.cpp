/*
 * Steps small worlds of rigid bodies through phys::WorldStep and compares bodies, callback records
 * and log lines with exact or near-exact expectations. A test builds its scene through the
 * fixture's TestWorld, steps it by kStep, then reads the state back through the library's own
 * getters. Callback records sit in lists shared by the whole program, so they are emptied before a
 * test and again after set-up calls that would fill them. Two tests run a second world in
 * lockstep, one stepped by WorldQuickStep and one by the bare library, and compare the results bit
 * for bit.
 */
#include "PhysicsTestSupport.h"
#include "Physics/Island.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using physicstest::EnabledCalls;
using physicstest::MovedCalls;
using physicstest::TestWorld;

namespace {

using physicstest::kStep;

// GoogleTest builds a new fixture for each test, so m_world starts empty every time. The lists
// behind EnabledCalls and MovedCalls outlive the fixture, which is why SetUp has to clear them.
class WorldStepTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnabledCalls().clear();
        MovedCalls().clear();
    }

    // Hooks the body up to both recorders and returns it, so a creation can be wrapped in place.
    // The enabled callback reports going to sleep as well as waking, so a test that disables a
    // watched body during set-up must clear EnabledCalls before it counts anything.
    dBodyID Watched(dBodyID body) const
    {
        phys::BodySetEnabledCallback(body, physicstest::RecordEnabled);
        phys::BodySetMovedCallback(body, physicstest::RecordMoved);
        return body;
    }

    TestWorld m_world;
};

TEST_F(WorldStepTest, WorldOfDisabledBodiesOnlyRunsTheAutoDisablePass)
{
    dWorldSetGravity(m_world.world, 0, -9.81, 0);
    const dBodyID first = Watched(m_world.Body(0, 5, 0));
    const dBodyID second = Watched(m_world.Body(2, 5, 0));
    phys::BodyDisable(first);
    phys::BodyDisable(second);
    // Drops the two entries that the BodyDisable calls just recorded; the emptiness check below is
    // then about the steps alone.
    EnabledCalls().clear();

    for (int i = 0; i < 10; ++i)
        phys::WorldStep(m_world.world, kStep);

    // Compared exactly, not within a tolerance: ten steps under gravity must leave a sleeping
    // body's numbers untouched.
    EXPECT_EQ(dBodyGetPosition(first)[1], 5);
    EXPECT_EQ(dBodyGetLinearVel(second)[1], 0);
    EXPECT_TRUE(EnabledCalls().empty());
    EXPECT_TRUE(MovedCalls().empty());
    EXPECT_EQ(phys::WorldGetDisabledCount(m_world.world), 2);
}

TEST_F(WorldStepTest, DisabledBodyJointedToAnEnabledOneIsSteppedAndWokenOnce)
{
    dWorldSetGravity(m_world.world, 0, -9.81, 0);
    const dBodyID awake = Watched(m_world.Body(0, 5, 0));
    const dBodyID asleep = Watched(m_world.Body(1, 5, 0));
    // The hinge puts both bodies into one island, and that is what brings the sleeping one into
    // the step.
    m_world.Hinge(awake, asleep);
    phys::BodyDisable(asleep);
    EnabledCalls().clear();

    phys::WorldStep(m_world.world, kStep);

    EXPECT_LT(dBodyGetPosition(awake)[1], 5);
    EXPECT_LT(dBodyGetPosition(asleep)[1], 5);
    // Exactly one entry: the sleeper is reported once, and its partner, enabled from the start, is
    // not reported at all.
    EXPECT_EQ(EnabledCalls(), std::vector<dBodyID>{asleep});
    EXPECT_TRUE(phys::BodyIsEnabled(asleep));
    // The woken body is expected at index 0, ahead of the one that was awake all along, so waking
    // puts a body at the front of the enabled list.
    EXPECT_EQ(phys::WorldGetEnabledBody(m_world.world, 0), asleep);
    EXPECT_EQ(phys::WorldGetDisabledCount(m_world.world), 0);
    EXPECT_EQ(MovedCalls().size(), 2u);
    EXPECT_EQ(phys::WorldCheck(m_world.world), 0);
}

// Passes the body's data pointer through as its name. A body without data gives null, which the
// report prints as "body with null data".
const char* NameOf(void* data) { return static_cast<const char*>(data); }

// A chain of bodies joined by joints: joints + 1 bodies.
std::vector<dBodyID> Chain(const TestWorld& world, int joints)
{
    // The first body stands alone, so zero joints still give one body. Each round then adds a body
    // one unit further along x and hinges it to the previous one, which makes the whole chain a
    // single island.
    std::vector<dBodyID> bodies {world.Body()};
    for (int i = 0; i < joints; ++i) {
        bodies.push_back(world.Body(i + 1.0, 0, 0));
        world.Hinge(bodies[i], bodies[i + 1]);
    }
    return bodies;
}

TEST_F(WorldStepTest, LargeIslandsAreReportedWhenTheyBeatTheLargestSeen)
{
    // The largest island seen is kept for the whole process: this test owns the sizes above 20.
    static char name[] = "chain link";
    m_world.Body();  // an island of its own, never reported
    std::vector<dBodyID> first = Chain(m_world, 21);
    phys::WorldSetBodyNameCallback(m_world.world, NameOf);
    {
        test::LogCapture log;
        phys::WorldStep(m_world.world, kStep);
        EXPECT_EQ(log.texts(), std::vector<std::string>{"Maximum joint count reached: 21, num bodies: 22"});
    }
    {
        TestWorld other;
        // Equal size, different world: 21 joints do not beat the 21 already seen, and the record
        // is not kept per world, so neither this step nor the repeated one below logs anything.
        Chain(other, 21);
        test::LogCapture log;
        phys::WorldStep(other.world, kStep);
        phys::WorldStep(m_world.world, kStep);
        EXPECT_TRUE(log.texts().empty());
    }
    TestWorld big;
    std::vector<dBodyID> bodies = Chain(big, 201);
    phys::WorldSetBodyNameCallback(big.world, NameOf);
    // Only the first of the 202 bodies gets a name, hence one "chain link" line and 201 lines for
    // null data further down. The array is static and writable because BodySetData is given a
    // plain pointer to it.
    phys::BodySetData(bodies[0], name);
    test::LogCapture log;
    phys::WorldStep(big.world, kStep);
    // Expected are two heading lines, one line for each of the 202 bodies and the block report,
    // 205 in all. The report for 21 joints had no list of bodies although a name callback was set
    // there too, so the list belongs to larger islands.
    const std::vector<std::string> lines = log.texts();
    // The solver's matrix for 201 hinges (1005 rows, padded to 1008) is reported too.
    ASSERT_EQ(lines.size(), 2u + 202u + 1u);
    // The size works out as 1005 rows × 1008 padded columns × 4 = 4,052,160.
    EXPECT_EQ(lines.back(), "Huge block allocated: 4052160");
    EXPECT_EQ(lines[0], "Maximum joint count reached: 201, num bodies: 202");
    EXPECT_EQ(lines[1], "Bodies:");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "chain link"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "body with null data"), 201);
}

TEST_F(WorldStepTest, BadVelocityComponentsAreReplacedBeforeIntegration)
{
    const dBodyID body = m_world.Body(1, 2, 3);
    // Each component is judged by itself. Linear: NAN becomes 0, 5000 becomes 0.1 and 3 stays.
    // Angular: INFINITY and -2000 both become 0 and 0.5 stays. An oversized component is thus
    // replaced differently in the two vectors.
    dBodySetLinearVel(body, NAN, 5000, 3);
    dBodySetAngularVel(body, INFINITY, -2000, 0.5);

    phys::WorldStep(m_world.world, kStep);

    const dReal* velocity = dBodyGetLinearVel(body);
    EXPECT_EQ(velocity[0], 0);
    EXPECT_NEAR(velocity[1], 0.1, 1e-12);
    EXPECT_EQ(velocity[2], 3);
    // The pose shows the order of the work: y advances by kStep * 0.1, not by kStep * 5000, so the
    // replacement comes before the integration.
    const dReal* position = dBodyGetPosition(body);
    EXPECT_NEAR(position[0], 1, 1e-12);
    EXPECT_NEAR(position[1], 2 + kStep * 0.1, 1e-6);
    EXPECT_NEAR(position[2], 3 + kStep * 3, 1e-6);
    const dReal* spin = dBodyGetAngularVel(body);
    EXPECT_EQ(spin[0], 0);
    EXPECT_EQ(spin[1], 0);
    EXPECT_EQ(spin[2], 0.5);
    const dReal* q = dBodyGetQuaternion(body);
    // The quaternion is stored as w, x, y, z. A spin of 0.5 about z turns the body by 0.5 * kStep,
    // and the z part is the sine of half that angle.
    EXPECT_NEAR(q[3], std::sin(0.5 * kStep / 2), 1e-6);
}

TEST_F(WorldStepTest, DampingScalesVelocityBeforeThePositionUpdate)
{
    const dBodyID body = m_world.Body();
    phys::BodySetDampingFlag(body, true);
    phys::BodySetDamping(body, 0.1f, 0.1f);
    dBodySetLinearVel(body, 10, 0, 0);
    dBodySetAngularVel(body, 0, 10, 0);

    phys::WorldStep(m_world.world, kStep);

    // One step takes 0.2 percent off the speed: 10 becomes 9.98, for the linear and the angular
    // part alike.
    EXPECT_NEAR(dBodyGetLinearVel(body)[0], 9.98, 1e-6);
    EXPECT_NEAR(dBodyGetAngularVel(body)[1], 9.98, 1e-6);
    // Moving at the undamped speed would end kStep * 0.02 further on, well apart from a result
    // that uses 9.98.
    EXPECT_NEAR(dBodyGetPosition(body)[0], kStep * 9.98, 1e-7);
    // Without the bit the factors do nothing.
    phys::BodySetDampingFlag(body, false);
    phys::WorldStep(m_world.world, kStep);
    EXPECT_NEAR(dBodyGetLinearVel(body)[0], 9.98, 1e-6);
}

TEST_F(WorldStepTest, FrozenBodyKeepsPoseAndVelocityAndIsNeverMoved)
{
    dWorldSetGravity(m_world.world, 0, -9.81, 0);
    const dBodyID frozen = Watched(m_world.Body(0, 3, 0));
    const dBodyID partner = m_world.Body(1, 3, 0);
    // Gravity pulls on the hinged partner during all 100 steps, so the frozen body must hold still
    // against a joint load as well as its own weight. The partner is not watched, so MovedCalls
    // speaks for the frozen body alone.
    m_world.Hinge(frozen, partner);
    dBodySetLinearVel(frozen, 1, 2, 3);
    dBodySetAngularVel(frozen, 0.1, 0.2, 0.3);
    phys::BodySetFrozen(frozen, true);

    for (int i = 0; i < 100; ++i)
        phys::WorldStep(m_world.world, kStep);

    const dReal* position = dBodyGetPosition(frozen);
    EXPECT_EQ(position[0], 0);
    EXPECT_EQ(position[1], 3);
    EXPECT_EQ(dBodyGetQuaternion(frozen)[0], 1);
    const dReal* velocity = dBodyGetLinearVel(frozen);
    // The velocity is kept as it was set, neither zeroed nor integrated, and the body still counts
    // as enabled: frozen and disabled are separate states.
    EXPECT_EQ(velocity[1], 2);
    EXPECT_EQ(dBodyGetAngularVel(frozen)[2], 0.3);
    EXPECT_TRUE(MovedCalls().empty());
    EXPECT_TRUE(phys::BodyIsEnabled(frozen));
}

TEST_F(WorldStepTest, IdleBodiesWithTheSameCountdownSleepInTheSameStep)
{
    phys::WorldSetAutoDisableFlag(m_world.world, true);
    const dBodyID first = Watched(m_world.Body());
    const dBodyID second = Watched(m_world.Body(5, 0, 0));
    const dBodyID moving = m_world.Body(9, 0, 0);
    dBodySetLinearVel(moving, 1, 0, 0);

    // Ten idle steps leave both bodies awake and the eleventh puts them to sleep together. The
    // moving body has a speed of 1 and stays up.
    for (int i = 0; i < 10; ++i)
        phys::WorldStep(m_world.world, kStep);
    EXPECT_TRUE(phys::BodyIsEnabled(first));
    EXPECT_TRUE(phys::BodyIsEnabled(second));
    phys::WorldStep(m_world.world, kStep);

    EXPECT_FALSE(phys::BodyIsEnabled(first));
    EXPECT_FALSE(phys::BodyIsEnabled(second));
    EXPECT_TRUE(phys::BodyIsEnabled(moving));
    EXPECT_EQ(EnabledCalls().size(), 2u);
    EXPECT_EQ(phys::WorldGetDisabledCount(m_world.world), 2);
    EXPECT_EQ(phys::WorldCheck(m_world.world), 0);
    // Waking restarts the countdown.
    phys::BodyEnable(first);
    // The check runs before each step, so the body must still be awake ahead of the eleventh; the
    // step at i = 10 then disables it.
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(phys::BodyIsEnabled(first)) << i;
        phys::WorldStep(m_world.world, kStep);
    }
    EXPECT_FALSE(phys::BodyIsEnabled(first));
}

// A world of two hinged pairs, one damped, one with a finite rotation axis, under gravity.
void BuildScene(const TestWorld& world)
{
    dWorldSetGravity(world.world, 0, -9.81, 0);
    const dBodyID a = world.Body(0, 1, 0);
    const dBodyID b = world.Body(1, 1.5, 0);
    world.Hinge(a, b);
    dBodySetAngularVel(a, 0.3, 1, -2);
    phys::BodySetDampingFlag(b, true);
    const dBodyID c = world.Body(4, 0, 0);
    const dBodyID d = world.Body(4, 1, 1);
    world.Hinge(c, d);
    dBodySetFiniteRotationMode(d, 1);
    dBodySetFiniteRotationAxis(d, 0, 0, 1);
    dBodySetAngularVel(d, 1, 2, 3);
}

TEST_F(WorldStepTest, StepAndQuickStepGiveBitIdenticalStates)
{
    TestWorld other;
    BuildScene(m_world);
    BuildScene(other);
    for (int i = 0; i < 50; ++i) {
        phys::WorldStep(m_world.world, kStep);
        phys::WorldQuickStep(other.world, kStep);
    }
    for (int i = 0; i < 4; ++i) {
        // Bodies are paired by their index in the enabled list. This works because BuildScene
        // creates them in the same order in both worlds and none of the four is expected to fall
        // asleep.
        const dBodyID mine = phys::WorldGetEnabledBody(m_world.world, i);
        const dBodyID theirs = phys::WorldGetEnabledBody(other.world, i);
        // memcmp is stricter than ==, as it tells 0 from -0. Three values are compared for
        // vectors, since the library pads them with a fourth that carries no result, and four for
        // the quaternion.
        EXPECT_EQ(std::memcmp(dBodyGetPosition(mine), dBodyGetPosition(theirs), 3 * sizeof(dReal)), 0);
        EXPECT_EQ(std::memcmp(dBodyGetQuaternion(mine), dBodyGetQuaternion(theirs), 4 * sizeof(dReal)), 0);
        EXPECT_EQ(std::memcmp(dBodyGetLinearVel(mine), dBodyGetLinearVel(theirs), 3 * sizeof(dReal)), 0);
        EXPECT_EQ(std::memcmp(dBodyGetAngularVel(mine), dBodyGetAngularVel(theirs), 3 * sizeof(dReal)), 0);
    }
}

// The same hinged bodies in a world of the layer and in a bare library world.
template <class Create> std::vector<dBodyID> HingedPairs(dWorldID world, Create create)
{
    // The creation function is the only thing that differs between callers. Everything else,
    // including the order of calls, has to stay the same for both worlds, or the bitwise
    // comparison means nothing.
    dWorldSetGravity(world, 0, -9.81, 0);
    std::vector<dBodyID> bodies;
    for (int i = 0; i < 6; ++i) {
        const dBodyID body = create(world);
        dMass mass;
        dMassSetBoxTotal(&mass, 1 + i, 1, 0.5, 2);
        dBodySetMass(body, &mass);
        dBodySetPosition(body, i * 0.7, i % 2, 0);
        dBodySetAngularVel(body, 0.1 * i, 1, 0);
        bodies.push_back(body);
    }
    // Steps by two, so the pairs are (0,1), (2,3) and (4,5): three separate islands. Each anchor
    // lies at the even body's x, halfway between the heights 0 and 1.
    for (int i = 0; i + 1 < 6; i += 2) {
        const dJointID hinge = dJointCreateHinge(world, nullptr);
        dJointAttach(hinge, bodies[i], bodies[i + 1]);
        dJointSetHingeAnchor(hinge, i * 0.7, 0.5, 0);
        dJointSetHingeAxis(hinge, 0, 0, 1);
    }
    return bodies;
}

TEST_F(WorldStepTest, UndampedBodiesMoveBitForBitAsInTheBareLibrary)
{
    const std::vector<dBodyID> layer = HingedPairs(m_world.world, phys::BodyCreate);
    const dWorldID bare = dWorldCreate();
    // CFM enters the solver's equations, so a different value here would change the hinge forces
    // and break the bitwise match.
    dWorldSetCFM(bare, 1e-5);
    const std::vector<dBodyID> reference = HingedPairs(bare, dBodyCreate);
    for (int i = 0; i < 100; ++i) {
        phys::WorldStep(m_world.world, kStep);
        dWorldStep(bare, kStep);
    }
    for (size_t i = 0; i < layer.size(); ++i) {
        EXPECT_EQ(std::memcmp(dBodyGetPosition(layer[i]), dBodyGetPosition(reference[i]), 3 * sizeof(dReal)), 0);
        EXPECT_EQ(std::memcmp(dBodyGetQuaternion(layer[i]), dBodyGetQuaternion(reference[i]), 4 * sizeof(dReal)), 0);
        EXPECT_EQ(std::memcmp(dBodyGetAngularVel(layer[i]), dBodyGetAngularVel(reference[i]), 3 * sizeof(dReal)), 0);
    }
    dWorldDestroy(bare);
}

TEST_F(WorldStepTest, StepSizeThatIsNotPositiveIsRefused)
{
    const dBodyID body = m_world.Body();
    dBodySetLinearVel(body, 1, 0, 0);
    // Has to be in place before the calls below, because the handler installed for every test
    // turns an assertion into a failure.
    test::AssertRecorder asserts;
    // NAN is refused by the same condition, since h > 0 is false for it. Each of the three calls
    // adds one "h > 0" entry and returns without moving the body.
    for (const float h : {0.0f, -0.02f, NAN})
        phys::WorldStep(m_world.world, h);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(3, "h > 0"));
    EXPECT_EQ(dBodyGetPosition(body)[0], 0);
}

void PushUp(dBodyID body) { dBodyAddForce(body, 0, 50, 0); }

TEST_F(WorldStepTest, ForceAddedInAPreStepCallbackActsInThatStep)
{
    const dBodyID body = m_world.Body();
    dMass mass;
    dMassSetSphereTotal(&mass, 2.5, 0.5);
    dBodySetMass(body, &mass);
    phys::BodySetPreStepCallback(body, PushUp);

    phys::WorldStep(m_world.world, kStep);

    // No gravity is set, so the push is the only force: 50 * kStep / 2.5 is 20 * kStep. A force
    // that took effect one step later would leave 0 here.
    EXPECT_NEAR(dBodyGetLinearVel(body)[1], 50 * kStep / 2.5, 1e-6);
}

// The callback receives nothing but the body, so the world and the outcome of the creation travel
// through these globals. g_stepping must be set before the step.
dWorldID g_stepping = nullptr;
dBodyID g_created = nullptr;
// Tries to create, destroy and detach while the step is running. Each attempt is refused with one
// assertion, which gives the three counted below, and the step then carries on and moves the body
// by kStep.
void CreateDuringStep(dBodyID body)
{
    g_created = phys::BodyCreate(g_stepping);
    phys::BodyDestroy(body);
    phys::BodyDetachIsland(body);
}

TEST_F(WorldStepTest, CallbacksCannotChangeTheBodiesOfTheSteppingWorld)
{
    const dBodyID body = m_world.Body();
    dBodySetLinearVel(body, 1, 0, 0);
    phys::BodySetPreStepCallback(body, CreateDuringStep);
    g_stepping = m_world.world;
    test::AssertRecorder asserts;
    test::LogCapture log;

    phys::WorldStep(m_world.world, kStep);

    EXPECT_EQ(g_created, nullptr);
    EXPECT_EQ(asserts.texts().size(), 3u);
    EXPECT_EQ(log.texts().front(), "BodyCreate refused: the world is stepping");
    EXPECT_EQ(phys::WorldGetBodyCount(m_world.world), 1);
    EXPECT_NEAR(dBodyGetPosition(body)[0], kStep, 1e-6);
}

TEST_F(WorldStepTest, SteadyStepAllocatesNothing)
{
    dWorldSetGravity(m_world.world, 0, -9.81, 0);
    std::vector<dBodyID> chain = Chain(m_world, 4);
    for (int i = 0; i < 50; ++i)
        m_world.Body(i, 10, 10);
    phys::WorldSetAutoDisableFlag(m_world.world, true);
    phys::BodyDisable(m_world.Body(0, -5, 0));
    // These steps run before the counter exists, so memory acquired in the first steps is not
    // counted. The scene mixes a hinged chain, fifty single bodies and a sleeping one.
    for (int i = 0; i < 5; ++i)
        phys::WorldStep(m_world.world, kStep);

    physicstest::AllocationCounter counter;
    for (int i = 0; i < 20; ++i)
        phys::WorldStep(m_world.world, kStep);
    EXPECT_EQ(counter.allocations(), 0);
}

// An island whose solver block passes the bound (1,000 contacts: 3,000 rows, 36 MB) is never
// given to the library whole: its contacts go for the step and the bodies fall free.
TEST_F(WorldStepTest, IslandPastTheBlockBoundLosesItsContactsForTheStep)
{
    dWorldSetGravity(m_world.world, 0, -9.81, 0);
    std::vector<dBodyID> pile {m_world.Body(0, 5, 0)};
    std::vector<dJointID> contacts;
    for (int i = 0; i < 1000; ++i) {
        pile.push_back(m_world.Body(0, 5, 0));
        // Contact i links body i to body i + 1, so the 1,001 bodies form one island even though
        // they all start at the same point.
        contacts.push_back(m_world.Contact(pile[i], pile[i + 1]));
    }
    test::LogCapture log;
    phys::WorldStep(m_world.world, kStep);

    const std::vector<std::string> lines = log.texts();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.find("its contacts are dropped for the step") != std::string::npos;
              }), lines.end()) << "no refusal among " << lines.size() << " lines";
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.starts_with("Huge block allocated");
              }), 0);
    // The contact joint still exists after the step but is disabled, which is how the drop shows
    // from outside.
    EXPECT_FALSE(dJointIsEnabled(contacts.front()));
    EXPECT_LT(dBodyGetPosition(pile.back())[1], 5) << "the pile's bodies are stepped";
}

// An island past the bound by joints that are no contacts sits the step out; the rest of the
// world steps.
TEST_F(WorldStepTest, IslandPastTheBlockBoundWithoutContactsSitsTheStepOut)
{
    dWorldSetGravity(m_world.world, 0, -9.81, 0);
    // 600 hinges at five rows each give 3,000 rows, as many as the 1,000 contacts above, but with
    // no contact to drop.
    const std::vector<dBodyID> chain = Chain(m_world, 600);
    const dBodyID free = m_world.Body(0, 5, 0);
    test::LogCapture log;
    phys::WorldStep(m_world.world, kStep);

    // Under gravity a stepped body would have left 0. The chain body has not moved and is still
    // enabled, so sitting out is not the same as being put to sleep.
    EXPECT_EQ(dBodyGetPosition(chain[300])[1], 0);
    EXPECT_TRUE(dBodyIsEnabled(chain[300]));
    EXPECT_LT(dBodyGetPosition(free)[1], 5);
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.find("it sits the step out") != std::string::npos;
              }), 1);
    EXPECT_EQ(phys::WorldCheck(m_world.world), 0);
}

}  // namespace
