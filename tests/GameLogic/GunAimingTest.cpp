// Aiming: the turning steps toward a point, the yaw and pitch stops, the full turret's short way
// across the half turn, the off-centre mount, the fire geometry and its debug line; the line of
// fire and the can-hit queries through the live world's rays.
#include "GunWorldFixture.h"

#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/tkxapp.h"
#include "support/DebugCanvasFake.h"

#include <cmath>
#include <string>
#include <vector>

namespace gunaimingtest {
namespace {

using ai::Gun;
using gunworld::Launcher;

constexpr float kDegree = 0.017453292f;

// Turning 90 degrees a second; the cannon's barrels pitch -10 to +30 degrees.
constexpr const char* kGuns =
    "<Item Class='TestLauncher' Name='cannon' ModelFile='hauler_cannon' Mass='100' Durability='100' "
    "  FiringRate='60' FiringRange='50' TurningSpeed='90'/>"
    "<Item Class='VehiclePart' Name='plate' ModelFile='hauler_wheel' Mass='5'/>"
    "<Item Class='Assembly' Name='target'><MainPartDescription id='PLATE'/>"
    "<Parts><Part id='PLATE' Prototype='plate'/></Parts></Item>";

// The point at the distance from the barrel, at the yaw (from +Z toward +X) and pitch (up); far
// enough that the barrel's move as the turret turns changes its direction little.
CVector Toward(const Gun& gun, float yaw, float pitch, float distance = 2000.0f)
{
    return gun.GetBarrelPosition() +
           CVector(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)) * distance;
}

class GunAiming : public gunworld::GunWorld {
protected:
    GunAiming() { LoadGuns(kGuns); }

