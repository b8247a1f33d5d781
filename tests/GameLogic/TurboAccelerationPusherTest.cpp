// Turbo acceleration pushers: the jumper's jolt, the booster's turbo with its post effect and
// animations, tap types that only count, and the connected boosters' shared charge.
#include "DropperWorldFixture.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "support/EventRecordingApplication.h"

#include <string>
#include <vector>

using dropperworld::DropperWorld;

namespace {

const std::string kTurbo = "ModelFile='hauler_cannon' Durability='100' IgnoreStopAnglesWhenFire='1' FiringRate='6000' ChargeSize='100'";

// Built from kTurbo when the program starts, so it has to stay below it: variables in one source
// file are initialised in the order they are written. 'plainBooster' leaves out TapType and the
// effects and still has to act as a booster, so a type of 0 is the default.
const std::string kPushers =
    "<Item Class='TurboAccelerationPusher' Name='booster' " + kTurbo +
    " TapType='0' AccelerationTime='3' AccelerationValue='2' WorkPostEffect='turboGlow' UseEffect='boostFlame'/>"
    "<Item Class='TurboAccelerationPusher' Name='plainBooster' " + kTurbo +
    " AccelerationTime='3' AccelerationValue='2'/>"
    "<Item Class='TurboAccelerationPusher' Name='jumper' " + kTurbo + " TapType='1' AccelerationValue='8'/>"
    "<Item Class='TurboAccelerationPusher' Name='horn' " + kTurbo + " TapType='5' AccelerationTime='3'/>"
    "<Item Class='ConnectedTurboAccelerationPusher' Name='pairBooster' ModelFile='hauler_cannon' Durability='100' "
    "  IgnoreStopAnglesWhenFire='1' FiringRate='6000' ChargeSize='12' RechargingTime='100' WithShellsPoolLimit='0' "
    "  AccelerationTime='3' AccelerationValue='2' EnergyPerLaunch='5'/>";

class TurboPushers : public DropperWorld {
protected:
    void SetUp() override { log = LoadDroppers(kPushers); }
    ai::TurboAccelerationPusher* Mount(const char* prototype, const char* slot = "CABIN_SMALL_GUN")
    {
        return Mounted<ai::TurboAccelerationPusher>(prototype, slot);
    }

    // The recorder and the statistics are members, so they exist before SetUp loads the pushers
    // and before any shot.
    test::EventRecordingApplication application;
    gunworld::PlayerStatistics statistics;
    std::string log;
};

TEST_F(TurboPushers, AJumperLiftsItsVehicleByItsSpeed)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    ai::TurboAccelerationPusher* jumper = Mount("jumper");
    const float mass = hauler->GetMass();
    ASSERT_GT(mass, 0.0f);
    jumper->Fire();
    // The physics library gathers forces on the body until the next world step and then clears
    // them, so the force is read right after the shot with no step between.
    const dReal* force = dBodyGetForce(hauler->GetBody());
    EXPECT_NEAR(force[0], 0.0, 1e-3);
    // The force is sized to work for one physics step: force times step time is the impulse, and
    // divided by the mass it gives the speed, 8 as in AccelerationValue. The tolerance grows with
    // the mass, so it means the same speed error for any hauler.
    EXPECT_NEAR(force[1] * ai::g_GlobalProperties.m_physicStepTime, 8.0 * mass, 1e-2 * mass);
    EXPECT_NEAR(force[2], 0.0, 1e-3);
    EXPECT_FLOAT_EQ(hauler->GetTurboThrottleTime(), 0.0f);
}

TEST_F(TurboPushers, ABoosterRunsTheTurboWhileHeldAndStopsItAtRelease)
{
    for (const char* prototype : {"booster", "plainBooster"}) {
        ai::TurboAccelerationPusher* booster = Mount(prototype);
        hauler->SetPlayerVehicle(true);
        // The list still holds the first booster's entries on the second pass. Without clearing
        // it, the plain booster's empty result could not be checked.
        application.postEffects.clear();
        EXPECT_TRUE(booster->SetFiring(true)) << prototype;
        EXPECT_FLOAT_EQ(hauler->GetTurboThrottleTime(), 3.0f) << prototype;
        EXPECT_FLOAT_EQ(hauler->GetTurboThrottleValue(), 2.0f) << prototype;
        EXPECT_EQ(booster->GetAnimAction(), ai::TurboAccelerationPusher::kWorkAction) << prototype;
        const bool withEffect = std::string(prototype) == "booster";
        // The effect is started with its name and the AccelerationValue of 2 as its strength. A
        // booster without WorkPostEffect starts none.
        EXPECT_EQ(application.postEffects,
                  withEffect ? std::vector<std::string>{"start turboGlow 2.000000"} : std::vector<std::string>{});
        // The node plays only what the booster asks for.
        booster->SetNodeAction(8, true);
        EXPECT_EQ(booster->GetAnimAction(), ai::TurboAccelerationPusher::kWorkAction) << prototype;
        // Held for a second, each shot renewing the turbo; released, it ends at once.
        for (int frame = 0; frame < 25; ++frame) {
            booster->Update(0.04f, 0);
            booster->SetFiring(true);
        }
        EXPECT_FLOAT_EQ(hauler->GetTurboThrottleTime(), 3.0f) << prototype;
        booster->SetFiring(false);
        EXPECT_FLOAT_EQ(hauler->GetTurboThrottleTime(), 0.0f) << prototype;
        EXPECT_EQ(booster->GetAnimAction(), ai::TurboAccelerationPusher::kStopAction) << prototype;
        // A turbo that ran out brings the booster to rest too.
        for (int frame = 0; frame < 2; ++frame) {
            booster->Update(0.04f, 0);
            booster->SetFiring(true);
        }
        EXPECT_EQ(booster->GetAnimAction(), ai::TurboAccelerationPusher::kWorkAction) << prototype;
        // The time is set to zero by hand to stand for a turbo that has run out. SetFiring(false)
        // is not called, so it is the booster's own Update that has to notice and switch to the
        // stop action.
        hauler->SetTurboThrottleTime(0.0f);
        booster->Update(0.04f, 0);
        EXPECT_EQ(booster->GetAnimAction(), ai::TurboAccelerationPusher::kStopAction) << prototype;
    }
}

