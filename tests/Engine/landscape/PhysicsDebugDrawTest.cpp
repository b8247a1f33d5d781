/*
 * Checks what the debug drawing of geoms, joints and masses emits, by handing it a
 * RecordingPrimitives and examining the triangles, lines and boxes collected there. Geoms come
 * straight from the physics library and go through Keep, so that the fixture can destroy them
 * after the test. The recorder's stack has to be empty after a draw, or the placement of one shape
 * would carry over to the next.
 */
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "Physics/Body.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"
#include "Physics/World.h"
#include "support/LogCapture.h"
#include "support/RecordingPrimitives.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <ode/collision.h>
#include <ode/objects.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using test::RecordedLine;
using test::RecordingPrimitives;

class PhysicsDebugDraw : public ::testing::Test {
protected:
    // The physics library has to be started before a test creates its first geom.
    PhysicsDebugDraw()
    {
        testlog::Open();
        phys::StartLibrary();
    }
    // The geoms are created with a null space, so no space destroys them on their behalf.
    ~PhysicsDebugDraw() override
    {
        for (dGeomID geom : geoms)
            phys::GeomDestroy(geom);
    }
    // Returns its argument, so a geom can be created and registered in one expression. A geom that
    // something else destroys must not be passed in, or it would be destroyed twice.
    dGeomID Keep(dGeomID geom)
    {
        geoms.push_back(geom);
        return geom;
    }

    RecordingPrimitives draw;
    std::vector<dGeomID> geoms;
};

TEST_F(PhysicsDebugDraw, RoundShapesLieOnTheirSurfacesAtTheGeomsPlace)
{
    const float radius = 2.0f, length = 6.0f;
    const CVector at(10, 20, 30);
    // offSurface is a plain function pointer, so the lambdas cannot capture radius and length.
    // They repeat them as 2 and as the half length 3; change both together.
    const struct {
        const char* name;
        dGeomID geom;
        size_t triangles;
        // Distance of a drawn point from the shape's surface, in the geom's frame.
        float (*offSurface)(const CVector& local);
    } cases[] = {
        {"sphere", Keep(dCreateSphere(nullptr, radius)), 128,
         [](const CVector& p) { return std::fabs(p.Length() - 2.0f); }},
        {"capsule", Keep(dCreateCapsule(nullptr, radius, length)), 128 + 16,
         [](const CVector& p) {
             // Along the straight part z counts as 0, leaving the distance from the axis; beyond
             // it, z is measured from the cap's centre. The tip (0, 0, 5) gives z = 2 and so lies
             // exactly on the surface.
             const float z = std::fmax(std::fabs(p.z) - 3.0f, 0.0f);
             return std::fabs(std::sqrt(p.x * p.x + p.y * p.y + z * z) - 2.0f);
         }},
        {"cylinder", Keep(dCreateCylinder(nullptr, radius, length)), 16 + 16,
         [](const CVector& p) {
             const float rim = std::sqrt(p.x * p.x + p.y * p.y);
             // A point may lie on an end disc or on the side, so the nearer one counts. The disc
             // centre (0, 0, 3) gives 0 by the first term, and (2, 0, 0) gives 0 by the second.
             return std::fmin(std::fabs(std::fabs(p.z) - 3.0f) + std::fmax(rim - 2.0f, 0.0f), std::fabs(rim - 2.0f));
         }},
    };
    for (const auto& shape : cases) {
        SCOPED_TRACE(shape.name);
        phys::GeomSetPosition(shape.geom, at.x, at.y, at.z);
        // A new recorder for each shape, so the triangle count below includes nothing from the
        // shape before.
        draw = RecordingPrimitives();
        DrawDebugGeom(draw, shape.geom);
        EXPECT_TRUE(draw.stack.empty());
        ASSERT_EQ(shape.triangles, draw.triangles.size());
        for (const std::vector<CVector>& triangle : draw.triangles)
            for (const CVector& corner : triangle)
                EXPECT_NEAR(0.0f, shape.offSurface(corner - at), 1e-4f);
    }
}

