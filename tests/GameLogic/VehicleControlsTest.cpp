// The vehicle's control inputs: the throttle's bounds and what it resets, the release and the
// hand brake, the key flags, the speed limits, the multiplier, the forced torque and the refusal
// of values that are not finite.
#include "VehicleWorldFixture.h"

#include "GameLogic/Objects/Cabin.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vehiclecontrolstest {
namespace {

// The brake value expected after ReleaseThrottle, small enough that IsBraking still answers false.
constexpr float kSelfBraking = 0.006f;

class VehicleControls : public vehicleworld::VehicleWorld {
protected:
    // The prototypes have to be loaded before a vehicle can be made from "hauler".
    VehicleControls()
    {
        LoadVehicles();
        vehicle = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    }
    ai::Vehicle* vehicle = nullptr;
};

TEST_F(VehicleControls, ThrottleUpTo1Point1IsTakenAboveItRefusedLeavingTheBrakes)
{
    // Both brakes are set first, so that a refused throttle can be seen to leave them alone.
    vehicle->SetBrake(0.7f);
    vehicle->EngageHandBrake();
    test::LogCapture log;
    // This literal is the next float above 1.1f, so the check hits the bound as closely as a float
    // allows.
    vehicle->SetThrottle(1.1000001f, false);
    EXPECT_FLOAT_EQ(vehicle->GetThrottle(), 0.0f);
    EXPECT_FLOAT_EQ(vehicle->GetBrake(), 0.7f);
    EXPECT_TRUE(vehicle->IsAutoBrake());
    EXPECT_TRUE(vehicle->IsHandBrake());
    EXPECT_TRUE(test::LoggedStartingWith(log, "Error: throttle too large for "));

    // Exactly at the bound, and negative: the limit applies to the size of the value, and an
    // accepted throttle releases both brakes.
    vehicle->SetThrottle(-1.1f, false);
    EXPECT_FLOAT_EQ(vehicle->GetThrottle(), -1.1f);
    EXPECT_FLOAT_EQ(vehicle->GetBrake(), 0.0f);
    EXPECT_FALSE(vehicle->IsAutoBrake());
    EXPECT_FALSE(vehicle->IsHandBrake());
    EXPECT_FALSE(vehicle->TestControlFlag(ai::VCF_HAND_BRAKE));
}

TEST_F(VehicleControls, TheSameThrottleKeepsTheSoundTimersButClearsTheBrake)
{
    // Held by reference, so the checks read the timers as each call leaves them.
    ai::VehicleDriving& driving = vehicle->GetDriving();
    vehicle->SetThrottle(1.0f, true);
    EXPECT_FLOAT_EQ(driving.throttlePressTimer.GetRate(), 1.0f);
    EXPECT_FLOAT_EQ(driving.throttleReleaseTimer.GetRate(), 0.0f);
    EXPECT_FLOAT_EQ(driving.throttlePressTimer.GetValue(), 0.0f);
    // At rate 1 the timer now reads 0.2; a restart would be seen as a return to 0.
    driving.throttlePressTimer.Advance(0.2f);
    vehicle->SetBrake(1.0f);
    // It differs from 1.0 by only 0.0005, so the press timer runs on, yet the brake is still
    // cleared.
    vehicle->SetThrottle(1.0005f, false);
    EXPECT_FLOAT_EQ(driving.throttlePressTimer.GetValue(), 0.2f) << "within 0.001: no restart";
    EXPECT_FLOAT_EQ(vehicle->GetBrake(), 0.0f);
    EXPECT_FALSE(vehicle->IsAutoBrake());

    // A real change swaps the running timer and sets both back to 0.
    vehicle->SetThrottle(0.0f, true);
    EXPECT_FLOAT_EQ(driving.throttlePressTimer.GetRate(), 0.0f);
    EXPECT_FLOAT_EQ(driving.throttleReleaseTimer.GetRate(), 1.0f);
    EXPECT_FLOAT_EQ(driving.throttlePressTimer.GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(driving.throttleReleaseTimer.GetValue(), 0.0f);
}

TEST_F(VehicleControls, ReleaseSelfBrakesWithoutBrakingAndAThrottleReleasesTheHandBrake)
{
    vehicle->ReleaseThrottle();
    EXPECT_FLOAT_EQ(vehicle->GetBrake(), kSelfBraking);
    EXPECT_FALSE(vehicle->IsAutoBrake());
    EXPECT_FALSE(vehicle->IsBraking());

    vehicle->EngageHandBrake();
    EXPECT_TRUE(vehicle->TestControlFlag(ai::VCF_HAND_BRAKE));
    // A throttle this close to zero must not let go of the hand brake; 0.5 must.
    vehicle->SetThrottle(0.0005f, true);
    EXPECT_TRUE(vehicle->IsHandBrake()) << "no real throttle";
    vehicle->SetThrottle(0.5f, true);
    EXPECT_FALSE(vehicle->IsHandBrake());
    EXPECT_FALSE(vehicle->TestControlFlag(ai::VCF_HAND_BRAKE));
}

TEST_F(VehicleControls, ControlFlagsAreAByteOfBits)
{
    // Nine bits are given and the ninth is cut off, which leaves 0xff.
    vehicle->SetControlFlags(0x1ff);
    EXPECT_EQ(vehicle->GetControlFlags(), 0xff);
    // Clears both bits in one call: 0xff becomes 0xe7.
    vehicle->SetControlFlag(8 | 16, false);
    EXPECT_FALSE(vehicle->TestControlFlag(8));
    // Bit 8 is gone but bit 1 is still set, so one matching bit of the mask is enough.
    EXPECT_TRUE(vehicle->TestControlFlag(1 | 8));
    vehicle->ClearControlFlags();
    EXPECT_EQ(vehicle->GetControlFlags(), 0);
}

TEST_F(VehicleControls, SpeedLimitsCruisingSpeedAndMultiplier)
{
    const float cabin = vehicle->GetCabinMaxSpeed();
    // An assertion that stops the test, because the later limits (25, 12, 40) only make sense
    // around 20: 72 / 3.6 = 20 m/s.
    ASSERT_FLOAT_EQ(cabin, 20.0f) << "72 km/h";
    vehicle->SetCruisingSpeed(-5.0f);
    EXPECT_FLOAT_EQ(vehicle->GetCruisingSpeed(), 0.0f);
    vehicle->SetCruisingSpeed(100.0f);
    EXPECT_FLOAT_EQ(vehicle->GetCruisingSpeed(), cabin);

    // A limit can lower the top speed but not raise it: 25 leaves 20.
    vehicle->LimitMaxSpeed(cabin + 5.0f);
    EXPECT_FLOAT_EQ(vehicle->GetMaxSpeed(), cabin);
    vehicle->LimitMaxSpeed(12.0f);
    EXPECT_FLOAT_EQ(vehicle->GetMaxSpeed(), 12.0f);
    // Cruising speed is clamped to the current limit, so 100 now becomes 12 and not 20.
    vehicle->SetCruisingSpeed(100.0f);
    EXPECT_FLOAT_EQ(vehicle->GetCruisingSpeed(), 12.0f);
    vehicle->UnlimitMaxSpeed();
    EXPECT_FLOAT_EQ(vehicle->GetMaxSpeed(), cabin);

    vehicle->SetSpeedMultiplier(2.0f, 0.0f);
    EXPECT_FLOAT_EQ(vehicle->GetCabinMaxSpeed(), cabin) << "no time: no effect";
    vehicle->SetSpeedMultiplier(2.0f, -1.0f);
    EXPECT_FLOAT_EQ(vehicle->GetCabinMaxSpeed(), cabin);
    // With time to run the multiplier changes the cabin's own top speed, from 20 to 40.
    vehicle->SetSpeedMultiplier(2.0f, 1.0f);
    EXPECT_FLOAT_EQ(vehicle->GetCabinMaxSpeed(), 2.0f * cabin);
}

TEST_F(VehicleControls, TorqueFromTheCabinUnlessForced)
{
    EXPECT_FLOAT_EQ(vehicle->GetMaxTorque(), 800.0f);
    // Writes through to the cabin, so this value outlasts a forced one.
    vehicle->SetMaxTorque(600.0f);
    EXPECT_FLOAT_EQ(vehicle->GetCabin()->GetMaxTorque(), 600.0f);
    vehicle->SetForcedMaxTorque(50.0f);
    EXPECT_FLOAT_EQ(vehicle->GetMaxTorque(), 50.0f);
    // Falls back to the 600 stored in the cabin, not to the 800 it started with.
    vehicle->ResetForcedMaxTorque();
    EXPECT_FLOAT_EQ(vehicle->GetMaxTorque(), 600.0f);
}

TEST_F(VehicleControls, ValuesThatAreNotFiniteAreRefusedWithAnErrorLine)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Valid values go in first, so that a refusal shows as the old value kept rather than as a
    // default.
    vehicle->SetThrottle(0.5f, true);
    vehicle->SetSteer(0.3f);
    vehicle->SetCruisingSpeed(10.0f);
    test::LogCapture log;
    vehicle->SetThrottle(nan, true);
    vehicle->SetSteer(inf);
    vehicle->SetCruisingSpeed(nan);
    vehicle->LimitMaxSpeed(-inf);
    vehicle->SetMaxSpeed(nan);
    vehicle->SetForcedMaxTorque(nan);
    EXPECT_FLOAT_EQ(vehicle->GetThrottle(), 0.5f);
    EXPECT_FLOAT_EQ(vehicle->GetSteer(), 0.3f);
    EXPECT_FLOAT_EQ(vehicle->GetCruisingSpeed(), 10.0f);
    // Neither maximum was set before, so these are the values from the cabin.
    EXPECT_FLOAT_EQ(vehicle->GetMaxSpeed(), 20.0f);
    EXPECT_FLOAT_EQ(vehicle->GetMaxTorque(), 800.0f);
    // Each setter has to log under its own name; one line shared by them all would not pass.
    for (const char* operation : {"SetThrottle", "SetSteer", "SetCruisingSpeed", "LimitMaxSpeed", "SetMaxSpeed",
                                  "SetForcedMaxTorque"})
        EXPECT_TRUE(test::LoggedStartingWith(log, std::string("Error: Vehicle::") + operation + " -- not a finite value for "))
            << operation;
}

TEST_F(VehicleControls, TurnOverPushScalesWithTheWeight)
{
    // Force and torque add up in the body until a step, so both start from zero here.
    dBodySetForce(vehicle->GetBody(), 0, 0, 0);
    dBodySetTorque(vehicle->GetBody(), 0, 0, 0);
    vehicle->TurnToWheels(CVector(0.0f, 0.0f, 0.0f), CVector(0.0f, 1.0f, 0.0f), CVector(0.0f, 0.0f, 1.0f));
    // Weight is taken with a gravity of 10: a mass of 1200 gives 12000.
    const float weight = vehicle->GetMass() * 10.0f;
    // Five sixths of the weight push upwards, 10000 for that mass, so the push alone does not lift
    // the vehicle.
    EXPECT_NEAR(dBodyGetForce(vehicle->GetBody())[1], weight * 0.8333333f, 0.01f);
    // The torque about z is four times the weight, 48000 for a mass of 1200.
    EXPECT_NEAR(dBodyGetTorque(vehicle->GetBody())[2], weight * 4.0f, 0.01f) << "unturned: body frame = world";
}

}  // namespace
}  // namespace vehiclecontrolstest
