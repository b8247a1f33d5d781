/*
 * Checks how bodies linked by joints are taken out of a physics world as one island and put back.
 * The tests build bodies and joints through TestWorld, call BodyDetachIsland on one body and,
 * unless the island is meant to stay out, BodyAttachIsland on the same or another body of it.
 * World counts, body lists and WorldCheck then show the result, and stepping the world shows which
 * bodies still move. The record behind EnabledCalls is shared by the whole program, so a test
 * clears it before relying on it.
 */
#include "PhysicsTestSupport.h"
#include "Physics/Island.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

using physicstest::EnabledCalls;
using physicstest::TestWorld;

namespace {

using physicstest::kStep;

struct Vehicle {
    dBodyID chassis;
    std::vector<dBodyID> wheels;
    std::vector<dJointID> hinges;
};

// Wheels 0 and 1 stand at z = 1, wheels 2 and 3 at z = -1, the even ones at x - 1 and the odd ones
// at x + 1. The wheel is the first body of its hinge and the chassis the second, an order the test
// checks after the return.
Vehicle MakeVehicle(const TestWorld& world, dReal x)
{
    Vehicle vehicle {world.Body(x, 2, 0), {}, {}};
    for (int i = 0; i < 4; ++i) {
        vehicle.wheels.push_back(world.Body(x + (i % 2 ? 1 : -1), 1.5, i < 2 ? 1 : -1));
        vehicle.hinges.push_back(world.Hinge(vehicle.wheels.back(), vehicle.chassis));
    }
    return vehicle;
}

// Copies 15 numbers, x, y and z of the four wheels and then the chassis. dBodyGetPosition points
// at the body's live values, so only a copy can serve as a snapshot.
std::vector<dReal> Positions(const Vehicle& vehicle)
{
    std::vector<dReal> positions;
    for (const dBodyID body : vehicle.wheels)
        positions.insert(positions.end(), dBodyGetPosition(body), dBodyGetPosition(body) + 3);
    positions.insert(positions.end(), dBodyGetPosition(vehicle.chassis), dBodyGetPosition(vehicle.chassis) + 3);
    return positions;
}

TEST(Island, VehicleLeavesTheWorldWholeAndComesBackJoinedAsBefore)
{
    TestWorld world;
    dWorldSetGravity(world.world, 0, -9.81, 0);
    world.Body(10, 0, 0);
    const Vehicle vehicle = MakeVehicle(world, 0);
    phys::BodySetEnabledCallback(vehicle.chassis, physicstest::RecordEnabled);
    EnabledCalls().clear();
    const dJointGroupID group = dJointGroupCreate(0);
    const dBodyID ground = world.Body(0, -1, 0);
    const dJointID grouped = world.Contact(vehicle.wheels[0], ground, group);
    world.Contact(ground, vehicle.wheels[1]);
    world.Contact(vehicle.wheels[2], nullptr);
    // Bodies: the far one, five of the vehicle and the ground. Joints: four hinges and three
    // contacts.
    ASSERT_EQ(phys::WorldGetBodyCount(world.world), 7);
    ASSERT_EQ(phys::WorldGetJointCount(world.world), 7);

    // A wheel is named here, yet the chassis and the other wheels must leave too, through the
    // hinges. The ground is linked by contacts only and stays.
    phys::BodyDetachIsland(vehicle.wheels[3]);

    EXPECT_EQ(phys::WorldGetBodyCount(world.world), 2);
    // The grouped contact stays, held by the ground only; the others are gone.
    EXPECT_EQ(phys::WorldGetJointCount(world.world), 1);
    EXPECT_EQ(dBodyGetNumJoints(ground), 1);
    EXPECT_EQ(dJointGetBody(grouped, 0) == ground || dJointGetBody(grouped, 1) == ground, true);
    // Only the hinge is left: the grouped contact has let go of the wheel but still exists in its
    // group.
    EXPECT_EQ(dBodyGetNumJoints(vehicle.wheels[0]), 1);
    EXPECT_EQ(phys::BodyGetWorld(vehicle.chassis), nullptr);
    EXPECT_EQ(phys::WorldCheck(world.world), 0);

    const std::vector<dReal> before = Positions(vehicle);
    for (int i = 0; i < 50; ++i)
        phys::WorldStep(world.world, kStep);
    // Fifty steps of 0.02 s make one second, in which gravity would visibly move a body still in
    // the world. The comparison is exact because a detached body must not be touched.
    EXPECT_EQ(Positions(vehicle), before);
    EXPECT_TRUE(phys::BodyIsEnabled(vehicle.chassis));

    // Destroys the grouped contact first, so that the count after the return is the four hinges
    // alone.
    dJointGroupEmpty(group);
    phys::BodyAttachIsland(vehicle.chassis, world.world);

    EXPECT_EQ(phys::WorldGetBodyCount(world.world), 7);
    EXPECT_EQ(phys::WorldGetJointCount(world.world), 4);
    EXPECT_EQ(phys::WorldGetEnabledCount(world.world), 7);
    EXPECT_EQ(phys::WorldCheck(world.world), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dJointGetBody(vehicle.hinges[i], 0), vehicle.wheels[i]);
        EXPECT_EQ(dJointGetBody(vehicle.hinges[i], 1), vehicle.chassis);
        EXPECT_TRUE(dJointIsEnabled(vehicle.hinges[i]));
    }
    EXPECT_TRUE(EnabledCalls().empty());
    phys::WorldStep(world.world, kStep);
    EXPECT_LT(dBodyGetPosition(vehicle.chassis)[1], 2);
    dJointGroupDestroy(group);
}

