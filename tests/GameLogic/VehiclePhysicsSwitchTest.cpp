// The vehicle's physics switch and placement: the mode by the distance to the player's vehicle,
// the lift and placement when the physics comes on, the ground placement, the custom velocity,
// the velocity of the ground mover and the player's unstick.
#include "VehicleWorldFixture.h"

#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/VehicleGearbox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vehiclephysicsswitchtest {
namespace {

// The player's vehicle the live world's services answer.
ai::Obj*& PlayerVehicle()
{
    // Kept outside the fixture so that the lambda in StartPlayer needs no capture. It lasts from
    // test to test, which is why the fixture's destructor sets it back to null.
    static ai::Obj* vehicle = nullptr;
    return vehicle;
}

// Starts each test with one hauler at (64, 5, 64) that is not the player's; a test that needs a
// player's vehicle adds a second one with StartPlayer.
class VehiclePhysicsSwitch : public vehicleworld::VehicleWorld {
protected:
    VehiclePhysicsSwitch()
    {
        LoadVehicles();
        vehicle = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    }
    ~VehiclePhysicsSwitch() override
    {
        // The services are global, so a service left set would answer the next test with a vehicle
        // of this test's world.
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        PlayerVehicle() = nullptr;
    }
    // The player's vehicle at the position.
    ai::Vehicle* StartPlayer(const CVector& position)
    {
        ai::Vehicle* own = NewVehicle("hauler", position);
        PlayerVehicle() = own;
        // The pointer is read at the time of the call, so the service follows whatever
        // PlayerVehicle() holds then.
        ai::GetLiveWorldServices().playerVehicle = [] { return PlayerVehicle(); };
        return own;
    }
    // Every present wheel's offset from its load point in the world.
    float WorstWheelOffset() const
    {
        // The largest distance is returned, so one displaced wheel is enough to fail a check
        // against it. Without wheels the answer is 0.
        float worst = 0.0f;
        for (const ai::Vehicle::WheelInfo& info : vehicle->GetWheels()) {
            CVector load;
            vehicle->LocalToWorld(load, info.position.x, info.position.y, info.position.z);
            worst = std::max(worst, (info.wheel->GetPosition() - load).Length());
        }
        return worst;
    }

