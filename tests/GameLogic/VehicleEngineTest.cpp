// The vehicle's drive train: the RPM average after a load, the motor targets forward and in
// reverse, the torque cut above the speed cap, no torque without driving wheels, the hand brake
// by the velocity relative to what the vehicle stands on, and the body forces of a step.
#include "VehicleWorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vehicleenginetest {
namespace {

// Each test builds a fresh "hauler", sets its inputs by hand (throttle, brake, wheel spin,
// contacts) and calls the update methods itself, without stepping the physics world. The results
// are read back from the vehicle, from the motor settings of its wheel joints or from the force
// and torque gathered on its body. Order matters: where a test uses the throttle, it sets it
// first, then UpdateThrottleAndBrake turns it into the throttle and brake in effect, and
// UpdateEngine comes last to write the motors.
constexpr float kStep = 0.04f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

class VehicleEngine : public vehicleworld::VehicleWorld {
protected:
    VehicleEngine()
    {
        // The prototypes must be loaded before NewVehicle can look one up by name.
        LoadVehicles();
        vehicle = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
        radius = vehicle->GetWheel(0)->GetRadius();
    }
    // Every wheel spinning forward about the axle at the rate (rad/s).
    void SpinWheels(float rate)
    {
        for (const ai::Vehicle::WheelInfo& info : vehicle->GetWheels())
            info.wheel->SetAngularVelocity(CVector(rate, 0.0f, 0.0f));
    }
    float Motor(int wheel, int param) const
    {
        // In ODE the parameters ending in 2 belong to the second axis of a hinge-2 joint, here the
        // wheel's axle: dParamVel2 is the motor's target speed, dParamFMax2 the most torque it may
        // use to reach it.
        return float(dJointGetHinge2Param(vehicle->GetWheel(wheel)->GetJoint(), param));
    }
    // The wheel speed that the target engine speed asks in the gear ratio.
    float TargetSpeed(float rpm, float ratio) const
    {
        // Revolutions per minute become rad/s at the wheel: 4000 in the ratio 4 gives 4000 *
        // 6.2832 / 1512, about 16.62.
        return rpm * kTwoPi / (3.5f * ratio * 108.0f);
    }

