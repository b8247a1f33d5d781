/*
 * Pins down the parameters of the physics worlds and three rules of the scene that runs on them:
 * it refuses to be cloned, numbers its decals and ignores tiny time steps. The first test creates
 * and destroys the worlds itself, while the others take the scene and the assert recorder from the
 * LiveWorld fixture.
 */
#include "LiveWorldFixture.h"

#include "Engine/GameInterface.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "Physics/World.h"

namespace livetest {
namespace {

TEST(PhysicsWorlds, CreatedWithTheLiveWorldsParameters)
{
    // Made before the worlds so that it covers both their creation and their destruction; the last
    // check expects no assert from either.
    test::AssertRecorder asserts;
    ai::InitPhysicsWorlds();
    dVector3 gravity;
    dWorldGetGravity(ai::g_World, gravity);
    EXPECT_FLOAT_EQ(float(gravity[1]), ai::g_GlobalProperties.m_gravity);
    EXPECT_FLOAT_EQ(float(dWorldGetERP(ai::g_World)), 0.1f);
    EXPECT_FLOAT_EQ(float(dWorldGetCFM(ai::g_World)), 0.0001f);
    EXPECT_FLOAT_EQ(float(dWorldGetContactMaxCorrectingVel(ai::g_World)), 10.0f);
    EXPECT_FLOAT_EQ(float(dWorldGetContactSurfaceLayer(ai::g_World)), 0.01f);
    EXPECT_FALSE(phys::WorldGetAutoDisableFlag(ai::g_World));
    EXPECT_FLOAT_EQ(phys::WorldGetAutoDisableLinearThreshold(ai::g_World), 0.1f);
    EXPECT_FLOAT_EQ(phys::WorldGetAutoDisableAngularThreshold(ai::g_World), 0.1f);
    EXPECT_EQ(phys::WorldGetAutoDisableSteps(ai::g_World), 5);
    float linear = 0, angular = 0;
    phys::WorldGetDamping(ai::g_World, &linear, &angular);
    EXPECT_TRUE(phys::WorldGetDampingFlag(ai::g_World));
    EXPECT_FLOAT_EQ(linear, 0.1f);
    EXPECT_FLOAT_EQ(angular, 0.3f);
    // In ODE a space is itself a geom, hence the cast to ask for its parent space.
    EXPECT_EQ(phys::GeomGetSpace(reinterpret_cast<dGeomID>(ai::g_InnerSimpleSpace)), ai::g_MainCollisionSpace);
    EXPECT_EQ(tkx::GetGameInterface().mainCollisionSpace, ai::g_MainCollisionSpace);
    ai::DestroyPhysicsWorlds();
    EXPECT_EQ(tkx::GetGameInterface().mainCollisionSpace, nullptr);
    EXPECT_EQ(ai::g_MainCollisionSpace, nullptr);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(LiveWorld, IsNeverCopied)
{
    EXPECT_EQ(scene->Clone(), nullptr);
    ASSERT_EQ(asserts.texts().size(), 1u);
    EXPECT_EQ(asserts.texts()[0], "0");
}

TEST_F(LiveWorld, DecalNames)
{
    EXPECT_EQ(scene->GetClashDecalIndex(), -1);
    EXPECT_EQ(scene->RegisterDecal("DC_BULLET"), 0);
    scene->RegisterClashDecal();
    EXPECT_EQ(scene->GetClashDecalIndex(), 1);
    // A repeated name gives back its first index, so only 0 and 1 are taken, and -1 and 2 below
    // read as DC_TEST.
    EXPECT_EQ(scene->RegisterDecal("DC_BULLET"), 0);
    EXPECT_EQ(scene->GetDecalName(1), "DC_CLASH");
    EXPECT_EQ(scene->GetDecalName(-1), "DC_TEST");
    EXPECT_EQ(scene->GetDecalName(2), "DC_TEST");
}

TEST_F(LiveWorld, StepsBelowATenThousandthChangeNothing)
{
    Crate* crate = NewCrate({200, 0, 200});
    NewCrate({200, 1, 200});
    // A marker value: finding -7 after both calls shows that Collide left the counter alone.
    ai::g_CollisionPairs = -7;
    scene->Collide(0.00005f, nullptr);
    EXPECT_EQ(ai::g_CurrentWorld, nullptr) << "the world is recorded all the same";
    scene->Collide(0.00005f, ai::g_World);
    EXPECT_EQ(ai::g_CurrentWorld, ai::g_World);
    EXPECT_EQ(ai::g_CollisionPairs, -7);
    scene->Step(0.00005f, ai::g_World);
    EXPECT_EQ(crate->GetPosition().y, 0.0f);
    // An ordinary tick does make the crate fall, so the unchanged height above is due to the tiny
    // step.
    Tick();
    EXPECT_LT(crate->GetPosition().y, 0.0f);
}

}  // namespace
}  // namespace livetest