    ai::Vehicle* vehicle = nullptr;
};

TEST_F(VehiclePhysicsSwitch, TheModeChangesOutsideTheTwoDistancesOnly)
{
    // Between 30 and 45 the mode stays as it was, so that a vehicle near one limit does not switch
    // to and fro. The same 40 away is therefore tried twice below, once coming from off and once
    // from on.
    ai::g_GlobalProperties.m_distToTurnOnPhysics = 30.0f;
    ai::g_GlobalProperties.m_distToTurnOffPhysics = 45.0f;
    ai::Vehicle* own = StartPlayer(CVector(10.0f, 5.0f, 64.0f));
    const auto at = [&](float x) {
        // Both vehicles have z 64, so the distance along the ground is x - 10. The height is kept
        // as it is, since switching the physics on may have changed it.
        vehicle->SetPosition(CVector(x, vehicle->GetPosition().y, 64.0f));
        vehicle->UpdatePhysicsActivation();
        return vehicle->IsUpdatedByPhysics();
    };
    EXPECT_FALSE(at(60.0f)) << "50 away: off";
    EXPECT_FALSE(at(50.0f)) << "40 away: between, stays off";
    EXPECT_TRUE(at(35.0f)) << "25 away: on";
    EXPECT_TRUE(at(50.0f)) << "40 away: between, stays on";
    // 46 away, just past the 45 that turns it off; the wheels must leave the physics together with
    // the body.
    EXPECT_FALSE(at(56.0f));
    for (const ai::Vehicle::WheelInfo& info : vehicle->GetWheels())
        EXPECT_FALSE(info.wheel->IsUpdatedByPhysics());

    own->SetPosition(CVector(500.0f, 5.0f, 500.0f));
    own->UpdatePhysicsActivation();
    EXPECT_TRUE(own->IsUpdatedByPhysics()) << "the player's own vehicle keeps its mode";
    // The properties are global and this fixture's destructor does not restore them, so the test
    // puts the defaults back itself.
    ai::g_GlobalProperties = ai::GlobalProperties();
}

TEST_F(VehiclePhysicsSwitch, SwitchingOnLiftsPlacesAndPutsTheWheelsAtTheirLoadPoints)
{
    // Off first, so that the call with true further down is a real change of mode and does the
    // lift and the placement.
    vehicle->SetUpdatingByODE(false);
    vehicle->SetPosition(CVector(64.0f, 3.0f, 64.0f));
    // Pulls one wheel 0.3 down from where it hangs. If switching on left the wheels alone,
    // WorstWheelOffset would show about that 0.3.
    vehicle->GetWheel(1)->SetPosition(vehicle->GetWheel(1)->GetPosition() + CVector(0.0f, -0.3f, 0.0f));
    vehicle->SetUpdatingByODE(true);
    // The body comes down from 3 to the height at which its lowest point touches the ground.
    EXPECT_NEAR(vehicle->GetPosition().y, vehicle->GetLowestPointOffset().y, 1e-4f) << "on the ground at 0";
    EXPECT_LT(WorstWheelOffset(), 1e-4f);
    EXPECT_TRUE(vehicle->GetWheel(2)->IsUpdatedByPhysics());
}

TEST_F(VehiclePhysicsSwitch, PlacementPutsTheFirstWheelsBottomAtGroundPlusATenth)
{
    // The 7 is not kept: x and z are taken from the argument, the height from the ground, which is
    // at 0 here.
    vehicle->SetGamePositionOnGround(CVector(40.0f, 7.0f, 30.0f));
    const ai::Wheel* wheel = vehicle->GetWheel(0);
    // The wheel's centre less its radius is its bottom: 0 for the ground plus 0.1.
    EXPECT_NEAR(wheel->GetPosition().y - wheel->GetRadius(), 0.1f, 1e-4f);
    EXPECT_NEAR(vehicle->GetPosition().x, 40.0f, 1e-4f);
    EXPECT_NEAR(vehicle->GetPosition().z, 30.0f, 1e-4f);
}

TEST_F(VehiclePhysicsSwitch, CustomVelocityMovesBodyAndWheelsForwardWithoutTurning)
{
    // Body and wheels get a spin beforehand, so that the zeros below come from the call and not
    // from the state at the start.
    vehicle->SetAngularVelocity(CVector(1.0f, 2.0f, 3.0f));
    for (const ai::Vehicle::WheelInfo& info : vehicle->GetWheels())
        info.wheel->SetAngularVelocity(CVector(4.0f, 0.0f, 0.0f));
    vehicle->SetCustomLinearVelocity(0.0f);
    EXPECT_FLOAT_EQ(vehicle->GetLinearVelocity().Length(), 0.0f);
    EXPECT_FLOAT_EQ(vehicle->GetAngularVelocity().Length(), 0.0f);
    for (const ai::Vehicle::WheelInfo& info : vehicle->GetWheels()) {
        EXPECT_FLOAT_EQ(info.wheel->GetLinearVelocity().Length(), 0.0f);
        EXPECT_FLOAT_EQ(info.wheel->GetAngularVelocity().Length(), 0.0f);
    }
    // A single number is given as speed along the vehicle's heading; unrotated, it faces +z, so
    // the 7 shows up in z for the body and the wheels alike.
    vehicle->SetCustomLinearVelocity(7.0f);
    EXPECT_NEAR(vehicle->GetLinearVelocity().z, 7.0f, 1e-4f);
    EXPECT_NEAR(vehicle->GetWheel(3)->GetLinearVelocity().z, 7.0f, 1e-4f);
}

TEST_F(VehiclePhysicsSwitch, TheGroundMoverReportsItsOwnVelocity)
{
    // 3 for the body and 9 for the gearbox differ on purpose, so the answer tells which of them
    // was read. Back under physics it is neither, but 0.
    vehicle->SetLinearVelocity(CVector(0.0f, 0.0f, 3.0f));
    vehicle->SetUpdatingByODE(false);
    vehicle->GetGearbox()->SetVelocity(CVector(0.0f, 0.0f, 9.0f));
    EXPECT_FLOAT_EQ(vehicle->GetLinearVelocity().z, 9.0f);
    vehicle->SetUpdatingByODE(true);
    EXPECT_FLOAT_EQ(vehicle->GetLinearVelocity().z, 0.0f) << "the body starts at rest";
}

TEST_F(VehiclePhysicsSwitch, UnstickPutsAnUpsideDownTruckUprightAndLeavesAnUprightOne)
{
    const CVector start(64.0f, 3.0f, 64.0f);
    vehicle->SetPosition(start);
    vehicle->GetOutOfDifficultPlace();
    // The height stays 3 although that is above the ground: a vehicle that is upright is not even
    // lowered.
    EXPECT_FLOAT_EQ(vehicle->GetPosition().y, start.y) << "upright, the place itself free: no move";

    // A half turn about z, which takes the up axis (0, 1, 0) to (0, -1, 0).
    vehicle->SetRotation(Quaternion(0.0f, 0.0f, 1.0f, 0.0f));
    vehicle->GetOutOfDifficultPlace();
    // The y of the turned up axis is 1 for an upright body whatever its heading, so the check
    // leaves the heading open.
    EXPECT_NEAR(vehicle->GetRotation().Rotate(CVector(0.0f, 1.0f, 0.0f)).y, 1.0f, 1e-4f);
    EXPECT_NEAR(vehicle->GetPosition().y, vehicle->GetLowestPointOffset().y, 1e-4f);
    EXPECT_LT(WorstWheelOffset(), 1e-3f) << "the wheels turned over with it";
}

}  // namespace
}  // namespace vehiclephysicsswitchtest
