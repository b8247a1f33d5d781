// The gun's firing cycle: the interval, the charge and its recharge from the pool, the stops and
// the operational check, the barrels in turn, the fire animation, the cinematic fade, the recoil
// and the statistics of the shots of the player's vehicle.
#include "GunWorldFixture.h"

#include "Core/AIParam.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/Objects/Base/GameEvent.h"

#include <ode/ode.h>

#include <cmath>
#include <string>
#include <vector>

namespace gunfiringtest {
namespace {

using ai::Gun;
using gunworld::Launcher;

// FiringRate counts shots a minute, so 120 gives an interval of 0.5 s, 60 gives 1 s and 600 gives
// 0.1 s. The expected frames and counts below follow from these figures and the step each test
// uses, so a change to an attribute here moves them.
constexpr const char* kGuns =
    "<Item Class='TestLauncher' Name='fast' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringRate='120' ChargeSize='50'/>"
    "<Item Class='TestLauncher' Name='cannon' ModelFile='hauler_cannon' Mass='100' Durability='100' FiringRate='60' ChargeSize='3' "
    "  ShellsPoolSize='6' RechargingTime='2' ReChargingTimePerShell='0.5' RecoilForce='1000'/>"
    "<Item Class='TestLauncher' Name='short' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringRate='600' ChargeSize='3' "
    "  ShellsPoolSize='2' RechargingTime='2' ReChargingTimePerShell='0.5'/>"
    "<Item Class='TestLauncher' Name='free' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringRate='600' ChargeSize='2' "
    "  WithCharging='no'/>"
    "<Item Class='TestLauncher' Name='wild' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringRate='600' "
    "  IgnoreStopAnglesWhenFire='yes'/>";

class GunFiring : public gunworld::GunWorld {
protected:
    // GoogleTest builds a new fixture for each test, so the prototypes are loaded before every
    // test body.
    GunFiring() { LoadGuns(kGuns); }
    // A gun of the prototype, alone, that turns a full circle.
    Launcher* FreeGun(const char* prototype)
    {
        Launcher* gun = NewGun(prototype);
        // These stops are wider than a full turn and get clamped to one, so they never hold back a
        // shot. With stops of 0 and 0 a gun that has not been aimed refuses to fire, which would
        // hide what the other tests measure.
        gun->SetStopAngles(-4.0f, 4.0f);
        return gun;
    }

    gunworld::PlayerStatistics player;
};

// Steps of 1/8 s are exact: 0.5 s is reached, not passed, on the fourth.
TEST_F(GunFiring, AtMostOneShotAnIntervalAndExactlyTheIntervalIsEnough)
{
    Launcher* gun = FreeGun("fast");
    std::vector<int> frames;
    for (int frame = 0; frame < 16; ++frame) {
        // SetFiring returns true only on a frame when a shot leaves. IsFiring tells whether the
        // trigger is held, so it stays true between shots.
        if (gun->SetFiring(true))
            frames.push_back(frame);
        gun->Update(0.125f, 0);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 4, 8, 12}));
    EXPECT_TRUE(gun->IsFiring());
    // Four shots from a charge of 50 leave 46.
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 46u);
}

TEST_F(GunFiring, AnEmptiedChargeRechargesFromThePoolThenShootsAtOnce)
{
    Launcher* gun = FreeGun("cannon");
    // At 0.25 s a step the 1 s interval lets shots go at frames 0, 4 and 8, and the third empties
    // the charge and starts the recharge.
    EXPECT_EQ(Hold(*gun, 9, 0.25f), 3);
    EXPECT_EQ(gun->GetChargeState(), ai::CS_RECHARGING);
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 0u);
    // The duration is the fixed time plus the time for each shell to load: 2 + 3 * 0.5 = 3.5 s.
    EXPECT_FLOAT_EQ(gun->GetRechargeDuration(), 3.5f);
    EXPECT_FALSE(gun->SetFiring(true));
    EXPECT_FALSE(gun->IsFiring());
    // The recharge ends once its time has passed 3.5 s: 3.75 s after it began, at frame 22.
    for (int frame = 9; frame < 22; ++frame) {
        EXPECT_FALSE(gun->SetFiring(true)) << frame;
        gun->Update(0.25f, 0);
    }
    // The update of frame 8 already counted 0.25 s, and the 13 updates of frames 9 to 21 add 3.25
    // s. The time now equals the duration, which is not yet enough to end the recharge.
    EXPECT_FLOAT_EQ(gun->GetRechargeTime(), 3.5f);
    gun->Update(0.25f, 0);
    EXPECT_EQ(gun->GetChargeState(), ai::CS_CHARGED);
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 3u);
    // The pool of 6 gave up 3 shells for the charge.
    EXPECT_EQ(gun->GetShellsInPool(), 3u);
    EXPECT_TRUE(gun->SetFiring(true));
    // The launcher notes a barrel for each shot: three before the recharge and one after it.
    EXPECT_EQ(gun->barrels.size(), 4u);
}

