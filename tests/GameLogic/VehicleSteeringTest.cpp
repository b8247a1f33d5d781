// The vehicle's steering: the rate by the angle, the back coefficient, landing on the target,
// inverse and fixed wheels, a target beyond full lock, the wheels' kinematic alignment and the
// angle to a point.
#include "VehicleWorldFixture.h"

#include "GameLogic/Objects/Base/GlobalProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vehiclesteeringtest {
namespace {

// An eighth of a turn, about 0.785. The hauler's wheels steer at this many radians per second, so
// a full swing from the centre takes one second, or 25 steps of kStep.
constexpr float kFullLock = std::numbers::pi_v<float> / 4.0f;
constexpr float kStep = 0.04f;

class VehicleSteering : public vehicleworld::VehicleWorld {
protected:
    VehicleSteering()
    {
        // With a coefficient of 1 the way back runs faster by the factor 1 + |angle|, the factor
        // that the expected values below spell out.
        ai::g_GlobalProperties.m_steeringBackCoeff = 1.0f;
        // The second prototype differs in its SteeringN of 2, which makes its rate fall with the
        // angle; the hauler's stays constant.
        LoadVehicles(vehicleworld::VehicleItem("steep", "SteeringN='2'", vehicleworld::kHaulerParts, 4));
        vehicle = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
        // Wheel 0 is steered and wheel 2 is fixed, which the tests compare.
        front = vehicle->GetWheel(0);
        rear = vehicle->GetWheel(2);
    }
    // The properties are global, so the defaults are put back for the tests that follow.
    ~VehicleSteering() override { ai::g_GlobalProperties = ai::GlobalProperties(); }

    // The axle's heading in the vehicle frame, as the alignment measures it.
    float Heading(const ai::Wheel& wheel) const
    {
        // The axle is turned back by the vehicle's rotation, so the vehicle's own heading drops
        // out. An axle along the vehicle's -x gives 0.
        const CVector axle = vehicle->GetRotation().GetInverse().Rotate(wheel.GetDirection());
        return std::atan2(-axle.z, -axle.x);
    }

