// Breakable objects: the contacts of vehicle parts, wheels and shells with their damage, breaking
// and destroying, the blast wave's throw, the toppling pole with its joint and rest, frozen
// states, the placement on the ground, the light children, saved state and a prototype without
// CriticalHitEnergy.
#include "BreakableWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Colliders/BreakableObjectContact.h"
#include "GameLogic/Colliders/ClashDamage.h"
#include "GameLogic/Colliders/ContactHandlers.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/BreakableObjectPrototypeInfo.h"
#include "support/LogCapture.h"

#include <cfloat>
#include <cmath>
#include <ode/ode.h>

namespace breakableobjecttest {
namespace {

using ai::BreakableObject;
using ai::Vehicle;

// Must stay equal to the HitForce written in the truck's item below, since the expected graze
// damage is worked out from it.
constexpr float kHitForce = 100.0f;
const CVector kSpot(40.0f, 0.0f, 40.0f);

class Breakables : public breakableworld::BreakableWorld {
protected:
    Breakables()
    {
        // Truck and breakables are loaded as one string, so both sets of prototypes exist before
        // the truck is made.
        LoadVehicles(vehicleworld::VehicleItem("truck", "HitForce='100'", vehicleworld::kHaulerParts, 4) +
                     breakableworld::kBreakables);
        // The truck stands 3 short of the spot along z, facing what the tests place there, so that
        // driving along +z means driving at it.
        truck = NewVehicle("truck", kSpot + CVector(0.0f, 1.0f, -3.0f));
    }

    // The truck drives at the speed along +z into the breakable; the contact on its front, the
    // normal along the way.
    int Hit(ai::Obj* by, BreakableObject* breakable, float speed)
    {
        // The velocity is set directly and no world step runs. With no spin, every point of the
        // truck moves at the same speed, so the speed at the contact is the one asked for.
        truck->SetLinearVelocity(CVector(0.0f, 0.0f, speed));
        truck->SetAngularVelocity(CVector(0.0f, 0.0f, 0.0f));
        // Kept in a member so that a test can read the contact's position after the call. It lies
        // half a unit up and half a unit towards the truck, at z 39.5 for a breakable on the spot.
        contact = vehicleworld::ContactAt(breakable->GetPosition() + CVector(0.0f, 0.5f, -0.5f), CVector(0, 0, 1));
        // The handler takes the number of contacts by pointer and returns a number: 1 in the tests
        // where the breakable stands firm, 0 where it gives way and must not stop the truck.
        int count = 1;
        return ai::BreakableObjectContact(by, breakable, &contact, &count, false);
    }
    // The impact speed at which the truck's energy is the critical one.
    float CriticalSpeed(const BreakableObject& breakable) const
    {
        // Solves mass times speed squared for the critical energy, with no factor of one half. A
        // truck of mass 250 against the crate's 1000 would give a speed of 2.
        return std::sqrt(breakable.GetCriticalHitEnergy() / truck->GetMass());
    }
    ai::VehiclePart* Chassis() const { return truck->GetPartByName("CHASSIS"); }

