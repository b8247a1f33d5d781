/*
 * Checks the collision geoms built for the landscape: the water quad of a cell and the statics
 * that a node gets from its model's collision mesh and shapes. The tests fill server.model, let
 * Make append wrappers to made, and read sizes and placements back from the physics library
 * itself. Scale takes part twice, in MakeStatics for the sizes and in Place for the offsets, so
 * both calls need the same one.
 */
#include "Core/math/Quaternion.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/StaticGeoms.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"
#include "support/TestLog.h"
#include "support/world/StaticsNode.h"

#include <gtest/gtest.h>
#include <ode/ode.h>

#include <cmath>
#include <numbers>
#include <string>

namespace staticgeomstest {

class StaticGeoms : public ::testing::Test {
protected:
    // The physics library has to be running before the first geom is made.
    StaticGeoms()
    {
        testlog::Open();
        phys::StartLibrary();
        RegisterLandscapeClasses();
    }
    // Frees everything that Make has appended, the geom before its wrapper, so a test must not
    // free an entry of made itself.
    ~StaticGeoms() override
    {
        for (GeomObjectStatics* wrapper : made) {
            wrapper->FreeGeom();
            delete wrapper;
        }
    }
    // Appends to made and leaves earlier entries in place, so a test that calls it repeatedly has
    // to compare sizes. The name "crate" is the one that log messages quote.
    void Make(const CVector& scale = {1, 1, 1})
    {
        staticgeoms::MakeStatics(nullptr, server.model, scale, "crate", made);
    }
    // The world direction of the geom's local axis (0 x, 1 y, 2 z).
    static CVector Axis(dGeomID geom, int axis)
    {
        // The library stores rotations as three rows of four values, the fourth being padding. A
        // local axis in world space is a column, hence the steps of 4: axis 2 reads r[2], r[6] and
        // r[10].
        const dReal* r = dGeomGetRotation(geom);
        return CVector(float(r[axis]), float(r[4 + axis]), float(r[8 + axis]));
    }
    static CVector Position(dGeomID geom)
    {
        const dReal* p = dGeomGetPosition(geom);
        return CVector(float(p[0]), float(p[1]), float(p[2]));
    }

    test::CollisionServer server;
    tkx::Vector<GeomObjectStatics*> made;
};

void ExpectNear(const CVector& expected, const CVector& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-4f) << what;
}

}  // namespace staticgeomstest

using namespace staticgeomstest;

TEST_F(StaticGeoms, WaterQuadFacesUpAtTheWaterHeight)
{
    GeomObject* quad = staticgeoms::MakeWaterQuad(nullptr, 3, 2, 1.2f);
    ASSERT_NE(quad, nullptr);
    EXPECT_TRUE(quad->IsKindOf(GeomObjectWater::StaticClass()));
    ASSERT_EQ(dGeomTriMeshGetTriangleCount(quad->GetGeom()), 2);
    for (int i = 0; i < 2; ++i) {
        dVector3 v[3];
        dGeomTriMeshGetTriangle(quad->GetGeom(), i, &v[0], &v[1], &v[2]);
        const CVector a{float(v[0][0]), float(v[0][1]), float(v[0][2])};
        const CVector b{float(v[1][0]), float(v[1][1]), float(v[1][2])};
        const CVector c{float(v[2][0]), float(v[2][1]), float(v[2][2])};
        // The direction of this cross product follows from the order of the corners, so it checks
        // that both triangles are wound to face up and not only that they lie flat.
        const CVector normal = (b - a).Cross(c - a);
        EXPECT_GT(normal.y, 0.0f) << "triangle " << i;
        EXPECT_FLOAT_EQ(normal.x, 0.0f);
        EXPECT_FLOAT_EQ(normal.z, 0.0f);
        for (const CVector& corner : {a, b, c}) {
            EXPECT_FLOAT_EQ(corner.y, 1.2f);
            // Cell (3, 2) with sides of 32 units: x runs from 3 x 32 = 96 to 128, z from 2 x 32 =
            // 64 to 96.
            EXPECT_TRUE(corner.x >= 96.0f && corner.x <= 128.0f && corner.z >= 64.0f && corner.z <= 96.0f);
        }
    }
    // This wrapper is not in made, so the fixture does not free it. The flag is set before
    // FreeGeom so that the geom goes too.
    quad->SetDestroyGeom(true);
    quad->FreeGeom();
    delete quad;
}

