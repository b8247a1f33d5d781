/*
 * Places crates in a live world and checks that a physical object keeps its origin, mass, shapes,
 * sleep state and own collision space in step with its body. The tests change crates through
 * setters or queued changes and then drive the world by hand: Tick() advances it, cells.Update()
 * brings the cells' activity up to date, scene->Collide() runs a single collision pass, and
 * container->ApplyPendingChanges() carries out what was queued. Results are read from the object
 * and, where it matters, from the physics library too. Radii have to be set on the crates'
 * prototype before a crate is made.
 */
#include "LiveWorldFixture.h"

#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"
#include "Physics/Body.h"

#include <cmath>
#include <limits>

// Transforms are deprecated in the library but are one of the engine's geom classes.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace livetest {
namespace {

using ai::PhysicObj;

void ExpectNear(const CVector& a, const CVector& b)
{
    // Each axis is compared on its own, so a failure names the one that is off.
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

Quaternion TurnY(float angle)
{
    Quaternion q;
    q.FromAxisAngle(CVector(0, 1, 0), angle);
    return q;
}

TEST_F(LiveWorld, OriginStaysPutWhileTheMassOffsetTurns)
{
    Crate* crate = NewCrate({10, 5, 10});
    // The offset moves the body within the object, not the object within the world: GetPosition
    // goes on reporting the origin, not the place of the body.
    crate->SetMassOffset({1, 0, 0});
    ExpectNear(crate->GetPosition(), {10, 5, 10});
    crate->SetRotation(TurnY(float(M_PI / 2)));
    ExpectNear(crate->GetPosition(), {10, 5, 10});
    // The body sits at the centre of mass: the offset turned onto -z.
    CVector center;
    crate->GetMassCenter(center);
    // A quarter turn about y takes the offset (1, 0, 0) to (0, 0, -1), and the origin (10, 5, 10)
    // plus that is (10, 5, 9).
    ExpectNear(center, {10, 5, 9});
}

TEST_F(LiveWorld, MassOffsetShiftsTheInnerGeomsOfTransforms)
{
    Crate* crate = NewCrate({10, 5, 10});
    const dGeomID transform = dCreateGeomTransform(nullptr);
    const dGeomID inner = dCreateSphere(nullptr, 0.5);
    phys::GeomTransformSetGeom(transform, inner);
    dGeomSetBody(transform, crate->GetBody());
    phys::GeomSetPosition(inner, 1, 2, 3);
    crate->SetMassOffset({1, 0, 0});
    // The second call starts from an offset that is not zero. The inner geom has to move by the
    // old offset minus the new one; subtracting only the new one would count the first offset
    // twice.
    crate->SetMassOffset({0, 0, 2});
    const dReal* position = dGeomGetPosition(inner);
    // (1, 2, 3) + (0 - 1, 0, 0) + (1 - 0, 0, 0 - 2)
    ExpectNear({float(position[0]), float(position[1]), float(position[2])}, {1, 2, 1});
    ExpectNear(crate->GetPosition(), {10, 5, 10});
    // Both geoms were created outside any space, so nothing else destroys them, and destroying a
    // transform does not by default destroy the geom inside it.
    phys::GeomDestroy(transform);
    phys::GeomDestroy(inner);
}

TEST_F(LiveWorld, DirectionAndOrientationPutLocalZOnTheDirection)
{
    Crate* crate = NewCrate({10, 5, 10});
    crate->SetDirection({1, 0, 0});
    ExpectNear(crate->GetDirection(), {1, 0, 0});
    ExpectNear(crate->GetRotation().Rotate({0, 1, 0}), {0, 1, 0});
    // Not of unit length: normalised; zero: ignored.
    crate->SetDirection({0, 0, -3});
    ExpectNear(crate->GetDirection(), {0, 0, -1});
    // Almost straight up: the length is about 2, so normalising gives (0, 1, 0.00005). The small z
    // has to survive, and the zero vector after it leaves this direction in force.
    crate->SetDirection({0, 2, 0.0001f});
    ExpectNear(crate->GetDirection(), {0, 1, 0.00005f});
    crate->SetDirection({0, 0, 0});
    ExpectNear(crate->GetDirection(), {0, 1, 0.00005f});

    crate->SetOrientation({0, 0, 1}, {1, 0, 0});
    const Quaternion rotation = crate->GetRotation();
    // With the first argument on local z and the second on local y, local x follows as y cross z:
    // (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
    ExpectNear(rotation.Rotate({1, 0, 0}), CVector(1, 0, 0).Cross({0, 0, 1}));
    ExpectNear(rotation.Rotate({0, 1, 0}), {1, 0, 0});
    ExpectNear(rotation.Rotate({0, 0, 1}), {0, 0, 1});
}

TEST_F(LiveWorld, MassBelowATenthOrNotFiniteIsRefused)
{
    Crate* crate = NewCrate({10, 5, 10});
    const struct {
        float mass;
        float expected;
    } cases[] = {{0.05f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}, {0.1f, 0.1f}, {7.0f, 7.0f}};
    for (const auto& c : cases) {
        // Every case starts from a mass of 1, so a refused value shows as an unchanged 1.
        crate->SetMass(1.0f);
        const size_t mark = testlog::Mark();
        crate->SetMass(c.mass);
        EXPECT_FLOAT_EQ(crate->GetMass(), c.expected) << c.mass;
        // An expected mass of 1 doubles as the sign of a refusal, so an accepted mass of 1 cannot
        // be added to the table. The limit itself, 0.1, is accepted without a message.
        EXPECT_EQ(testlog::Since(mark).find("is too little for") != std::string::npos, c.expected == 1.0f) << c.mass;
    }
}

TEST_F(LiveWorld, AutoDisableClearsTheAwakeBitAndSuspendsTheOwnSpace)
{
    Crate* crate = NewCrate({200, 0, 200});
    // Without gravity the crate stays at rest, so five ticks are more than the two idle steps it
    // needs to fall asleep.
    dBodySetGravityMode(crate->GetBody(), 0);
    crate->SetAutoDisable(true, 0.1f, 0.1f, 2);
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_FALSE(crate->IsEnabled());
    EXPECT_EQ(crate->GetState() & ai::PS_BODY_AWAKE, 0u);
    // Alone in its cell: nothing awake near it, so its space sits out of the pass.
    EXPECT_FALSE(phys::GeomIsEnabled(reinterpret_cast<dGeomID>(crate->GetOwnSpace())));
    // The cell may not have been recounted yet: it is either marked for that or already inactive.
    EXPECT_TRUE(Cell(1, 1).m_dirty || !Cell(1, 1).m_active);
}

TEST_F(LiveWorld, SleepingObjectCollidesWhileSomeCellUnderItIsActive)
{
    Crate* sleeper = NewCrate({128, 0, 60});  // on the border of cells (0, 0) and (1, 0)
    sleeper->Deactivate();
    const dGeomID space = reinterpret_cast<dGeomID>(sleeper->GetOwnSpace());
    EXPECT_FALSE(phys::GeomIsEnabled(space));
    Crate* left = NewCrate({40, 0, 60});
    Crate* right = NewCrate({220, 0, 60});
    cells.Update();
    // One awake crate stands in each of the two cells under the sleeper, so both count.
    EXPECT_EQ(sleeper->GetActiveCellCount(), 2);
    EXPECT_TRUE(phys::GeomIsEnabled(space));
    left->Deactivate();
    cells.Update();
    EXPECT_TRUE(phys::GeomIsEnabled(space)) << "one active cell is left";
    right->Deactivate();
    cells.Update();
    EXPECT_EQ(sleeper->GetActiveCellCount(), 0);
    EXPECT_FALSE(phys::GeomIsEnabled(space));

    // With collision off for good the cells never switch it.
    sleeper->SuspendCollision(true);
    right->Activate();
    cells.Update();
    EXPECT_FALSE(phys::GeomIsEnabled(space));
}

TEST_F(LiveWorld, SuspendedOwnSpaceDropsOutOfThePass)
{
    Crate* a = NewCrate({200, 0, 200});
    NewCrate({200, 1, 200});
    // The second crate is only one unit above the first, so the pass finds exactly one pair.
    // Calling Collide directly leaves the cells alone between the two passes, so the change in the
    // count comes from the suspension.
    scene->Collide(0.04f, ai::g_World);
    EXPECT_EQ(ai::g_CollisionPairs, 1);
    a->SuspendCollision(false);
    scene->Collide(0.04f, ai::g_World);
    EXPECT_EQ(ai::g_CollisionPairs, 0);
}

TEST_F(LiveWorld, QueuedChangesApplyOnceInTheirOrder)
{
    Crate* crate = NewCrate({10, 5, 10});
    crate->QueuePosition({20, 5, 20});
    // The later position replaces the one queued before it, while the rotation is kept beside it
    // under a flag of its own. A single apply carries out both and clears the flags.
    crate->QueuePosition({30, 5, 30});
    crate->QueueRotation(TurnY(1.0f));
    EXPECT_EQ(crate->GetPendingChanges(), ai::PC_POSITION | ai::PC_ROTATION);
    container->ApplyPendingChanges();
    ExpectNear(crate->GetPosition(), {30, 5, 30});
    EXPECT_EQ(crate->GetPendingChanges(), 0u);

    crate->QueueDeactivate();
    container->ApplyPendingChanges();
    EXPECT_FALSE(crate->IsEnabled());
    EXPECT_EQ(crate->GetState() & (ai::PS_BODY_AWAKE | ai::PS_COLLISION_ON), 0u);
    // Turning the object off also takes the body away from its sphere's contacts, not just out of
    // the simulation.
    EXPECT_EQ(phys::GeomGetContactBody(crate->GetSphere()), nullptr);
}

TEST_F(LiveWorld, QueuedChangesOfADestroyedObjectAreDropped)
{
    Crate* crate = NewCrate({10, 5, 10});
    crate->QueuePosition({20, 5, 20});
    crate->Remove();
    // The object has to be gone before the changes are applied; this order is the case under test.
    container->DeleteMarkedObjects();
    container->ApplyPendingChanges();  // the sanitizer build sees any touch of the freed object
    EXPECT_EQ(container->GetCount(), 0);
}

TEST_F(LiveWorld, PhysicsOffKeepsTheIslandInPlace)
{
    Crate* crate = NewCrate({200, 50, 200});
    Crate* partner = NewCrate({200, 60, 200});
    // The ball joint ties both bodies into one island. Physics is switched off for the first crate
    // only, yet the partner has to hold its place through the ten ticks as well.
    const dJointID joint = dJointCreateBall(ai::g_World, nullptr);
    dJointAttach(joint, crate->GetBody(), partner->GetBody());
    dJointSetBallAnchor(joint, 200, 55, 200);
    crate->SetLinearVelocity({1, 2, 3});
    crate->SetUpdatingByODE(false);
    // Cleared here so that the mark found further down can only come from switching physics back
    // on.
    Cell(1, 1).m_dirty = false;
    for (int i = 0; i < 10; ++i)
        Tick();
    ExpectNear(crate->GetPosition(), {200, 50, 200});
    ExpectNear(partner->GetPosition(), {200, 60, 200});
    crate->SetUpdatingByODE(true);
    EXPECT_TRUE(crate->IsUpdatedByPhysics());
    ExpectNear(crate->GetLinearVelocity(), {0, 0, 0});
    ExpectNear(crate->GetAngularVelocity(), {0, 0, 0});
    // Forces gathered while physics was off have to be dropped together with the old velocity (1,
    // 2, 3), or the first step would throw the crate. After that a single tick lets it fall.
    const dReal* force = dBodyGetForce(crate->GetBody());
    EXPECT_EQ(force[0] * force[0] + force[1] * force[1] + force[2] * force[2], 0);
    EXPECT_TRUE(Cell(1, 1).m_dirty);
    Tick();
    EXPECT_LT(crate->GetPosition().y, 50.0f);
}

TEST_F(LiveWorld, ShapesOnlyAboveTheirThresholds)
{
    // The radii are read when a crate is made, so each pair is set before its crate. At 0.01
    // neither shape is created and both getters return null.
    crate->SetRadii(0.01f, 0.01f);
    Crate* small = NewCrate({10, 5, 10});
    EXPECT_EQ(small->GetLookSphere(), nullptr);
    EXPECT_EQ(small->GetIntersectionShape(), nullptr);
    crate->SetRadii(0.5f, 3.0f);
    Crate* seeing = NewCrate({10, 5, 10});
    ASSERT_NE(seeing->GetLookSphere(), nullptr);
    EXPECT_FLOAT_EQ(seeing->GetLookSphere()->GetRadius(), 3.0f);
    EXPECT_EQ(seeing->GetLookSphere()->GetClassFilter().count(PhysicObj::StaticClass()), 1u);
    ASSERT_NE(seeing->GetIntersectionShape(), nullptr);
    EXPECT_EQ(seeing->GetIntersectionShape()->GetOwnerId(), seeing->GetId());

    seeing->SetLinkRadius(0.5f);
    EXPECT_FLOAT_EQ(seeing->GetLinkSphere()->GetRadius(), 1.0f);
    seeing->MaskTransformGeoms();
    seeing->UnmaskTransformGeoms();
    EXPECT_NE(seeing->GetState() & ai::PS_TRANSFORMS_MASKED, 0u);
}

TEST_F(LiveWorld, HitEffectsOfNonUpdatingObjectsAreNeverHeldBack)
{
    Crate* crate = NewCrate({10, 5, 10});
    crate->ResetHitEffectTimer();
    EXPECT_FALSE(crate->CanPlayHitEffect());
    crate->Update(0.2f, 0);
    EXPECT_TRUE(crate->CanPlayHitEffect());
    // An object that does not update gets no Update call to run its timer down, so holding back
    // the effect would hold it back for good.
    Record("other")->SetUpdating(false);
    Crate* still = NewCrate({10, 5, 10}, Record("other"));
    still->ResetHitEffectTimer();
    EXPECT_TRUE(still->CanPlayHitEffect());
}

TEST_F(LiveWorld, CreatingOrCloningThePhysicObjClassAsserts)
{
    EXPECT_EQ(PhysicObj::StaticClass()->CreateObject(), nullptr);
    EXPECT_EQ(NewCrate({10, 5, 10})->Clone(), nullptr);
    // The recorded text is the asserted expression itself, with its exclamation mark and quotes.
    // The recorder lets the code go on after the assert, which is how the null results above can
    // be checked.
    EXPECT_NE(std::find(asserts.texts().begin(), asserts.texts().end(), "!\"Object cannot be created directly\""),
              asserts.texts().end());
    EXPECT_NE(std::find(asserts.texts().begin(), asserts.texts().end(), "!\"Object cannot be cloned\""),
              asserts.texts().end());
}

}  // namespace
}  // namespace livetest