    ai::Vehicle* vehicle = nullptr;
    ai::Wheel* front = nullptr;
    ai::Wheel* rear = nullptr;
};

TEST(SteeringRate, TheRampsSlopeAtTheMirroredAngle)
{
    struct Case {
        float n, time, angle, rate;
    };
    // For N = 2 the rate starts at 2 * 0.7854 = 1.5708 and falls to 0 at full lock. The time
    // divides it: N = 1 over 2 s gives 0.3927. The sign of the angle makes no difference.
    const Case cases[] = {
        {1.0f, 1.0f, 0.0f, kFullLock},          // N = 1: constant
        {1.0f, 1.0f, 0.7f, kFullLock},
        {1.0f, 2.0f, 0.3f, kFullLock / 2.0f},
        {2.0f, 1.0f, 0.0f, 1.5708f},            // N = 2: fastest at the centre
        {2.0f, 1.0f, kFullLock, 0.0f},          // and still at full lock
        {2.0f, 1.0f, 1.2f, 0.0f},               // beyond full lock: the base kept at 0
        {2.0f, 1.0f, -1.2f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ai::Vehicle::SteeringRate(c.n, c.time, c.angle), c.rate, 1e-4f) << c.n << " " << c.angle;
}

TEST_F(VehicleSteering, SteeredWheelsRampToTheTargetFixedOnesStay)
{
    vehicle->SetSteer(kFullLock);
    vehicle->UpdateSteering(kStep);
    // One step turns the wheel by 0.7854 * 0.04, about 0.0314.
    EXPECT_NEAR(front->GetCurAngle(), kFullLock * kStep, 1e-6f);
    EXPECT_FLOAT_EQ(rear->GetCurAngle(), 0.0f);
    EXPECT_NEAR(Heading(*front), front->GetCurAngle(), 1e-4f) << "the wheel body turns with its angle";
    EXPECT_NEAR(Heading(*rear), 0.0f, 1e-4f);
    // 25 steps would reach the target, so the 31 in total also show that the wheel stays there and
    // does not swing about it.
    for (int i = 0; i < 30; ++i)
        vehicle->UpdateSteering(kStep);
    EXPECT_FLOAT_EQ(front->GetCurAngle(), kFullLock) << "the step that passes the target lands on it";
    EXPECT_NEAR(Heading(*front), kFullLock, 1e-4f);
}

TEST_F(VehicleSteering, BackFromTheOtherSideOfTheTargetIsFaster)
{
    front->SetCurAngle(kFullLock);
    vehicle->SetSteer(0.0f);
    vehicle->UpdateSteering(kStep);
    // The rate is 0.7854 * 1.7854, about 1.402, so one step takes the wheel from 0.7854 to about
    // 0.7293.
    EXPECT_NEAR(front->GetCurAngle(), kFullLock - kFullLock * (1.0f + kFullLock) * kStep, 1e-6f) << "to the centre";

    front->SetCurAngle(0.5f);
    vehicle->SetSteer(-kFullLock);
    vehicle->UpdateSteering(kStep);
    // The factor takes the wheel's own angle of 0.5 and not its distance to the target: 0.7854 *
    // 1.5 * 0.04 is about 0.0471, which leaves 0.4529.
    EXPECT_NEAR(front->GetCurAngle(), 0.5f - kFullLock * (1.0f + 0.5f) * kStep, 1e-6f) << "back coefficient 1";
    // The target is still -kFullLock, so from -0.2 the wheel moves outwards at the plain rate, to
    // about -0.2314.
    front->SetCurAngle(-0.2f);
    vehicle->UpdateSteering(kStep);
    EXPECT_NEAR(front->GetCurAngle(), -0.2f - kFullLock * kStep, 1e-6f) << "the target's side: no extra";
}

TEST_F(VehicleSteering, ATargetBeyondFullLockGivesNoNaN)
{
    ai::Vehicle* steep = NewVehicle("steep", CVector(32.0f, 5.0f, 32.0f));
    ai::Wheel* wheel = steep->GetWheel(0);
    steep->SetSteer(3.0f);
    float before = 0.0f;
    // The rate shrinks near full lock, so it takes many steps to get past it. The angle before the
    // last step is kept to measure that step alone.
    for (int i = 0; i < 200; ++i) {
        before = wheel->GetCurAngle();
        steep->UpdateSteering(kStep);
    }
    const float angle = wheel->GetCurAngle();
    ASSERT_TRUE(std::isfinite(angle));
    EXPECT_GT(angle, kFullLock);
    // SteeringRate gives 0 out here, so the wheel would stand still without the floor. With it, a
    // step is 0.01 * 0.04 = 0.0004.
    EXPECT_NEAR(angle - before, 0.01f * kStep, 1e-6f) << "past full lock the 0.01 floor moves it";
    const Quaternion rotation = wheel->GetRotation();
    EXPECT_TRUE(std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
                std::isfinite(rotation.w));
}

TEST_F(VehicleSteering, AnInverseWheelTurnsTheOtherWay)
{
    // A vehicle of its own takes the changed wheel, while its wheel 0 stays as the reference for
    // the same steer.
    ai::Vehicle* inverted = NewVehicle("hauler", CVector(32.0f, 5.0f, 32.0f));
    inverted->GetWheel(1)->SetSteering(-1);
    inverted->SetSteer(0.4f);
    inverted->UpdateSteering(kStep);
    EXPECT_NEAR(inverted->GetWheel(0)->GetCurAngle(), kFullLock * kStep, 1e-6f);
    EXPECT_NEAR(inverted->GetWheel(1)->GetCurAngle(), -kFullLock * kStep, 1e-6f);
}

TEST_F(VehicleSteering, AlignmentPutsTheWheelBackOnItsSuspensionLineLevelAndTurned)
{
    const float range = vehicle->GetVehiclePrototype()->GetKeys().wheelSuspensionRange;
    // GetWheels gives read-only access, but AlignWheel needs the entry itself, so the const is
    // cast away.
    ai::Vehicle::WheelInfo& info = const_cast<ai::Vehicle::WheelInfo&>(vehicle->GetWheels()[0]);
    CVector load;
    vehicle->LocalToWorld(load, info.position.x, info.position.y, info.position.z);
    // The wheel is moved off its line to both sides and 0.4 above the range; the alignment has to
    // undo all three.
    front->SetPosition(load + CVector(0.3f, range + 0.4f, -0.2f));
    const float tilt = 0.3f;
    // A tilt of 0.3 about z, written with the half angle as quaternions need it, takes the axle
    // out of the level.
    front->SetRotation(Quaternion(0.0f, 0.0f, std::sin(tilt / 2), std::cos(tilt / 2)) * front->GetRotation());
    // Only the stored angle is set. The body has to be turned to it by the alignment.
    front->SetCurAngle(0.25f);
    vehicle->AlignWheel(info);
    const CVector placed = front->GetPosition() - load;
    EXPECT_NEAR(placed.x, 0.0f, 1e-4f);
    EXPECT_NEAR(placed.y, range, 1e-4f) << "exactly load height + range";
    EXPECT_NEAR(placed.z, 0.0f, 1e-4f);
    EXPECT_NEAR(front->GetDirection().y, 0.0f, 1e-4f) << "the axle level";
    EXPECT_NEAR(Heading(*front), 0.25f, 1e-4f);
}

TEST_F(VehicleSteering, AngleToAPointSignedTowardsPlusX)
{
    const CVector at = vehicle->GetPosition();
    // A point only 0.005 away counts as no direction and gives 0, where its bearing would be a
    // quarter turn.
    EXPECT_FLOAT_EQ(vehicle->GetAngleToPoint(at + CVector(0.005f, 0.0f, 0.0f)), 0.0f);
    EXPECT_NEAR(vehicle->GetAngleToPoint(at + CVector(0.0f, 0.0f, 10.0f)), 0.0f, 2e-3f);
    EXPECT_NEAR(vehicle->GetAngleToPoint(at + CVector(10.0f, 0.0f, 0.0f)), std::numbers::pi_v<float> / 2, 1e-4f);
    EXPECT_NEAR(vehicle->GetAngleToPoint(at + CVector(-10.0f, 0.0f, 0.0f)), -std::numbers::pi_v<float> / 2, 1e-4f);
    // Straight behind gives plus pi, the positive end of the range.
    EXPECT_NEAR(vehicle->GetAngleToPoint(at + CVector(0.0f, 0.0f, -10.0f)), std::numbers::pi_v<float>, 2e-3f);
}

}  // namespace
}  // namespace vehiclesteeringtest