TEST_F(GunFiring, ASmallPoolLoadsWhatItHoldsAndThenTheGunStaysEmpty)
{
    Launcher* gun = FreeGun("short");
    EXPECT_EQ(Hold(*gun, 3, 0.1f), 3);
    // The charge has room for 3 shells but the pool holds 2, so 2 are loaded and the time counts
    // only those: 2 + 2 * 0.5 = 3 s.
    EXPECT_EQ(gun->GetShellsToLoad(), 2u);
    EXPECT_FLOAT_EQ(gun->GetRechargeDuration(), 3.0f);
    // Sums of 0.1 are not exact in floating point, so the loop runs a step longer than the
    // duration strictly needs.
    for (int frame = 0; frame < 31; ++frame)
        gun->Update(0.1f, 0);
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 2u);
    EXPECT_EQ(gun->GetShellsInPool(), 0u);
    EXPECT_EQ(Hold(*gun, 10, 0.1f), 2);
    // With the pool empty no new recharge begins, so the state stays charged although no shell is
    // left. CS_CHARGED alone therefore doesn't mean that the gun can fire; CanFire tells that.
    EXPECT_EQ(gun->GetChargeState(), ai::CS_CHARGED);
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 0u);
    EXPECT_FALSE(gun->CanFire());
    gun->Refill();
    // Refill restores both the charge and the pool to the prototype's sizes, 3 and 2.
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 3u);
    EXPECT_EQ(gun->GetShellsInPool(), 2u);
}

TEST_F(GunFiring, WithoutChargingTheChargeFillsAtOnce)
{
    Launcher* gun = FreeGun("free");
    // The charge of 2 runs 2, 1, 0 and is full again at once, so four shots in four intervals pass
    // without a pause and leave it at 2.
    EXPECT_EQ(Hold(*gun, 4, 0.1f), 4);
    EXPECT_EQ(gun->GetChargeState(), ai::CS_CHARGED);
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 2u);
    EXPECT_EQ(Hold(*gun, 1, 0.1f), 1);
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 1u);
}

TEST_F(GunFiring, StepsShorterThanAMillisecondMoveNothing)
{
    Launcher* gun = FreeGun("cannon");
    Hold(*gun, 9, 0.25f);
    const float recharge = gun->GetRechargeTime();
    const float sinceShot = gun->GetTimeSinceLastShot();
    // These steps add up to 0.5 s, which would show clearly in both timers if short steps were
    // counted.
    for (int frame = 0; frame < 1000; ++frame)
        gun->Update(0.0005f, 0);
    EXPECT_FLOAT_EQ(gun->GetRechargeTime(), recharge);
    EXPECT_FLOAT_EQ(gun->GetTimeSinceLastShot(), sinceShot);
    EXPECT_EQ(gun->GetChargeState(), ai::CS_RECHARGING);
}

