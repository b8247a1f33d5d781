// Plasma: the chain launcher's aim, the shot of one bunch, the chain through a burst and after
// its release, the three hit kinds, the growing sphere and the record's body type.
#include "ProjectileWorldFixture.h"

#include "GameLogic/Objects/Guns/PlasmaBunchPrototypeInfo.h"
#include "Physics/Geom.h"

#include <ode/ode.h>

#include <string>

using projectileworld::ProjectileWorld;

namespace {

// The bunches differ in one trait each: 'bunch' does damage, 'stopper' (PbType 1) stops a vehicle,
// 'dud' (PbType 2) does neither, 'ball' is a growing sphere and 'badBunch' has a geom type the
// loader does not know. 'emptyGun' names no bullet prototype.
const std::string kPlasma =
    "<Item Class='PlasmaBunch' Name='bunch' Size='0.2 0.2 0.4' Velocity='30' Acceleration='10' FlyTime='5'/>"
    "<Item Class='PlasmaBunch' Name='stopper' Size='0.2 0.2 0.4' PbType='1'/>"
    "<Item Class='PlasmaBunch' Name='dud' Size='0.2 0.2 0.4' PbType='2'/>"
    "<Item Class='PlasmaBunch' Name='ball' GeomType='sphere' Radius='0.5' DilationSpeed='2' Velocity='30' "
    "  Acceleration='10' FlyTime='5'/>"
    "<Item Class='PlasmaBunch' Name='badBunch' GeomType='cone' Size='0.2 0.2 0.4'/>"
    "<Item Class='PlasmaBunchLauncher' Name='chainGun' ModelFile='hauler_cannon' BulletPrototype='ball' PblType='1' "
    "  Effect='chain' FiringRate='6000' ChargeSize='40' Durability='100'/>"
    "<Item Class='PlasmaBunchLauncher' Name='plasmaGun' ModelFile='hauler_cannon' BulletPrototype='bunch'/>"
    "<Item Class='PlasmaBunchLauncher' Name='stopGun' ModelFile='hauler_cannon' BulletPrototype='stopper'/>"
    "<Item Class='PlasmaBunchLauncher' Name='dudGun' ModelFile='hauler_cannon' BulletPrototype='dud'/>"
    "<Item Class='PlasmaBunchLauncher' Name='emptyGun' ModelFile='hauler_cannon'/>";

class Plasma : public ProjectileWorld {
protected:
    // The text logged while the prototypes load is kept, since two tests look for messages that
    // appear only at that time.
    void SetUp() override { log = LoadGuns(kPlasma); }

    // Finds the shot by its id: objects made later get higher ids, so the gun's own id marks the
    // start. Of all bunches made since the gun, the last is the newest, which keeps the result
    // right when the world already holds some. Null means that the gun made nothing.
    ai::PlasmaBunch* FireOne(ai::PlasmaBunchLauncher& gun)
    {
        const ai::ObjId mark = gun.GetId();
        gun.Fire();
        const std::vector<ai::PlasmaBunch*> bunches = MadeAfter<ai::PlasmaBunch>(mark);
        return bunches.empty() ? nullptr : bunches.back();
    }
    // Frames of the trigger held at one shot each.
    static void Burst(ai::PlasmaBunchLauncher& gun, int shots)
    {
        // A failed ASSERT leaves only this function, not the test that called it; callers
        // therefore check the number of bunches themselves.
        for (int shot = 0; shot < shots; ++shot) {
            ASSERT_TRUE(gun.SetFiring(true)) << shot;
            gun.Update(0.02f, 0);
        }
    }