TEST_F(StaticGeoms, NodeScaleSizesTheStaticsAndTheirOffsets)
{
    server.AddSquare();
    // How the size is read depends on the kind: a box takes three sides, a sphere only x as its
    // radius, and a capsule x as its radius and y as its length.
    server.AddShape(tkx::PhysicShape::BOX, {1, 0, 0}, Quaternion(), {1, 2, 3});
    server.AddShape(tkx::PhysicShape::SPHERE, {0, 1, 0}, Quaternion(), {0.5f, 0, 0});
    server.AddShape(tkx::PhysicShape::CAPSULE, {0, 0, 1}, Quaternion(), {0.25f, 4, 0});
    Make({2, 2, 2});
    ASSERT_EQ(made.size(), 4u) << "the mesh first, then one per shape";
    EXPECT_EQ(dGeomGetClass(made[0]->GetGeom()), dTriMeshClass);
    // The vertices are one flat run of floats, three to a vertex, so index 3 is the x of the
    // second one.
    EXPECT_FLOAT_EQ(made[0]->GetVertices()[3], 2.0f) << "vertex (1, 0, -1) x 2";
    dVector3 lengths;
    dGeomBoxGetLengths(made[1]->GetGeom(), lengths);
    ExpectNear({2, 4, 6}, CVector(float(lengths[0]), float(lengths[1]), float(lengths[2])), "box");
    EXPECT_FLOAT_EQ(float(dGeomSphereGetRadius(made[2]->GetGeom())), 1.0f);
    dReal radius = 0, length = 0;
    dGeomCapsuleGetParams(made[3]->GetGeom(), &radius, &length);
    EXPECT_FLOAT_EQ(float(radius), 0.5f);
    EXPECT_FLOAT_EQ(float(length), 8.0f);
    // With the node at (10, 0, 20), the box's offset of 1 along x becomes 2 by the scale and puts
    // it at x = 12.
    const CVector nodePosition(10, 0, 20);
    for (GeomObjectStatics* wrapper : made)
        staticgeoms::Place(*wrapper, {2, 2, 2}, nodePosition, Quaternion());
    ExpectNear({12, 0, 20}, Position(made[1]->GetGeom()), "the box's offset is scaled");
    ExpectNear({10, 2, 20}, Position(made[2]->GetGeom()), "the sphere's offset is scaled");
    // The library's capsule lies along its local z; the shape's along the node's y.
    const CVector capsuleAxis = Axis(made[3]->GetGeom(), 2);
    // The sign does not matter, since a capsule is the same from both ends.
    EXPECT_NEAR(std::fabs(capsuleAxis.y), 1.0f, 1e-5f);
    EXPECT_TRUE(made[0]->IsKindOf(GeomObjectStatics::StaticClass()));
    for (GeomObjectStatics* wrapper : made) {
        EXPECT_TRUE(wrapper->DestroysGeom()) << "the node owns its statics";
        EXPECT_FALSE(phys::GeomIsEnabled(wrapper->GetGeom())) << "no cell uses them yet";
    }
}

TEST_F(StaticGeoms, NodeRotationReachesTheLibraryInItsOrder)
{
    // The offset along x makes the turn visible in the position as well as in the axes.
    server.AddShape(tkx::PhysicShape::BOX, {1, 0, 0}, Quaternion(), {4, 1, 1});
    Make();
    ASSERT_EQ(made.size(), 1u);
    Quaternion yaw;
    yaw.FromEuler(std::numbers::pi_v<float> / 2, 0, 0);
    staticgeoms::Place(*made[0], {1, 1, 1}, {10, 0, 10}, yaw);
    const dGeomID box = made[0]->GetGeom();
    // The expected axes come from the engine's quaternion and the actual ones from the library's
    // matrix. A matrix handed over transposed would turn the box the opposite way, and x would end
    // up on the other side of z.
    ExpectNear(yaw.Rotate({1, 0, 0}), Axis(box, 0), "local x");
    ExpectNear(yaw.Rotate({0, 0, 1}), Axis(box, 2), "local z");
    ExpectNear(CVector(10, 0, 10) + yaw.Rotate({1, 0, 0}), Position(box), "the offset turns with the node");
    // Guards the checks above: if the yaw did nothing, they would also hold for a box that was
    // never turned.
    EXPECT_GT(std::fabs(yaw.Rotate({1, 0, 0}).z), 0.99f) << "a quarter turn moves x onto z";
}

TEST_F(StaticGeoms, BadCollisionDataIsLeftOutWithALogLine)
{
    const float nan = std::nanf("");
    enum class Mesh { kGood, kBadIndex, kBadVertex };
    // Every case leaves exactly one wrapper: the shape when the mesh is bad, the mesh when the
    // shape is bad. One faulty part must not take the other with it.
    const struct {
        const char* what;
        Mesh mesh;
        int32_t kind;
        CVector position;
        CVector size;
        size_t wrappers;
        const char* logged;
    } cases[] = {
        {"a triangle index beyond the vertices: shapes still come", Mesh::kBadIndex, tkx::PhysicShape::BOX, {},
         {1, 1, 1}, 1, "collision mesh of node 'crate' names vertex 4 of 4"},
        {"a vertex that is not a number", Mesh::kBadVertex, tkx::PhysicShape::BOX, {}, {1, 1, 1}, 1,
         "collision mesh of node 'crate' has a vertex that is not a point"},
        {"an unknown kind", Mesh::kGood, 3, {}, {1, 1, 1}, 1, "collision shape of node 'crate' has the unknown kind 3"},
        {"a negative box side", Mesh::kGood, tkx::PhysicShape::BOX, {}, {1, -1, 1}, 1, "has a size that is not one"},
        {"a radius that is not a number", Mesh::kGood, tkx::PhysicShape::SPHERE, {}, {nan, 0, 0}, 1,
         "has a size that is not one"},
        {"a position that is not a number", Mesh::kGood, tkx::PhysicShape::SPHERE, {0, nan, 0}, {1, 0, 0}, 1,
         "has a placement that is not one"},
    };
    for (const auto& c : cases) {
        // Drops the shape of the previous case, which would otherwise add its own wrapper or log
        // line to this one.
        server.model.m_PhysicShapes.clear();
        server.AddSquare();
        // The square has four vertices, so 3 is the last valid index and 4 is the first beyond it.
        if (c.mesh == Mesh::kBadIndex)
            server.model.m_CollisionTriangles[1].vertices[2] = 4;
        if (c.mesh == Mesh::kBadVertex)
            server.model.m_CollisionVertices[2].z = nan;
        server.AddShape(c.kind, c.position, Quaternion(), c.size);
        // Only text logged after this mark is searched, so a message from an earlier case with the
        // same wording cannot satisfy this one.
        const size_t mark = testlog::Mark();
        // The wrappers of earlier cases stay in made until the fixture ends, so the growth is
        // checked and not the size.
        const size_t before = made.size();
        Make();
        EXPECT_EQ(made.size() - before, c.wrappers) << c.what;
        EXPECT_NE(testlog::Since(mark).find(c.logged), std::string::npos) << c.what;
    }
}