TEST_F(TurboPushers, OtherTapTypesOnlyCountTheShot)
{
    ai::TurboAccelerationPusher* horn = Mount("horn");
    hauler->SetPlayerVehicle(true);
    // The horn has an AccelerationTime of 3, but its tap type is neither the booster's nor the
    // jumper's, so neither turbo nor force comes of it. The shot still goes into the player's
    // statistics.
    horn->Fire();
    EXPECT_FLOAT_EQ(hauler->GetTurboThrottleTime(), 0.0f);
    const dReal* force = dBodyGetForce(hauler->GetBody());
    EXPECT_NEAR(force[1], 0.0, 1e-3);
    EXPECT_EQ(statistics.statistics.GetStatistic<ai::IntStatistic>("ShellsEmitted")->GetCount(), 1);
}

TEST_F(TurboPushers, ConnectedBoostersShareOneCharge)
{
    // Mount returns the base type. The static_cast holds only because the prototype's class is
    // ConnectedTurboAccelerationPusher.
    auto* first = static_cast<ai::ConnectedTurboAccelerationPusher*>(Mount("pairBooster"));
    auto* second = New<ai::ConnectedTurboAccelerationPusher>("pairBooster");
    hauler->SetPart(CStr("CABIN_BIG_GUN"), second, false);
    // Each gun stores only the id of the other, so a pair needs both calls.
    first->SetLinkedGun(second->GetId());
    second->SetLinkedGun(first->GetId());
    EXPECT_EQ(first->GetShellsInCurrentCharge(), 12u);
    std::vector<unsigned> left;
    for (int frame = 0; frame < 3; ++frame) {
        // A launch takes EnergyPerLaunch from the charge: 12 - 5 = 7, then 7 - 5 = 2. The 2 left
        // are too few for a third, so SetFiring returns false and nothing is added. The partner is
        // compared before the update, so it has to follow within the shot itself.
        if (first->SetFiring(true))
            left.push_back(first->GetShellsInCurrentCharge());
        EXPECT_EQ(second->GetShellsInCurrentCharge(), first->GetShellsInCurrentCharge());
        first->Update(0.04f, 0);
    }
    EXPECT_EQ(left, (std::vector<unsigned>{7, 2}));

    // Saved and loaded with the link; an id of no object links nothing.
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    first->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_STREQ(runtime->GetAttribute("LinkedGunId"), FormatStr("%d", second->GetId()).c_str());
    auto* loaded = New<ai::ConnectedTurboAccelerationPusher>("pairBooster");
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(loaded->GetLinkedGunId(), second->GetId());
    // The id is looked up when it is set. One that names no object clears the link loaded just
    // before instead of leaving it as it was.
    loaded->SetLinkedGun(second->GetId() + 1000);
    EXPECT_EQ(loaded->GetLinkedGunId(), ai::INVALID_ID);

    // A destroyed partner is not synchronised.
    second->Refill();
    // The id is taken while the partner still exists, since the pointer must not be used after
    // Remove. The gun is taken off the vehicle before it is removed.
    const ai::ObjId partner = second->GetId();
    hauler->SetPart(CStr("CABIN_BIG_GUN"), nullptr, false);
    second->Remove();
    first->Refill();
    // The earlier shots left the charge short, so it is refilled and marked as charged for the gun
    // to fire again. The shot takes 5 of 12 as before, with nobody to pass the 7 on to.
    first->SetChargeState(ai::CS_CHARGED);
    EXPECT_TRUE(first->SetFiring(true));
    EXPECT_EQ(first->GetShellsInCurrentCharge(), 7u);
    // Losing the partner does not clear the stored id. Code that uses the link has to expect an id
    // whose object is gone.
    EXPECT_EQ(first->GetLinkedGunId(), partner);
}

}  // namespace