    // The yaw of the gun in its vehicle and the barrel's pitch up, in degrees.
    static void Angles(const Gun& gun, float& yaw, float& pitch)
    {
        gun.GetAngles(yaw, pitch);
        yaw /= kDegree;
        pitch /= -kDegree;
    }
    // Aims at the point for the steps of 0.1 s; the angles after each.
    static std::vector<std::pair<float, float>> Aim(Gun& gun, const CVector& point, int steps)
    {
        std::vector<std::pair<float, float>> angles;
        for (int step = 0; step < steps; ++step) {
            gun.AimAt(point, 0.1f);
            float yaw, pitch;
            Angles(gun, yaw, pitch);
            angles.emplace_back(yaw, pitch);
        }
        return angles;
    }
    ai::ComplexPhysicObj* NewTarget(const char* prototype, const CVector& position)
    {
        auto* target = New<ai::ComplexPhysicObj>(prototype);
        target->SetPosition(position);
        return target;
    }
};

float Wrapped(float degrees)
{
    return std::remainder(degrees, 360.0f);
}

TEST_F(GunAiming, EachStepTurnsAtMostTheTurningSpeedUntilTheGunHoldsThePoint)
{
    Launcher* gun = MountedGun("cannon");
    const CVector point = Toward(*gun, 40 * kDegree, 20 * kDegree);
    float yaw = 0, pitch = 0;
    for (const auto& [nextYaw, nextPitch] : Aim(*gun, point, 12)) {
        EXPECT_LE(std::fabs(nextYaw - yaw), 9.0f + 1e-3f);
        EXPECT_LE(std::fabs(nextPitch - pitch), 9.0f + 1e-3f);
        yaw = nextYaw;
        pitch = nextPitch;
    }
    EXPECT_NEAR(yaw, 40.0f, 1e-2f);
    EXPECT_NEAR(pitch, 20.0f, 0.2f);
    EXPECT_TRUE(gun->IsAimedAt(point, 0.01f));
    EXPECT_FALSE(gun->IsAimedAt(Toward(*gun, 30 * kDegree, 20 * kDegree), 0.01f));
    EXPECT_TRUE(gun->IsWithinStopAngles());
    const auto held = Aim(*gun, point, 3);
    EXPECT_NEAR(held.back().first, 40.0f, 1e-2f);
    EXPECT_NEAR(held.back().second, pitch, 1e-2f);
}

TEST_F(GunAiming, TheStopsClampTheTurnAndThePitch)
{
    const struct {
        const char* name;
        float yaw, pitch;              // toward the point, degrees
        float heldYaw, heldPitch;      // where the gun stops
        bool withinStops;
    } cases[] = {
        {"beyond the high stop", 90, 0, 60, 0, false},
        {"beyond the low stop", -75, 0, -60, 0, false},
        {"just beyond the stop", 63, 0, 60, 0, true},
        {"too high", 0, 60, 0, 30, true},
        {"too low", 0, -40, 0, -10, true},
    };
    for (const auto& c : cases) {
        Launcher* gun = MountedGun("cannon");
        const auto angles = Aim(*gun, Toward(*gun, c.yaw * kDegree, c.pitch * kDegree), 15);
        EXPECT_NEAR(angles.back().first, c.heldYaw, 1e-2f) << c.name;
        EXPECT_NEAR(angles.back().second, c.heldPitch, 0.3f) << c.name;
        EXPECT_EQ(gun->IsWithinStopAngles(), c.withinStops) << c.name;
        EXPECT_EQ(gun->IsDirectionWithinPitchLimits(gun->GetFireDirection()), true) << c.name;
    }
    Launcher* gun = MountedGun("cannon");
    EXPECT_FALSE(gun->IsDirectionWithinPitchLimits(CVector(0.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(gun->IsDirectionWithinPitchLimits(CVector(0.0f, 0.5f, 1.0f)));
}

TEST_F(GunAiming, AFullTurretTurnsTheShortWayAcrossTheHalfTurn)
{
    Launcher* gun = MountedGun("cannon");
    gun->SetStopAngles(-4.0f, 4.0f);
    gun->SetAngles(170 * kDegree, 0.0f);
    const auto angles = Aim(*gun, Toward(*gun, -170 * kDegree, 0.0f), 4);
    EXPECT_NEAR(Wrapped(angles[0].first), 179.0f, 1e-2f);
    EXPECT_NEAR(Wrapped(angles[1].first), -172.0f, 1e-2f);
    EXPECT_NEAR(Wrapped(angles[2].first), -170.0f, 1e-2f);
    EXPECT_NEAR(Wrapped(angles[3].first), -170.0f, 1e-2f);
    EXPECT_TRUE(gun->IsAimedAt(Toward(*gun, -170 * kDegree, 0.0f), 0.01f));
}

// The mount of LP_GUN02 turns 0 to 90 degrees: its middle is 45 degrees toward -X and its stops
// lie 45 degrees either side.
TEST_F(GunAiming, AnOffCentreMountAimsOnItsOwnSide)
{
    Launcher* gun = MountedGun("cannon", "CABIN_BIG_GUN");
    EXPECT_NEAR(gun->GetYawOffset(), -45 * kDegree, 1e-4f);
    const CVector point = Toward(*gun, -70 * kDegree, 0.0f);
    const auto angles = Aim(*gun, point, 6);
    EXPECT_NEAR(angles.back().first, -70.0f, 1e-2f);
    EXPECT_NEAR(gun->GetAimYaw(), -25 * kDegree, 1e-4f);
    EXPECT_TRUE(gun->IsAimedAt(point, 0.01f));
    EXPECT_TRUE(gun->IsWithinStopAngles());
    // Beyond the mount's far stop the gun holds at it.
    const auto held = Aim(*gun, Toward(*gun, 10 * kDegree, 0.0f), 12);
    EXPECT_NEAR(held.back().first, 0.0f, 1e-2f);
    EXPECT_FALSE(gun->IsWithinStopAngles());
}

// The unturned cannon's middle barrel leaves along +Z from the muzzle, 1.2 ahead of LP_GUN.
TEST_F(GunAiming, TheFireGeometryFollowsTheBarrel)
{
    Launcher* gun = MountedGun("cannon");
    const CVector barrel = gun->GetBarrelPosition();
    const CVector expected = gun->GetPosition() + CVector(0.0f, 0.35f, 0.1f);
    EXPECT_NEAR((barrel - expected).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((gun->GetFireDirection() - CVector(0.0f, 0.0f, 1.0f)).Length(), 0.0f, 1e-5f);
    const CVector muzzle = gun->GetFirePoint() - barrel;
    EXPECT_NEAR((muzzle - CVector(-0.12f, 0.0f, 1.2f)).Length(), 0.0f, 1e-4f);
    gun->SetAngles(90 * kDegree, -30 * kDegree);
    const CVector up30(std::cos(30 * kDegree), std::sin(30 * kDegree), 0.0f);
    EXPECT_NEAR((gun->GetFireDirection() - up30).Length(), 0.0f, 1e-5f);

    // The debug line runs 5 along it from the barrel, in green.
    test::DebugCanvasFake canvas;
    ai::GetDebugDrawServices().canvas = &canvas;
    gun->DrawFireDirection();
    ai::GetDebugDrawServices() = ai::DebugDrawServices();
    ASSERT_EQ(canvas.lines.size(), 1u);
    EXPECT_NEAR((canvas.lines[0].a - gun->GetBarrelPosition()).Length(), 0.0f, 1e-5f);
    EXPECT_NEAR((canvas.lines[0].b - canvas.lines[0].a - up30 * 5.0f).Length(), 0.0f, 1e-4f);
    EXPECT_EQ(canvas.lines[0].colour, 0xff00ff00u);
}

// Without the application no node is made: a gun then fires from its part's own pose, not from
// the world's origin; a barrel that cannot be made is logged and asserted, and nothing attached.
TEST_F(GunAiming, WithoutABarrelTheGunFiresFromItsPart)
{
    tkx::tkxApplication* const app = tkx::APP0;
    tkx::APP0 = nullptr;
    Launcher* bare = MountedGun("cannon");
    tkx::APP0 = app;
    EXPECT_EQ(bare->GetBarrelNode(), nullptr);
    EXPECT_NEAR((bare->GetFirePoint() - bare->GetPosition() - CVector(-0.12f, 0.0f, 1.2f)).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((bare->GetBarrelPosition() - bare->GetPosition()).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((bare->GetFireDirection() - CVector(0.0f, 0.0f, 1.0f)).Length(), 0.0f, 1e-5f);
    bare->SetAngles(0.5f, 0.3f);
    float yaw, pitch;
    bare->GetAngles(yaw, pitch);
    EXPECT_NEAR(yaw, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(pitch, 0.0f);

    Launcher* gun = MountedGun("cannon");
    SgNode* barrel = gun->GetBarrelNode();
    ASSERT_NE(barrel, nullptr);
    const int children = gun->GetNode()->GetChildCount();
    const size_t mark = testlog::Mark();
    tkx::APP0 = nullptr;
    gun->CreateBarrels();
    tkx::APP0 = app;
    EXPECT_NE(testlog::Since(mark).find("Error: Couldn't create barrel for "), std::string::npos)
        << testlog::Since(mark);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Error creating barrel, see log\""});
    EXPECT_EQ(gun->GetBarrelNode(), barrel);
    EXPECT_EQ(gun->GetNode()->GetChildCount(), children);
}

TEST_F(GunAiming, TheTargetInTheLineOfFireIsTheFirstThingHit)
{
    Launcher* gun = MountedGun("cannon");
    const CVector ahead = gun->GetBarrelPosition() + CVector(0.0f, 0.0f, 10.0f);
    ai::ComplexPhysicObj* target = NewTarget("target", ahead);
    EXPECT_TRUE(gun->IsTargetInLineOfFire(target->GetId()));
    EXPECT_FALSE(gun->IsTargetInLineOfFire(hauler->GetId()));
    EXPECT_FALSE(gun->IsTargetInLineOfFire(ai::INVALID_ID));
    // Beyond the firing range nothing is hit.
    target->SetPosition(gun->GetBarrelPosition() + CVector(0.0f, 0.0f, 60.0f));
    EXPECT_FALSE(gun->IsTargetInLineOfFire(target->GetId()));

    // A wheel stands for its vehicle: a hauler turned side on, its nearest wheel first in line.
    ai::Vehicle* other = NewHauler(ahead + CVector(0.0f, 0.0f, 30.0f));
    other->SetRotation(Quaternion(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)));
    const ai::Wheel* wheel = other->GetWheel(0);
    for (const ai::Vehicle::WheelInfo& info : other->GetWheels())
        if (info.wheel->GetPosition().z < wheel->GetPosition().z)
            wheel = info.wheel;
    other->SetPosition(ahead - (wheel->GetPosition() - other->GetPosition()));
    ASSERT_NEAR((wheel->GetPosition() - ahead).Length(), 0.0f, 1e-3f);
    EXPECT_TRUE(gun->IsTargetInLineOfFire(other->GetId()));
    EXPECT_FALSE(gun->IsTargetInLineOfFire(wheel->GetId()));
}

TEST_F(GunAiming, APointCanBeHitWithinRangeWhenNothingStandsBeforeIt)
{
    Launcher* gun = MountedGun("cannon");
    const CVector fire = gun->GetFirePoint();
    const CVector point = fire + CVector(0.0f, 0.0f, 20.0f);
    EXPECT_TRUE(gun->CanHitPoint(point, {}));
    EXPECT_FLOAT_EQ(gun->GetDamageIfCanHit(point, {}), 1.0f);
    EXPECT_FALSE(gun->CanHitPoint(fire + CVector(0.0f, 0.0f, 51.0f), {}));
    EXPECT_FLOAT_EQ(gun->GetDamageIfCanHit(fire + CVector(0.0f, 0.0f, 51.0f), {}), 0.0f);

    // An obstacle behind the point leaves the line clear; before it, not unless excluded.
    ai::ComplexPhysicObj* obstacle = NewTarget("target", point + CVector(0.0f, 0.0f, 5.0f));
    EXPECT_TRUE(gun->CanHitPoint(point, {}));
    obstacle->SetPosition(point - CVector(0.0f, 0.0f, 5.0f));
    EXPECT_FALSE(gun->CanHitPoint(point, {}));
    EXPECT_TRUE(gun->CanHitPoint(point, {obstacle->GetId()}));
    EXPECT_FLOAT_EQ(gun->GetDamageIfCanHitFrom(point - CVector(0.0f, 0.0f, 20.0f), point, {}), 0.0f);
    const CVector beside = point + CVector(5.0f, 0.0f, 0.0f);
    EXPECT_TRUE(gun->CanHitPointFrom(beside - CVector(0.0f, 0.0f, 20.0f), beside, {}));
    // A longer line: the first obstacle at or behind the point leaves it clear.
    const CVector along(0.0f, 0.0f, 40.0f);
    EXPECT_FALSE(gun->IsLineOfFireClear(fire, along, point, {}));
    obstacle->SetPosition(point + CVector(0.0f, 0.0f, 5.0f));
    EXPECT_TRUE(gun->IsLineOfFireClear(fire, along, point, {}));
    EXPECT_FALSE(gun->IsLineOfFireClear(fire, along, point + CVector(0.0f, 0.0f, 10.0f), {}));
}

}  // namespace
}  // namespace gunaimingtest