    ai::Vehicle* vehicle = nullptr;
    // Taken from wheel 0 and used for every wheel; a road speed v is a spin of v / radius.
    float radius = 0.0f;
};

TEST_F(VehicleEngine, TheRpmAverageWaitsForTenSamples)
{
    SpinWheels(5.0f);
    // Nine updates leave the average at 0; the tenth, after the loop, is the first to give a
    // value.
    for (int frame = 1; frame < 10; ++frame) {
        vehicle->UpdateEngine(kStep);
        EXPECT_FLOAT_EQ(vehicle->GetAverageEngineRPM(), 0.0f) << frame;
        SpinWheels(5.0f);
    }
    vehicle->UpdateEngine(kStep);
    EXPECT_GT(vehicle->GetAverageEngineRPM(), 0.0f);
    EXPECT_NEAR(vehicle->GetAverageEngineRPM(), vehicle->GetEngineRPM(), 1.0f);
}

TEST_F(VehicleEngine, MotorTargetsForwardAndInReverse)
{
    vehicle->SetThrottle(1.0f, false);
    vehicle->UpdateThrottleAndBrake(false);
    vehicle->UpdateEngine(kStep);
    EXPECT_EQ(vehicle->GetCurrentGear(), 0);
    EXPECT_NEAR(Motor(0, dParamVel2), TargetSpeed(4000.0f, 4.0f), 1e-3f);
    // The radius cancels out, so each wheel gets 3.5 * 4 * 800 * 1.8 / 4 = 5040.
    const float torque = 3.5f * radius * 4.0f * 800.0f * 1.8f / (4.0f * radius);
    EXPECT_NEAR(Motor(3, dParamFMax2), torque, 0.01f) << "shared among the four driving wheels";

    vehicle->SetThrottle(-1.0f, false);
    vehicle->UpdateThrottleAndBrake(false);
    vehicle->UpdateEngine(kStep);
    EXPECT_NEAR(Motor(0, dParamVel2), TargetSpeed(-4000.0f, 4.0f), 1e-3f) << "not the prototype's 4000";
    // Until here the wheels had no backward spin, so the ratio was still 4 and the target about
    // -16.62. With the engine turning backward the ratio 1.5 applies, and the target becomes about
    // -44.33.
    SpinWheels(-10.0f);
    vehicle->UpdateEngine(kStep);
    ASSERT_LT(vehicle->GetEngineRPM(), -100.0f);
    EXPECT_NEAR(Motor(0, dParamVel2), TargetSpeed(-4000.0f, 1.5f), 1e-3f) << "the reverse ratio";
}

TEST_F(VehicleEngine, NoTorqueAboveTheCapUnlessBraking)
{
    vehicle->SetThrottle(1.0f, false);
    vehicle->UpdateThrottleAndBrake(false);
    // The rim speed is 0.2 over the cap, past the margin of 0.1 that the next case stays within.
    SpinWheels((vehicle->GetMaxSpeed() + 0.2f) / radius);
    vehicle->UpdateEngine(kStep);
    EXPECT_FLOAT_EQ(Motor(0, dParamFMax2), 0.0f);
    SpinWheels((vehicle->GetMaxSpeed() + 0.05f) / radius);
    vehicle->UpdateEngine(kStep);
    EXPECT_GT(Motor(0, dParamFMax2), 0.0f) << "within 0.1 of the cap";
    // Set directly, with no UpdateThrottleAndBrake afterwards, so the brake is still 1 when the
    // engine updates.
    vehicle->SetBrake(1.0f);
    SpinWheels((vehicle->GetMaxSpeed() + 0.2f) / radius);
    vehicle->UpdateEngine(kStep);
    EXPECT_GT(Motor(0, dParamFMax2), 0.0f) << "braking keeps its torque";
}

TEST_F(VehicleEngine, WithoutDrivingWheelsNoTorqueAndNoDivision)
{
    // The torque is shared out by this count, so 0 needs its own path: an infinity or a NaN from a
    // division would fail both comparisons below.
    vehicle->GetDriving().numDrivingWheels = 0;
    vehicle->SetThrottle(1.0f, false);
    vehicle->UpdateThrottleAndBrake(false);
    vehicle->UpdateEngine(kStep);
    EXPECT_FLOAT_EQ(Motor(0, dParamFMax2), 0.0f);
    EXPECT_FLOAT_EQ(Motor(0, dParamVel2), 0.0f);
}

TEST_F(VehicleEngine, TheHandBrakeGoesByTheVelocityRelativeToTheSupport)
{
    ai::VehicleDriving& driving = vehicle->GetDriving();
    const CVector platform(3.0f, 0.0f, 0.0f);
    vehicle->SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
    driving.contactCount = 2;
    // The sum over two contacts, so the mean support velocity is 3 along x. The standing truck
    // then moves at -3 relative to it, and at 0 once it takes the platform's velocity.
    driving.contactVelocitySum = platform * 2.0f;
    vehicle->SetThrottle(0.0f, false);
    vehicle->UpdateThrottleAndBrake(false);
    EXPECT_FALSE(vehicle->IsHandBrake()) << "the platform moves under the standing truck";

    vehicle->SetLinearVelocity(platform);
    vehicle->UpdateThrottleAndBrake(false);
    EXPECT_TRUE(vehicle->IsHandBrake()) << "carried along: at rest on the platform";
    EXPECT_TRUE(vehicle->TestControlFlag(ai::VCF_HAND_BRAKE));
    EXPECT_FLOAT_EQ(vehicle->GetBrake(), 1.0f);
    EXPECT_FLOAT_EQ(vehicle->GetThrottle(), 0.0f);
}

TEST_F(VehicleEngine, AThrottleAgainstTheSpinIsAFullBrake)
{
    SpinWheels(-5.0f);
    // The spin has to be measured after it is set and before the throttle is judged against it.
    vehicle->MeasureWheelSpin();
    vehicle->SetThrottle(1.0f, true);
    vehicle->UpdateThrottleAndBrake(false);
    EXPECT_FLOAT_EQ(vehicle->GetThrottle(), 0.0f);
    EXPECT_FLOAT_EQ(vehicle->GetBrake(), 1.0f);
    EXPECT_FLOAT_EQ(vehicle->GetRealThrottle(), 10.0f) << "against the backward rotation";
}

TEST_F(VehicleEngine, DownforceAndDriftTorqueOnlyWithWheelContacts)
{
    const dBodyID body = vehicle->GetBody();
    vehicle->SetLinearVelocity(CVector(0.0f, 0.0f, 10.0f));
    vehicle->GetWheel(0)->SetCurAngle(0.5f);
    // ODE adds up forces and torques until a step clears them, so both start from zero here to
    // leave only what ApplyBodyForces adds.
    dBodySetForce(body, 0, 0, 0);
    dBodySetTorque(body, 0, 0, 0);
    vehicle->ApplyBodyForces();
    EXPECT_FLOAT_EQ(float(dBodyGetForce(body)[1]), 0.0f);
    EXPECT_FLOAT_EQ(float(dBodyGetTorque(body)[1]), 0.0f);

    // The call without contacts left both y components at 0, so the sums need no second reset.
    vehicle->GetDriving().contactCount = 4;
    vehicle->ApplyBodyForces();
    const float mass = vehicle->GetMass();
    // At speed 10 this comes to -2 times the mass.
    EXPECT_NEAR(dBodyGetForce(body)[1], mass * 1.0f * -10.0f * 10.0f * 0.02f, 1e-3f);
    // The test cabin's Control 50: factor 1; throttle 0: half.
    EXPECT_NEAR(dBodyGetTorque(body)[1], -0.5f * mass * 10.0f * 1.0f * 1.0f * 1.0f * 0.5f, 1e-3f);
}

}  // namespace
}  // namespace vehicleenginetest