    std::string log;
};

TEST_F(Plasma, ChainLauncherCountsAsAimedAnywhere)
{
    // The message about 'badBunch' is in this log too, but it does not contain the word "Error".
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    auto* chain = Mounted<ai::PlasmaBunchLauncher>("chainGun");
    EXPECT_EQ(chain->GetDamageType(), ai::DT_ENERGY);
    // The cross product with the up axis gives a horizontal direction at right angles to the
    // barrel, far outside the tolerance of 0.001. The chain gun still counts as aimed there, the
    // plain gun does not.
    const CVector side = chain->GetFireDirection().Cross(CVector(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(chain->IsAimedAt(chain->GetBarrelPosition() + side * 30.0f, 0.001f));
    auto* plain = Mounted<ai::PlasmaBunchLauncher>("plasmaGun");
    const CVector aside = plain->GetFireDirection().Cross(CVector(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(plain->IsAimedAt(plain->GetBarrelPosition() + aside * 30.0f, 0.001f));
}

TEST_F(Plasma, FireLaunchesABunchWithHalfTheVehiclesSpeed)
{
    auto* gun = Mounted<ai::PlasmaBunchLauncher>("plasmaGun");
    hauler->SetLinearVelocity(CVector(8.0f, 0.0f, 6.0f));
    ai::PlasmaBunch* bunch = FireOne(*gun);
    ASSERT_NE(bunch, nullptr);
    // A velocity of (8, 0, 6) has a length of 10, so the bunch starts at 30 + 5 = 35.
    EXPECT_NEAR(bunch->GetSpeed(), 30.0f + 0.5f * hauler->GetLinearVelocity().Length(), 1e-3f);
    // Guards the check of the speed: with a vehicle at rest it would pass without any bonus.
    EXPECT_GT(hauler->GetLinearVelocity().Length(), 1.0f);
    EXPECT_NEAR((bunch->GetPosition() - gun->GetFirePoint()).Length(), 0.0f, 1e-3f);
    EXPECT_NEAR((bunch->GetDirection() - gun->GetFireDirection()).Length(), 0.0f, 1e-3f);
    EXPECT_EQ(bunch->GetBelong(), hauler->GetBelong());
    EXPECT_TRUE(bunch->IsDeadTimeActive());
    EXPECT_FLOAT_EQ(bunch->GetDeadTimer(), 100.0f);
    // An ODE space is itself a geom, hence the cast: the space that holds the bunch's own space
    // has to be that of the vehicle that fired.
    EXPECT_EQ(phys::GeomGetSpace(reinterpret_cast<dGeomID>(bunch->GetOwnSpace())), hauler->GetOwnSpace());

    // On no vehicle: no belong and no bonus; without a shell prototype nothing is made.
    auto* loose = New<ai::PlasmaBunchLauncher>("plasmaGun");
    ai::PlasmaBunch* alone = FireOne(*loose);
    ASSERT_NE(alone, nullptr);
    EXPECT_FLOAT_EQ(alone->GetSpeed(), 30.0f);
    EXPECT_EQ(alone->GetBelong(), -1);
    EXPECT_EQ(alone->GetShooterId(), ai::INVALID_ID);
    auto* empty = Mounted<ai::PlasmaBunchLauncher>("emptyGun");
    const ai::ObjId mark = empty->GetId();
    empty->Fire();
    // Ids are handed out in sequence, so a bunch would have taken the one after the gun's.
    EXPECT_EQ(container->GetEntityByObjId(mark + 1), nullptr);
}

TEST_F(Plasma, ABurstKeepsItsFirstTwentyBunchesAndTheReleasedChainFollowsTheLiveOnes)
{
    auto* gun = Mounted<ai::PlasmaBunchLauncher>("chainGun");
    gun->AimAt(gun->GetBarrelPosition() + CVector(0.0f, 0.0f, 60.0f), 1.0f);
    const ai::ObjId mark = gun->GetId();
    // Five shots more than a chain holds: all 25 bunches are made, but the last five never become
    // members.
    Burst(*gun, 25);
    const std::vector<ai::PlasmaBunch*> bunches = MadeAfter<ai::PlasmaBunch>(mark);
    ASSERT_EQ(bunches.size(), 25u);
    const ai::PlasmaBunchLauncher::Chain& current = gun->GetCurrentChain();
    ASSERT_NE(current.effect, nullptr);
    ASSERT_EQ(current.members.size(), 20u);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(current.members[i], bunches[i]->GetId()) << i;

    // Letting go of the trigger takes effect in the update, which moves the current chain to the
    // finished ones.
    gun->SetFiring(false);
    gun->Update(0.02f, 0);
    EXPECT_EQ(gun->GetCurrentChain().effect, nullptr);
    ASSERT_EQ(gun->GetFinishedChains().size(), 1u);
    // The three spared bunches are all among the first twenty, so they are members of the chain.
    // The next update drops the ids of the removed ones, and 20 members become 3.
    for (size_t i = 0; i < 25; ++i)
        if (i != 4 && i != 9 && i != 13)
            bunches[i]->Remove();
    gun->Update(0.02f, 0);
    ASSERT_EQ(gun->GetFinishedChains().size(), 1u);
    // A copy, so the call below works on this list and not on the gun's own.
    tkx::Vector<ai::ObjId> members = gun->GetFinishedChains()[0].members;
    EXPECT_EQ(members.size(), 3u);
    const ai::PlasmaBunchLauncher::ChainFrame frame = ai::PlasmaBunchLauncher::CollectFinishedChain(members);
    // The frame has 20 points whatever the number of live bunches. Points 0, 1 and 2 are bunches
    // 4, 9 and 13; points 3 to 19 repeat the last live position with a radius of 0.01. The live
    // ones have 0.5, the radius at launch, because no bunch was updated here.
    ASSERT_EQ(frame.live, 3);
    ASSERT_EQ(frame.points.size(), 20u);
    EXPECT_NEAR((frame.points[0] - bunches[4]->GetPosition()).Length(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(frame.radii[1], 0.5f);
    for (size_t i = 2; i < 20; ++i)
        EXPECT_NEAR((frame.points[i] - bunches[13]->GetPosition()).Length(), 0.0f, 1e-4f) << i;
    EXPECT_FLOAT_EQ(frame.radii[3], 0.01f);

    // A finished chain stays in the list only while it has a live member.
    bunches[4]->Remove();
    bunches[9]->Remove();
    bunches[13]->Remove();
    gun->Update(0.02f, 0);
    EXPECT_TRUE(gun->GetFinishedChains().empty());
}

TEST_F(Plasma, HitsByBunchType)
{
    struct Case {
        const char* gun;
        size_t damages;
        bool stops;
    };
    // Each row gives the gun, the number of damages the crate should record and whether a moving
    // vehicle is stopped.
    for (const Case& c : {Case {"plasmaGun", 1, false}, Case {"stopGun", 0, true}, Case {"dudGun", 0, false}}) {
        auto* gun = Mounted<ai::PlasmaBunchLauncher>(c.gun);
        ai::PlasmaBunch* bunch = FireOne(*gun);
        ASSERT_NE(bunch, nullptr) << c.gun;
        bulletworld::Target* crate = TargetAhead(*gun, 10.0f);
        bunch->OnHit(crate, crate, nullptr);
        EXPECT_EQ(crate->damages.size(), c.damages) << c.gun;

        ai::Vehicle* target = NewHauler(CVector(90.0f, 5.0f, 90.0f));
        target->SetLinearVelocity(CVector(20.0f, 0.0f, 0.0f));
        // Read before the hit, to be compared with the value after it.
        const float health = target->GetHealthValue().GetValue();
        bunch->OnHit(target, target->GetChassis(), nullptr);
        // The impulse acts over the next physics step: the vehicle's momentum, reversed.
        const dReal* force = dBodyGetForce(target->GetBody());
        // ODE keeps a force until its next step, so force times step length gives the impulse.
        // Stopping 20 m/s takes -20 times the mass; the tolerance also scales with the mass and
        // equals 0.01 m/s.
        const float impulse = float(force[0]) * ai::g_GlobalProperties.m_physicStepTime;
        EXPECT_NEAR(impulse, c.stops ? -20.0f * target->GetMass() : 0.0f, 1e-2f * target->GetMass()) << c.gun;
        EXPECT_EQ(target->GetHealthValue().GetValue() < health, c.damages > 0) << c.gun;
    }
}

TEST_F(Plasma, BunchSpeedsUpAndItsSphereGrows)
{
    auto* gun = Mounted<ai::PlasmaBunchLauncher>("chainGun");
    ai::PlasmaBunch* bunch = FireOne(*gun);
    ASSERT_NE(bunch, nullptr);
    ASSERT_TRUE(bunch->IsSphere());
    EXPECT_FLOAT_EQ(bunch->GetSphereRadius(), 0.5f);
    const CVector start = bunch->GetPosition();
    // Four frames make one second: the radius grows by 2 to 2.5 and the speed by 10 to 40. The
    // speed is raised before the move in each frame; moving first would give 33.75 and not 36.25.
    for (int frame = 0; frame < 4; ++frame)
        bunch->Update(0.25f, 0);
    EXPECT_FLOAT_EQ(bunch->GetFlightTime(), 1.0f);
    EXPECT_FLOAT_EQ(bunch->GetSphereRadius(), 2.5f);
    EXPECT_FLOAT_EQ(bunch->GetSpeed(), 40.0f);
    // 0.25 s at 32.5, 35, 37.5 and 40.
    EXPECT_NEAR((bunch->GetPosition() - start).Length(), 36.25f, 1e-3f);
}

// The body stays live in the physics world: a step that moves it (here, gravity's fall) is not
// added to the flight, and the body's velocity is the flight's.
TEST_F(Plasma, TheFlightIgnoresWhatThePhysicsStepDidToTheBody)
{
    auto* gun = Mounted<ai::PlasmaBunchLauncher>("chainGun");
    ai::PlasmaBunch* bunch = FireOne(*gun);
    ASSERT_NE(bunch, nullptr);
    const CVector start = bunch->GetPosition();
    const CVector direction = bunch->GetDirection();
    // Stands in for a fall that the physics step gave the body. The update has to replace it with
    // the flight's velocity, 30 + 10 * 0.25 = 32.5 along the direction.
    bunch->SetLinearVelocity(CVector(0.0f, -2.0f, 0.0f));
    bunch->Update(0.25f, 0);
    EXPECT_NEAR((bunch->GetLinearVelocity() - direction * 32.5f).Length(), 0.0f, 1e-3f);
    // Pushes the body 3 below its path. The next update has to bring it back to 0.25 * (32.5 + 35)
    // = 16.875 from the start, so the flight cannot be reckoned from where the body stands.
    bunch->SetPosition(bunch->GetPosition() + CVector(0.0f, -3.0f, 0.0f));
    bunch->Update(0.25f, 0);
    EXPECT_NEAR((bunch->GetPosition() - (start + direction * (0.25f * (32.5f + 35.0f)))).Length(), 0.0f, 1e-3f);
}

TEST_F(Plasma, AnUnknownGeomTypeIsLoggedAndGivesABox)
{
    EXPECT_NE(log.find("incorrect geom type for prototype: badBunch"), std::string::npos) << log;
    // The unknown type is no failure to load: the prototype exists and falls back to the box, the
    // same type that 'bunch' gets without naming any.
    EXPECT_EQ(Prototype<ai::PlasmaBunchPrototypeInfo>("badBunch").GetBodyType(), ai::BODY_BOX);
    EXPECT_EQ(Prototype<ai::PlasmaBunchPrototypeInfo>("bunch").GetBodyType(), ai::BODY_BOX);
    EXPECT_EQ(Prototype<ai::PlasmaBunchPrototypeInfo>("ball").GetBodyType(), ai::BODY_SPHERE);
}

}  // namespace