    Vehicle* truck = nullptr;
    dContact contact {};
};

// The other tests call the handler directly, so this one ties it to the contact table. The table
// knows these classes because the fixture makes the scene again after registering them.
TEST_F(Breakables, TheLiveWorldsTableSendsPartsAndWheelsToTheBreakable)
{
    BreakableObject* crate = Place("crate", kSpot);
    // The casts give the chassis and the wheel one common type, which the braced list needs.
    for (Object* first : {static_cast<Object*>(Chassis()), static_cast<Object*>(truck->GetWheels().front().wheel)})
        EXPECT_EQ(ai::GetContactHandler(first, crate).handler, &ai::BreakableObjectContact);
}

TEST_F(Breakables, AGrazeBelowTheCriticalEnergyHurtsOnlyTheVehicleWithItsOwnForce)
{
    BreakableObject* crate = Place("crate", kSpot);
    // Energy goes with the square of the speed, so 0.9 of the critical speed is 0.81 of the
    // critical energy.
    const float speed = 0.9f * CriticalSpeed(*crate);
    ASSERT_GT(speed, 1.0f);
    EXPECT_EQ(Hit(Chassis(), crate, speed), 1);
    EXPECT_EQ(crate->GetBreakableState(), ai::BS_STANDING);
    EXPECT_TRUE(crate->IsAlive());
    // Only z counts, because the contact's normal lies along z. The damage is then worked out from
    // the truck's own force and not from the crate's.
    const float impact = std::fabs(truck->GetPointVelocity(ai::ContactPosition(contact)).z);
    EXPECT_NEAR(vehicleworld::HealthLost(*truck), kHitForce * ai::GetClashDamage(impact), 1e-3);
    // The hit effect played: the vehicle's timer restarted.
    EXPECT_FALSE(truck->CanPlayHitEffect());
}

TEST_F(Breakables, ADestroyableCrateBreaksAndTheVehicleDrivesThrough)
{
    BreakableObject* crate = Place("crate", kSpot);
    crate->SetImpactPoint(kSpot);
    // 1.2 times the critical speed is 1.44 times the critical energy. The 0 returned means the
    // contact is dropped.
    EXPECT_EQ(Hit(Chassis(), crate, 1.2f * CriticalSpeed(*crate)), 0);
    EXPECT_EQ(crate->GetBreakableState(), ai::BS_BROKEN);
    EXPECT_FALSE(crate->IsAlive());
    const std::vector<ai::CompositeObj*> debris = Live<ai::CompositeObj>();
    // Must stop the test on failure, since the next line reads the first element. The debris is
    // one composite holding four members.
    ASSERT_EQ(debris.size(), 1u);
    EXPECT_EQ(debris[0]->GetMemberCount(), 4);
    // Past the critical energy the crate's own force hits the vehicle.
    EXPECT_GT(vehicleworld::HealthLost(*truck), 0.0f);
}

TEST_F(Breakables, ABarrelWithABlastWaveIsDestroyedAndThrowsThePlayersVehicleByItsWeight)
{
    ai::g_GlobalProperties.m_mushroomForceCoeffForPlayer = 2.0f;
    // The mushroom coefficient set above is the one for the player, so the truck has to be the
    // player's vehicle for the factor 2 to apply.
    truck->SetPlayerVehicle(true);
    // Two gravities show that the throw grows with the vehicle's weight: the second round expects
    // twice the force of the first.
    for (const float gravity : {-10.0f, -20.0f}) {
        ai::g_GlobalProperties.m_gravity = gravity;
        BreakableObject* barrel = Place("barrel", kSpot);
        // ODE adds up forces on a body until the world steps, and no step runs here, so the first
        // round's throw would otherwise be counted again in the second.
        truck->SetForce(CVector(0.0f, 0.0f, 0.0f));
        // TriggersOnVehicle: even a slow touch sets it off.
        EXPECT_EQ(Hit(Chassis(), barrel, 0.5f), 0);
        EXPECT_EQ(barrel->GetBreakableState(), ai::BS_DESTROYED);
        EXPECT_FALSE(barrel->IsAlive());
        std::vector<breakableworld::TestWave*> waves = Live<breakableworld::TestWave>();
        // A wave from the round before may still be alive, so only those set off by this barrel
        // are kept.
        std::erase_if(waves, [&](const breakableworld::TestWave* wave) { return wave->source != barrel->GetId(); });
        EXPECT_FALSE(waves.empty());
        EXPECT_TRUE(barrel->HasImpact());
        EXPECT_FLOAT_EQ(barrel->GetImpactForce(), breakableworld::kWaveForce);
        const CVector away = (truck->GetPosition() - barrel->GetPosition()).Normalized();
        const dReal* force = dBodyGetForce(truck->GetBody());
        // Dividing by the step time turns a change of speed into a force for one step. With
        // gravity -10 the change is 10 * 2 = 20 units per second, with -20 it is 40.
        const float expected =
            truck->GetMass() * std::fabs(gravity) * 2.0f / ai::g_GlobalProperties.m_physicStepTime;
        EXPECT_NEAR(float(force[2]), away.z * expected, 1e-2f * expected) << gravity;
    }
}

TEST_F(Breakables, AWheelDealsNoDamageButStillBreaks)
{
    BreakableObject* crate = Place("crate", kSpot);
    ai::Wheel* wheel = truck->GetWheels().front().wheel;
    // The speed is still reckoned from the whole truck; only the object in contact differs from
    // the crate test, which isolates the missing damage.
    EXPECT_EQ(Hit(wheel, crate, 1.2f * CriticalSpeed(*crate)), 0);
    EXPECT_EQ(crate->GetBreakableState(), ai::BS_BROKEN);
    EXPECT_FLOAT_EQ(vehicleworld::HealthLost(*truck), 0.0f);
}

TEST_F(Breakables, APoleToplesAboutAnAnchorHalfItsWidthUpAndFades)
{
    BreakableObject* pole = Place("pole", kSpot);
    // The pole is not destroyable, so breaking it leaves the object alive on a joint.
    pole->SetState(ai::BS_BROKEN);
    EXPECT_TRUE(pole->IsAlive());
    ASSERT_NE(pole->GetFixJoint(), nullptr);
    dVector3 anchor;
    dJointGetUniversalAnchor(pole->GetFixJoint(), anchor);
    EXPECT_NEAR(anchor[0], kSpot.x, 1e-4);
    // The pole is 0.3 wide, so half its width puts the anchor at 0.15 above the ground.
    EXPECT_NEAR(anchor[1], 0.15, 1e-4);
    EXPECT_NEAR(anchor[2], kSpot.z, 1e-4);
    EXPECT_TRUE(pole->IsDeadTimeActive());
    EXPECT_FLOAT_EQ(pole->GetDeadTimer(), ai::g_GlobalProperties.m_lifeTimeAfterDestroy);
    container->ApplyPendingChanges();
    EXPECT_TRUE(pole->IsEnabled());
    // Set turning, it turns about the anchor and stays on it.
    pole->SetAngularVelocity(CVector(1.0f, 0.0f, 0.0f));
    // Ten ticks of 0.02 at 1 radian per second turn it by roughly 0.2 radians. Its foot is only
    // 0.15 from the anchor and so hardly moves.
    for (int i = 0; i < 10; ++i)
        Tick(0.02f);
    EXPECT_GT(std::fabs(pole->GetAngularVelocity().x), 0.1f);
    EXPECT_NEAR(pole->GetPosition().x, kSpot.x, 0.05f);
    EXPECT_NEAR(pole->GetPosition().y, 0.0f, 0.05f);
    // Once it is slow, its contact with the ground puts it to sleep and frees it from the joint,
    // while the world steps on.
    pole->SetLinearVelocity(CVector(0.0f, 0.0f, 0.0f));
    pole->SetAngularVelocity(CVector(0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 3; ++i)
        Tick(0.02f);
    EXPECT_FALSE(pole->IsEnabled());
    EXPECT_EQ(pole->GetFixJoint(), nullptr);
    // One update longer than the whole dead time ends the pole, even though it is asleep and has
    // no joint any more.
    pole->Update(ai::g_GlobalProperties.m_lifeTimeAfterDestroy + 1.0f, 0);
    EXPECT_FALSE(pole->IsAlive());
}

TEST_F(Breakables, AFrozenStateIgnoresContactsBlastsAndScripts)
{
    BreakableObject* crate = Place("crate", kSpot);
    crate->SetCanChangeState(false);
    // Twice the critical speed is four times the critical energy, yet the contact stays and
    // nothing breaks. The direct call for the destroyed state is ignored in the same way.
    EXPECT_EQ(Hit(Chassis(), crate, 2.0f * CriticalSpeed(*crate)), 1);
    crate->SetState(ai::BS_DESTROYED);
    EXPECT_EQ(crate->GetBreakableState(), ai::BS_STANDING);
    EXPECT_TRUE(crate->IsAlive());
    EXPECT_TRUE(Live<ai::CompositeObj>().empty());
}

TEST_F(Breakables, LiftingThePositioningOffTheGroundRestoresTheRequestedHeight)
{
    BreakableObject* crate = Place("crate", kSpot + CVector(0.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(crate->GetPosition().y, 0.0f);
    // The height asked for is not lost when the crate is put on the ground: it is kept as the
    // offset, which the switch below uses to lift it back to 3.
    EXPECT_FLOAT_EQ(crate->GetGroundOffset(), 3.0f);
    const size_t mark = testlog::Mark();
    crate->SetPositioningOnGround(false);
    EXPECT_FLOAT_EQ(crate->GetPosition().y, 3.0f);
    tkx::AIParam value;
    ASSERT_TRUE(crate->GetPropertyByIndex(crate->GetPropertyId("SittingOnGround"), value));
    EXPECT_EQ(value.AsInt(), 0);
    // Placed off the ground, it says so.
    crate->SetName("floating");
    crate->SetPosition(kSpot + CVector(0.0f, 2.0f, 0.0f));
    EXPECT_NE(testlog::Since(mark).find("### obj is sucking!!! floating"), std::string::npos);
}

TEST_F(Breakables, LightChildrenFollowTheObjectAndGoWhenItBreaks)
{
    // Both states must take the lamp along, although a broken pole itself stays alive.
    for (const int state : {ai::BS_BROKEN, ai::BS_DESTROYED}) {
        BreakableObject* pole = Place("pole", kSpot);
        auto* lamp = New<ai::LightObj>("lamp");
        lamp->SetPosition(kSpot + CVector(1.0f, 4.0f, 0.0f));
        ASSERT_TRUE(pole->CanAddChild(ai::LightObj::StaticClass()));
        ASSERT_TRUE(pole->AddChild(lamp));
        EXPECT_EQ(lamp->GetParentId(), pole->GetId());
        pole->SetPosition(kSpot + CVector(2.0f, 0.0f, 0.0f));
        // The lamp started 1 beyond the pole in x and the pole moved by 2, which makes 3.
        EXPECT_NEAR(lamp->GetPosition().x, kSpot.x + 3.0f, 1e-4);
        // A quarter turn about y carries the lamp from +x to -z of the pole.
        pole->SetRotation(Quaternion(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)));
        const CVector arm = lamp->GetPosition() - pole->GetPosition();
        EXPECT_NEAR(arm.x, 0.0f, 1e-4) << state;
        // The sign is left open here; the length of 1 shows that the lamp kept its distance while
        // turning.
        EXPECT_NEAR(std::fabs(arm.z), 1.0f, 1e-4) << state;
        EXPECT_NEAR(arm.y, 4.0f, 1e-4) << state;
        pole->SetState(state);
        EXPECT_FALSE(lamp->IsAlive()) << state;
        pole->Remove();
    }
}

TEST_F(Breakables, TheRuntimeStateAndTiedRopesSurviveASave)
{
    BreakableObject* crate = Place("crate", kSpot);
    crate->SetCanChangeState(false);
    // Added as 7 and then 3, but saved and compared as 3 and 7, because the ids are kept in an
    // ordered set.
    crate->AddRopeId(7);
    crate->AddRopeId(3);
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(file.get(), "Runtime");
    crate->SaveRuntimeToXml(file.get(), runtime.get());
    EXPECT_EQ(CStr(runtime->GetAttribute("ConnectedRopesNum")), "2");
    EXPECT_EQ(CStr(runtime->GetAttribute("ConnectedRope_0")), "3");
    EXPECT_EQ(CStr(runtime->GetAttribute("ConnectedRope_1")), "7");
    // A new crate can change its state and has no ropes, so what is checked below must come from
    // the loaded element.
    BreakableObject* loaded = Place("crate", kSpot + CVector(5.0f, 0.0f, 0.0f));
    loaded->LoadRuntimeFromXml(file.get(), runtime.get());
    EXPECT_FALSE(loaded->GetCanChangeState());
    EXPECT_EQ(loaded->GetBreakableState(), ai::BS_STANDING);
    EXPECT_EQ(loaded->GetRopeIds(), (std::set<ai::ObjId>{3, 7}));
    // A count beyond the saved entries reads the missing ones as no object.
    runtime->SetAttribute("ConnectedRopesNum", "3");
    BreakableObject* more = Place("crate", kSpot + CVector(8.0f, 0.0f, 0.0f));
    more->LoadRuntimeFromXml(file.get(), runtime.get());
    EXPECT_EQ(more->GetRopeIds(), (std::set<ai::ObjId>{ai::INVALID_ID, 3, 7}));
}

TEST_F(Breakables, APrototypeWithoutCriticalHitEnergyBreaksOnlyOnPurpose)
{
    const std::string log = Load("<Item Class='BreakableObject' Name='bare' ModelFile='demo_crate'/>");
    EXPECT_NE(log.find("Error: prototype 'bare': CriticalHitEnergy missing"), std::string::npos) << log;
    const auto& bare = Prototype<ai::BreakableObjectPrototypeInfo>("bare");
    // The missing value is logged as an error but the prototype still loads. With the largest
    // float as its threshold, no ordinary impact reaches it.
    EXPECT_EQ(bare.GetCriticalHitEnergy(), FLT_MAX);
    // Its box stands on the model's base.
    EXPECT_FLOAT_EQ(bare.GetDescriptions().front().position.y, 0.5f);
}

}  // namespace
}  // namespace breakableobjecttest