TEST_F(GunFiring, TheStopsAllowAShot)
{
    struct Case {
        const char* name;
        const char* prototype;
        float low, high;
        // 99 marks a case that is not aimed at all; it is no angle.
        float aimYaw;  // a point aimed at before, when not 99
        bool fires;
    };
    const Case cases[] = {
        {"never aimed", "fast", 0, 0, 99, false},
        {"ignoring the stops", "wild", 0, 0, 99, true},
        {"aimed within 0.1", "fast", 0, 0, 0.09f, true},
        {"aimed beyond 0.1", "fast", 0, 0, 0.2f, false},
        {"full circle", "fast", -4, 4, 99, true},
    };
    for (const Case& c : cases) {
        // Each case gets a gun of its own, so an earlier shot's interval can't refuse this one.
        Launcher* gun = NewGun(c.prototype);
        gun->SetStopAngles(c.low, c.high);
        if (c.aimYaw != 99) {
            const CVector barrel = gun->GetBarrelPosition();
            // Yaw 0 points along +Z and grows towards +X, hence the sine in x and the cosine in z.
            // The point lies level with the barrel, 10 units away.
            gun->AimAt(barrel + CVector(std::sin(c.aimYaw), 0.0f, std::cos(c.aimYaw)) * 10.0f, 0.01f);
            EXPECT_NEAR(gun->GetAimYaw(), c.aimYaw, 1e-4f) << c.name;
        }
        // The "wild" gun fires although it is outside its stops, so the two results differ for it
        // alone. The std::string makes this a comparison of text instead of pointers.
        EXPECT_EQ(gun->IsWithinStopAngles(), c.fires && c.prototype != std::string("wild")) << c.name;
        EXPECT_EQ(gun->SetFiring(true), c.fires) << c.name;
    }
    float low, high;
    Gun* wide = FreeGun("fast");
    wide->GetStopAngles(low, high);
    // Stops beyond a full circle are cut to pi plus 0.001 on each side, so -4 and 4 come back as
    // -3.1425927 and 3.1425927.
    EXPECT_FLOAT_EQ(low, -3.1425927f);
    EXPECT_FLOAT_EQ(high, 3.1425927f);
    // A low stop above the high one is not swapped: both become 0.
    wide->SetStopAngles(0.5f, -0.5f);
    wide->GetStopAngles(low, high);
    EXPECT_FLOAT_EQ(low, 0);
    EXPECT_FLOAT_EQ(high, 0);
}

TEST_F(GunFiring, APartWhoseDurabilityRoundsToZeroCannotFire)
{
    const struct {
        float durability;
        bool fires;
    } cases[] = {{0.4f, false}, {0.6f, true}, {0.0f, false}};
    // 0.4 rounds to 0 and stops the gun although some durability is left, while 0.6 rounds to 1
    // and lets it fire.
    for (const auto& c : cases) {
        Launcher* gun = FreeGun("fast");
        gun->SetPropertyById(20, tkx::AIParam(c.durability));
        EXPECT_EQ(gun->IsOperational(), c.fires) << c.durability;
        EXPECT_EQ(gun->SetFiring(true), c.fires) << c.durability;
    }
}

TEST_F(GunFiring, TheBarrelsTakeTurnsAndTheNodeShowsTheFireAction)
{
    Launcher* gun = FreeGun("fast");
    ASSERT_NE(gun->GetBarrelNode(), nullptr);
    EXPECT_STREQ(gun->GetBarrelNode()->GetName().c_str(), (gun->GetNode()->GetName() + "Brl").c_str());
    // Shots leave at frames 0, 4, 8 and 12. The model has three barrels, so the fourth shot comes
    // from barrel 0 again.
    EXPECT_EQ(Hold(*gun, 13, 0.125f), 4);
    EXPECT_EQ(gun->barrels, (std::vector<int>{0, 1, 2, 0}));
    // The current barrel is the one for the next shot, as the turn passes on when a shot leaves.
    EXPECT_EQ(gun->GetCurrentBarrel(), 1);
    EXPECT_EQ(gun->GetNodeAction(), Gun::kFireAction);
    // Released, the gun goes back to idle once the interval has passed since the last shot.
    gun->SetFiring(false);
    // The update of frame 12 counted 0.125 s after the last shot. Two more reach 0.375 s, still
    // inside the interval, and the third reaches 0.5 s and brings the idle action.
    for (int frame = 0; frame < 2; ++frame) {
        gun->Update(0.125f, 0);
        EXPECT_EQ(gun->GetNodeAction(), Gun::kFireAction) << frame;
    }
    gun->Update(0.125f, 0);
    EXPECT_EQ(gun->GetNodeAction(), Gun::kIdleAction);
}