TEST(Island, ContactOfTheCurrentGroupDoesNotPullTheIslandBackIn)
{
    TestWorld world;
    dWorldSetGravity(world.world, 0, -9.81, 0);
    const dBodyID out = world.Body(0, 1, 0);
    const dBodyID awake = world.Body(0, 0, 0);
    const dJointGroupID group = dJointGroupCreate(0);
    world.Contact(out, awake, group);

    // The group is not emptied before the steps, so its contact is still held by the awake body
    // while the world is stepped.
    phys::BodyDetachIsland(out);
    for (int i = 0; i < 5; ++i)
        phys::WorldStep(world.world, kStep);

    EXPECT_EQ(dBodyGetPosition(out)[1], 1);
    EXPECT_EQ(phys::BodyGetWorld(out), nullptr);
    EXPECT_LT(dBodyGetPosition(awake)[1], 0);
    dJointGroupDestroy(group);
}

TEST(Island, EachBodyOfALoopOrADoubleJointIsTakenOnce)
{
    struct Case {
        const char* shape;
        std::vector<std::pair<int, int>> joints;  // -1 is the static environment
        int bodies;
    };
    const Case cases[] = {
        {"triangle", {{0, 1}, {1, 2}, {2, 0}}, 3},
        {"double joint", {{0, 1}, {0, 1}}, 2},
        {"joint to the environment", {{0, 1}, {1, -1}}, 2},
    };
    for (const Case& c : cases) {
        TestWorld world;
        // Has no joints, so it must stay behind: the count after the detach is 1, not 0.
        const dBodyID bystander = world.Body(9, 9, 9);
        std::vector<dBodyID> bodies;
        for (int i = 0; i < c.bodies; ++i)
            bodies.push_back(world.Body(i, 0, 0));
        std::vector<dJointID> joints;
        for (const auto& [first, second] : c.joints)
            joints.push_back(world.Hinge(bodies[first], second < 0 ? nullptr : bodies[second]));

        phys::BodyDetachIsland(bodies[0]);
        EXPECT_EQ(phys::WorldGetBodyCount(world.world), 1) << c.shape;
        EXPECT_EQ(phys::WorldGetJointCount(world.world), 0) << c.shape;
        EXPECT_EQ(phys::WorldCheck(world.world), 0) << c.shape;
        // Enters through the last body although the detach went through the first, since any body
        // of the island must bring back the rest.
        phys::BodyAttachIsland(bodies.back(), world.world);
        EXPECT_EQ(phys::WorldGetBodyCount(world.world), c.bodies + 1) << c.shape;
        EXPECT_EQ(phys::WorldGetJointCount(world.world), static_cast<int>(c.joints.size())) << c.shape;
        EXPECT_EQ(phys::WorldCheck(world.world), 0) << c.shape;
        for (const dJointID joint : joints)
            EXPECT_TRUE(dJointIsEnabled(joint)) << c.shape;
        EXPECT_EQ(phys::BodyGetWorld(bystander), world.world);
    }
}