TEST_F(PhysicsDebugDraw, BoxAndTransformedGeomTakeBothPlacements)
{
    dGeomID box = Keep(dCreateBox(nullptr, 2, 4, 6));
    phys::GeomSetPosition(box, 1, 2, 3);
    DrawDebugGeom(draw, box);
    ASSERT_EQ(1u, draw.boxes.size());
    // The sides 2, 4, 6 give corners at -1, -2, -3 and 1, 2, 3 around the geom's own origin. The
    // position is not added to them but arrives in the world matrix, where m42 is its y.
    EXPECT_FLOAT_EQ(-1.0f, draw.boxes[0].a.x);
    EXPECT_FLOAT_EQ(3.0f, draw.boxes[0].b.z);
    EXPECT_FLOAT_EQ(2.0f, draw.boxWorlds[0].m42);
    EXPECT_EQ(DebugColour(box), draw.boxes[0].colour);
    EXPECT_EQ(0xFF000000u, DebugColour(box) & 0xFF000000u);

    // A sphere 5 units along x inside a transform at (0, 10, 0).
    dGeomID transform = Keep(dCreateGeomTransform(nullptr));
    // This sphere is not passed to Keep: with the cleanup flag set below, the transform destroys
    // its inner geom along with itself.
    dGeomID inner = dCreateSphere(nullptr, 1);
    phys::GeomSetPosition(inner, 5, 0, 0);
    dGeomTransformSetCleanup(transform, 1);
    phys::GeomTransformSetGeom(transform, inner);
    phys::GeomSetPosition(transform, 0, 10, 0);
    draw = RecordingPrimitives();
    DrawDebugGeom(draw, transform);
    ASSERT_FALSE(draw.triangles.empty());
    // The two placements add up to the centre (5, 10, 0), and each drawn corner should be one
    // radius away from it. Leaving out either placement would put the distance far off.
    EXPECT_NEAR(1.0f, (draw.triangles[0][0] - CVector(5, 10, 0)).Length(), 1e-4f);
    EXPECT_TRUE(draw.stack.empty());
}

TEST_F(PhysicsDebugDraw, OtherClassesAreReportedAndLeaveTheStackAlone)
{
    dGeomID ray = Keep(dCreateRay(nullptr, 5));
    test::LogCapture log;
    DrawDebugGeom(draw, ray);
    EXPECT_TRUE(draw.stack.empty());
    EXPECT_TRUE(draw.triangles.empty() && draw.lines.empty() && draw.boxes.empty());
    // 5 is the library's class number for a ray.
    EXPECT_EQ((std::vector<std::string>{"Error: invalid geom class: 5"}), log.texts());
}

TEST_F(PhysicsDebugDraw, JointWithOneBodyDrawsItsLineAndBothAxes)
{
    dWorldID world = phys::WorldCreate();
    dBodyID body = phys::BodyCreate(world);
    dBodySetPosition(body, 0, 0, 0);
    dJointID joint = dJointCreateUniversal(world, nullptr);
    // Attached before the anchor and axes are set, because the library stores those relative to
    // the attached bodies.
    dJointAttach(joint, body, nullptr);
    dJointSetUniversalAnchor(joint, 0, 2, 0);
    dJointSetUniversalAxis1(joint, 1, 0, 0);
    dJointSetUniversalAxis2(joint, 0, 0, 1);
    DrawDebugJoint(draw, joint);
    ASSERT_EQ(3u, draw.lines.size());
    EXPECT_EQ(DebugColour(joint), draw.lines[0].colour);
    // The first line ends at the anchor, 2 units up from the body at the origin. The two after it
    // are the axes, one unit long along x and z.
    EXPECT_FLOAT_EQ(2.0f, draw.lines[0].b.y);
    EXPECT_EQ(0xFF000000u, draw.lines[1].colour);
    EXPECT_FLOAT_EQ(1.0f, draw.lines[1].b.x - draw.lines[1].a.x);
    EXPECT_FLOAT_EQ(1.0f, draw.lines[2].b.z - draw.lines[2].a.z);
    // The joint and the body go first, since destroying the world also destroys those still in it.
    phys::JointDestroy(joint);
    phys::BodyDestroy(body);
    phys::WorldDestroy(world);
}

TEST_F(PhysicsDebugDraw, MassBoxOfAUniformBoxHasItsSides)
{
    dMass mass;
    // A dMass keeps the inertia but not the sides, so they have to be worked out again. For x: 6
    // (Iyy + Izz - Ixx) / m = 6 x 4.667 / 7 = 4, whose root is the side 2.
    dMassSetBoxTotal(&mass, 7.0, 2.0, 3.0, 5.0);
    DrawDebugMass(draw, mass, CVector(1, 2, 3), Quaternion());
    ASSERT_EQ(1u, draw.boxes.size());
    const CVector sides = draw.boxes[0].b - draw.boxes[0].a;
    EXPECT_NEAR(2.0f, sides.x, 1e-4f);
    EXPECT_NEAR(3.0f, sides.y, 1e-4f);
    EXPECT_NEAR(5.0f, sides.z, 1e-4f);
    EXPECT_FLOAT_EQ(3.0f, draw.boxWorlds[0].m43);
    EXPECT_TRUE(draw.stack.empty());
}

}  // namespace