TEST_F(GunFiring, TheCinematicFadeStopsTheFireActionAndTheTrigger)
{
    Launcher* gun = FreeGun("fast");
    // Only 0.25 s have passed since the shot at frame 0, so the interval can't yet have ended the
    // fire action; the idle action below comes from the event.
    Hold(*gun, 2, 0.125f);
    ASSERT_EQ(gun->GetNodeAction(), Gun::kFireAction);
    ASSERT_TRUE(gun->IsFiring());
    ai::GameEvent fade;
    fade.m_eventId = ai::GE_CINEMATIC_ENTER_FADE_IN;
    EXPECT_TRUE(gun->ProcessEvent(fade));
    EXPECT_EQ(gun->GetNodeAction(), Gun::kIdleAction);
    EXPECT_FALSE(gun->IsFiring());
}

// A charge size lowered below the shells loaded leaves nothing to load and starts no recharge.
TEST_F(GunFiring, ALoweredChargeSizeLoadsNothing)
{
    Launcher* gun = FreeGun("cannon");
    gun->SetProperty("ChargeSize", tkx::AIParam(1));
    EXPECT_EQ(gun->GetChargeSize(), 1u);
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), 3u);
    // The counts are unsigned, so a plain 1 - 3 would wrap to a huge number; the result has to
    // stop at 0.
    EXPECT_EQ(gun->GetShellsToLoad(), 0u);
    gun->RechargeIfNeeded();
    EXPECT_EQ(gun->GetChargeState(), ai::CS_CHARGED);
    // With no shell to load only the fixed 2 s remain.
    EXPECT_FLOAT_EQ(gun->GetRechargeDuration(), 2.0f);
}

// The push runs against the rotation axis of the current barrel's load point, turned onto the
// vehicle; the unturned cannon's barrels are turned a quarter about X.
TEST_F(GunFiring, TheRecoilPushesTheVehicleAtTheGunsPlace)
{
    Launcher* gun = MountedGun("cannon");
    gun->SetStopAngles(-4.0f, 4.0f);
    ASSERT_TRUE(gun->SetFiring(true));
    // ODE gathers forces on a body and clears them at the end of a world step, so the force and
    // the torque must be read before the world is stepped.
    const dReal* force = dBodyGetForce(hauler->GetBody());
    EXPECT_NEAR(force[0], -1000.0, 1e-2);
    EXPECT_NEAR(force[1], -300.0, 1e-2);
    EXPECT_NEAR(force[2], 0.0, 1e-2);
    const CVector place = gun->GetRelativePosition();
    // A force at an offset from the body's centre gives the torque offset x force. The order of
    // the operands matters, as swapping them flips the sign.
    const CVector torque = place.Cross(CVector(-1000.0f, -300.0f, 0.0f));
    const dReal* actual = dBodyGetTorque(hauler->GetBody());
    EXPECT_NEAR(actual[0], torque.x, 1e-1);
    EXPECT_NEAR(actual[1], torque.y, 1e-1);
    EXPECT_NEAR(actual[2], torque.z, 1e-1);
}

TEST_F(GunFiring, OnlyThePlayersVehicleCountsItsShots)
{
    for (const bool local : {false, true}) {
        // The statistics outlive a pass of the loop, so they are cleared to keep the counts of the
        // two passes apart.
        player.statistics.Clear();
        Launcher* gun = MountedGun("cannon");
        gun->SetStopAngles(-4.0f, 4.0f);
        hauler->SetPlayerVehicle(local);
        // The gun shoots three times in both passes, so a count of 0 in the first comes from the
        // vehicle and not from a gun that held fire.
        EXPECT_EQ(Hold(*gun, 9, 0.25f), 3);
        ai::StatisticManager& statistics = player.statistics;
        auto* shells = statistics.GetStatistic<ai::IntStatistic>("ShellsEmitted");
        auto* ratio = statistics.GetStatistic<ai::IntIntRatioStatistic>("HitRatio");
        auto* favorite = statistics.GetStatistic<ai::FavoriteStringStatistic>("FavoriteGun");
        EXPECT_EQ(shells->GetCount(), local ? 3 : 0);
        EXPECT_EQ(ratio->GetDenominator(), local ? 3 : 0);
        // The denominator counts shots and the numerator hits; nothing is hit here, so only the
        // former grows.
        EXPECT_EQ(ratio->GetNumerator(), 0);
        EXPECT_STREQ(favorite->GetText().c_str(), local ? "cannon" : "");
        EXPECT_EQ(favorite->GetCounters().size(), local ? 1u : 0u);
    }
}

}  // namespace
}  // namespace gunfiringtest
