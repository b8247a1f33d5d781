// The gearbox and the ground mover: engine speed and gear choice, the point-mass forces on a
// slope and on the flat, the level's edge and the turn by the steered wheels.
#include "VehicleWorldFixture.h"

#include "GameLogic/Objects/VehicleGearbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace gearboxtest {
namespace {

using ai::VehicleGearbox;

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

class Gearbox : public vehicleworld::VehicleWorld {
protected:
    Gearbox()
    {
        LoadVehicles(vehicleworld::VehicleItem("shifting", "HighGearShiftLimit='500'", vehicleworld::kHaulerParts, 4) +
                     vehicleworld::VehicleItem("pair", "", vehicleworld::kHaulerParts, 2));
    }
    ai::VehicleGearbox& GearboxOf(ai::Vehicle* vehicle)
    {
        EXPECT_NE(vehicle->GetGearbox(), nullptr);
        return *vehicle->GetGearbox();
    }
    static float TurnOf(const Quaternion& before, const Quaternion& after)
    {
        return std::fabs(std::fabs(Quaternion::Dot(before, after)) - 1.0f);
    }
};

TEST_F(Gearbox, EngineSpeedAndGearFromTheWheelSpeed)
{
    ai::Vehicle* hauler = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    VehicleGearbox& gearbox = GearboxOf(hauler);
    EXPECT_FLOAT_EQ(gearbox.GetWheelRadius(), 0.45f);
    float omega = 1.0f, rpm = 1.0f;
    int gear = 1;
    gearbox.SelectGear(omega, rpm, gear);
    EXPECT_EQ(gear, 0);
    EXPECT_FLOAT_EQ(omega, 0.0f);
    EXPECT_FLOAT_EQ(rpm, 0.0f);

    ai::Vehicle* five = NewVehicle("fiveWheeler", CVector(32.0f, 5.0f, 32.0f));
    EXPECT_NEAR(GearboxOf(five).GetRpm(0, 10.0f), 687.55f, 0.01f) << "DiffRatio 1";

    ai::Vehicle* shifting = NewVehicle("shifting", CVector(96.0f, 5.0f, 96.0f));
    VehicleGearbox& shifted = GearboxOf(shifting);
    shifted.SetVelocity(shifting->GetDirection() * 4.5f);
    shifted.SelectGear(omega, rpm, gear);
    EXPECT_NEAR(omega, 10.0f, 1e-4f);
    EXPECT_EQ(gear, 1);
    EXPECT_NEAR(rpm, 429.72f, 0.01f);
    shifted.SetVelocity(shifting->GetDirection() * -4.5f);
    shifted.SelectGear(omega, rpm, gear);
    EXPECT_EQ(gear, 0) << "reversing";
    EXPECT_NEAR(omega, -10.0f, 1e-4f);
}

// A braking vehicle at rest holds on a slope below the friction limit and slides down a steeper
// one with (|T| - N mu) / m.
TEST_F(Gearbox, BrakingAtRestOnASlope)
{
    ai::Vehicle* hauler = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    hauler->GetDriving().brake = 1.0f;
    const VehicleGearbox& gearbox = GearboxOf(hauler);
    const float gravity = -ai::g_GlobalProperties.m_gravity;
    for (const float slope : {20.0f, 40.0f}) {
        const CVector up(0.0f, std::cos(slope * kDegree), std::sin(slope * kDegree));
        const float sliding = gravity * (std::sin(slope * kDegree) - 0.5f * std::cos(slope * kDegree));
        const CVector acceleration = gearbox.GetAcceleration(up, 0.5f, 0.02f);
        EXPECT_NEAR(acceleration.Length(), std::max(sliding, 0.0f), 1e-3f) << slope;
        EXPECT_NEAR(acceleration.Dot(up), 0.0f, 1e-4f) << slope;
    }
}

// Above the cruising speed by more than 0.1 the engine gives nothing: only the rolling
// resistance acts (the flat ground, no sideways sliding); below it the traction limit N mu.
TEST_F(Gearbox, EngineForceStopsAboveTheCruisingSpeed)
{
    ai::Vehicle* hauler = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    hauler->GetDriving().cruisingSpeed = 5.0f;
    hauler->GetDriving().realThrottle = 1.0f;
    VehicleGearbox& gearbox = GearboxOf(hauler);
    const CVector forward = hauler->GetDirection();
    const CVector up(0.0f, 1.0f, 0.0f);
    const float mass = hauler->GetMass();
    const float rolling = 0.02f * 4.0f * 20.0f / 0.45f;
    gearbox.SetVelocity(forward * 6.0f);
    EXPECT_NEAR(gearbox.GetAcceleration(up, 0.5f, 0.02f).Dot(forward), -6.0f * rolling / mass, 1e-4f);
    gearbox.SetVelocity(forward * 4.0f);
    const float traction = -ai::g_GlobalProperties.m_gravity * mass * 0.5f;
    EXPECT_NEAR(gearbox.GetAcceleration(up, 0.5f, 0.02f).Dot(forward), (traction - 4.0f * rolling) / mass, 1e-3f);
}

TEST_F(Gearbox, MovesStayOnTheLevelAndAStepOfNoTimeChangesNothing)
{
    ai::Vehicle* hauler = NewVehicle("hauler", CVector(1.0f, 5.0f, 64.0f));
    VehicleGearbox& gearbox = GearboxOf(hauler);
    gearbox.SetVelocity(CVector(-100.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(gearbox.Move(0.1f).x, 0.0f);
    gearbox.SetVelocity(CVector(0.0f, 0.0f, 9000.0f));
    EXPECT_FLOAT_EQ(gearbox.Move(0.1f).z, float(cells.GetSize()) * CollisionCells::kCellSize);

    const CVector velocity(3.0f, 0.0f, 4.0f);
    gearbox.SetVelocity(velocity);
    const CVector target = gearbox.Move(0.0f);
    EXPECT_FLOAT_EQ(target.x, hauler->GetPosition().x);
    EXPECT_FLOAT_EQ(target.z, hauler->GetPosition().z);
    EXPECT_FLOAT_EQ(gearbox.GetVelocity().x, 3.0f);
    EXPECT_FLOAT_EQ(gearbox.GetVelocity().z, 4.0f);
}

// The steered wheels turn a moving vehicle; a small angle, the brake at 0.5 or a wheelbase of 0
// (both wheels on one axle) leave it as it is.
TEST_F(Gearbox, TurnByTheSteeringAngle)
{
    struct Case {
        const char* prototype;
        float angle;
        float brake;
        bool turns;
    };
    const Case cases[] = {{"hauler", 0.3f, 0.0f, true},
                          {"hauler", 0.005f, 0.0f, false},
                          {"hauler", 0.3f, 0.5f, false},
                          {"pair", 0.3f, 0.0f, false}};
    float x = 40.0f;
    for (const Case& c : cases) {
        ai::Vehicle* vehicle = NewVehicle(c.prototype, CVector(x, 0.0f, 64.0f));
        x += 16.0f;
        vehicle->GetWheel(0)->SetCurAngle(c.angle);
        vehicle->GetDriving().brake = c.brake;
        VehicleGearbox& gearbox = GearboxOf(vehicle);
        gearbox.SetVelocity(vehicle->GetDirection() * 5.0f);
        const Quaternion before = vehicle->GetRotation();
        gearbox.Update(0.1f);
        EXPECT_EQ(TurnOf(before, vehicle->GetRotation()) > 1e-6f, c.turns) << c.prototype << " " << c.angle;
    }
}

}  // namespace
}  // namespace gearboxtest