TEST(Island, WrongStateOrWrongWorldChangesNothing)
{
    TestWorld world;
    TestWorld other;
    const dBodyID body = world.Body();
    const dBodyID partner = world.Body(1, 0, 0);
    world.Hinge(body, partner);

    phys::BodyAttachIsland(body, world.world);  // already in
    EXPECT_EQ(phys::WorldGetBodyCount(world.world), 2);
    phys::BodyDetachIsland(body);
    phys::BodyDetachIsland(partner);  // already out
    EXPECT_EQ(phys::WorldGetBodyCount(world.world), 0);
    {
        // The capture covers this block only, so the list must hold exactly the one message of the
        // refused attach.
        test::LogCapture log;
        phys::BodyAttachIsland(body, other.world);
        EXPECT_EQ(log.texts(),
                  std::vector<std::string>{"BodyAttachIsland: an island can only go back into the world it came from"});
    }
    EXPECT_EQ(phys::WorldGetBodyCount(other.world), 0);
    EXPECT_EQ(phys::BodyGetWorld(body), nullptr);
    // The refused call left the island whole: attaching through the partner brings back both
    // bodies.
    phys::BodyAttachIsland(partner, world.world);
    EXPECT_EQ(phys::WorldGetBodyCount(world.world), 2);
}

TEST(Island, DisabledBodyStaysDisabledAndReturnsToTheDisabledList)
{
    TestWorld world;
    dWorldSetGravity(world.world, 0, -9.81, 0);
    const dBodyID sleeping = world.Body();
    const dBodyID awake = world.Body(1, 0, 0);
    const dJointID joint = world.Hinge(sleeping, awake);
    dJointDisable(joint);  // kept disabled by the game: it stays so
    // Comes before the callback is set and the record cleared, so a recorded call could only stem
    // from the detach or the attach.
    phys::BodyDisable(sleeping);
    phys::BodySetEnabledCallback(sleeping, physicstest::RecordEnabled);
    EnabledCalls().clear();

    phys::BodyDetachIsland(sleeping);
    phys::BodyAttachIsland(sleeping, world.world);

    EXPECT_FALSE(phys::BodyIsEnabled(sleeping));
    EXPECT_EQ(phys::WorldGetDisabledBody(world.world, 0), sleeping);
    EXPECT_EQ(phys::WorldGetEnabledBody(world.world, 0), awake);
    EXPECT_FALSE(dJointIsEnabled(joint));
    EXPECT_TRUE(EnabledCalls().empty());
    phys::WorldStep(world.world, kStep);
    // The disabled joint passes nothing on: one body falls while the other keeps its exact height.
    EXPECT_EQ(dBodyGetPosition(sleeping)[1], 0);
    EXPECT_LT(dBodyGetPosition(awake)[1], 0);
}

TEST(Island, DetachedBodiesAndJointsCanBeDestroyed)
{
    TestWorld world;
    const Vehicle vehicle = MakeVehicle(world, 0);
    phys::BodyDetachIsland(vehicle.chassis);
    phys::JointDestroy(vehicle.hinges[0]);
    phys::BodyDestroy(vehicle.wheels[0]);
    // This wheel goes while its hinge is still attached. Three of five bodies return, and two of
    // four hinges: the first was destroyed directly, the second lost its wheel.
    phys::BodyDestroy(vehicle.wheels[1]);
    phys::BodyAttachIsland(vehicle.chassis, world.world);
    EXPECT_EQ(phys::WorldGetBodyCount(world.world), 3);
    EXPECT_EQ(phys::WorldGetJointCount(world.world), 2);
    EXPECT_EQ(phys::WorldCheck(world.world), 0);
}

}  // namespace
