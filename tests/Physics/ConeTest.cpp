/*
 * Checks the cone geom class: the depth of a point, contacts with planes, rays, spheres, boxes and
 * capsules, and the bounding box. The expected numbers rest on a cone whose origin is the centre
 * of its base and whose apex lies one length along its local z axis. Tests create geoms in no
 * space and hand them to the fixture, which destroys them when the test ends.
 */
#include "CollisionTestSupport.h"
#include "Physics/ClassHooks.h"
#include "Physics/Cone.h"
#include "Physics/Geom.h"

#include <cmath>
#include <vector>

namespace {

using physicstest::ExpectVectorNear;

constexpr double kConeTolerance = 1e-6;

class Cone : public physicstest::CollisionTest {
protected:
    ~Cone() override
    {
        for (dGeomID geom : m_geoms)
            phys::GeomDestroy(geom);
    }
    // Takes ownership. These geoms are in no space that would destroy them, so the destructor
    // does.
    dGeomID Keep(dGeomID geom)
    {
        m_geoms.push_back(geom);
        return geom;
    }
    dGeomID MakeCone(float radius, float length, dReal x, dReal y, dReal z)
    {
        const dGeomID cone = Keep(phys::ConeCreate(nullptr, radius, length));
        phys::GeomSetPosition(cone, x, y, z);
        return cone;
    }
    // The library scales the direction to unit length, so only the length argument decides how far
    // the ray reaches.
    dGeomID Ray(dReal x, dReal y, dReal z, dReal dx, dReal dy, dReal dz, dReal length)
    {
        const dGeomID ray = Keep(dCreateRay(nullptr, length));
        dGeomRaySet(ray, x, y, z, dx, dy, dz);
        return ray;
    }
    // Sets the rotation rather than adding to it, so turning one geom repeatedly does not
    // accumulate. The angle is in radians.
    void Turn(dGeomID geom, dReal ax, dReal ay, dReal az, dReal angle)
    {
        dMatrix3 rotation;
        dRFromAxisAndAngle(rotation, ax, ay, az, angle);
        phys::GeomSetRotation(geom, rotation);
    }

private:
    std::vector<dGeomID> m_geoms;
};


TEST_F(Cone, PointDepthIsTheNearestOfSideBaseAndTop)
{
    // The point is given in the cone's own frame. Depth is positive inside, zero on the surface
    // and negative outside.
    struct Case {
        float radius, length;
        dReal x, y, z;
        float depth;
    };
    // The side counts straight out from the axis, not at right angles to the slope. In the third
    // row the cone is 3 * (1 - 1/2) = 1.5 wide at z = 1, but base and apex are both 1 away, so the
    // depth is 1. In the last row the point is 1 beyond the apex, which gives -1.
    const Case cases[] = {
        {1, 2, 0, 0, 0, 0},     // base centre
        {1, 2, 0, 0, 1, 0.5f},  // half-way up: min(r/2, L/2)
        {3, 2, 0, 0, 1, 1},
        {1, 2, 2, 0, 0, -1},
        {1, 2, 0, 0, 3, -1},
    };
    for (const Case& c : cases) {
        // Placed at (10, 0, 0) with its axis along world y.
        const dGeomID cone = MakeCone(c.radius, c.length, 10, 0, 0);
        // A turn of -90 degrees about x takes a local (x, y, z) to (x, z, -y), which is the order
        // in which the point is passed below.
        Turn(cone, 1, 0, 0, -M_PI / 2);
        EXPECT_NEAR(phys::ConePointDepth(cone, 10 + c.x, c.z, -c.y), c.depth, 1e-5) << c.radius << " " << c.z;
    }
}

TEST_F(Cone, ConeOnAPlaneTouchesAtTheEndsOfABaseDiameterOrAtItsApex)
{
    const dGeomID plane = Keep(dCreatePlane(nullptr, 0, 0, 1, 0));
    const dGeomID standing = MakeCone(1, 2, 0, 0, -0.1);
    Turn(standing, 0, 0, 1, M_PI / 6);  // local x now at 30 degrees
    std::vector<dContactGeom> contacts = Contacts(standing, plane);
    ASSERT_EQ(contacts.size(), 2u);
    const dReal c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    // The contacts lie on the base rim at local -x and then +x, turned by 30 degrees. They keep
    // the height of the base, -0.1, and are not moved onto the plane.
    ExpectVectorNear(contacts[0].pos, -c, -s, -0.1, kConeTolerance);
    ExpectVectorNear(contacts[1].pos, c, s, -0.1, kConeTolerance);
    for (const dContactGeom& contact : contacts) {
        EXPECT_NEAR(contact.depth, 0.1, kConeTolerance);
        ExpectVectorNear(contact.normal, 0, 0, 1, kConeTolerance);
        EXPECT_EQ(contact.g1, standing);
        EXPECT_EQ(contact.g2, plane);
    }

    // Turned over, the base is at 1.9 and the apex 2 below it at -0.1, so only the apex is under
    // the plane.
    const dGeomID upsideDown = MakeCone(1, 2, 0, 0, 1.9);
    Turn(upsideDown, 1, 0, 0, M_PI);
    contacts = Contacts(upsideDown, plane);
    ASSERT_EQ(contacts.size(), 1u);
    ExpectVectorNear(contacts[0].pos, 0, 0, -0.1, kConeTolerance);
    EXPECT_NEAR(contacts[0].depth, 0.1, kConeTolerance);
}

TEST_F(Cone, PlaneColliderTakesAMaximumOfZeroAsOne)
{
    const dGeomID plane = Keep(dCreatePlane(nullptr, 0, 0, 1, 0));
    const dGeomID cone = MakeCone(1, 2, 0, 0, -0.1);
    dContactGeom contacts[3];
    // Calls the collider itself and not phys::Collide, so the collider has to raise the zero on
    // its own.
    EXPECT_EQ(phys::ConeColliderFor(dPlaneClass)(cone, plane, 0, contacts, sizeof(dContactGeom)), 1);
}

TEST_F(Cone, RayHitsTheFirstSurfaceItMeetsWithAUnitNormal)
{
    const dGeomID cone = MakeCone(1, 2, 0, 0, 0);
    // Depth is the distance from the ray's start to the hit. In the second row the cone is 1 * (1
    // - 0.5/2) = 0.75 wide at z = 0.5, so a ray from x = 5 travels 4.25.
    struct Case {
        dReal x, y, z, dx, dy, dz, length;
        dReal hitX, hitZ, depth, normalX, normalZ;
    };
    const dReal side = 1 / std::sqrt(1.25);  // outward normal of the side at z = 0.5: (0.75, 0, 0.375)
    const Case cases[] = {
        {0, 0, 3, 0, 0, -1, 5, 0, 2, 1, 0, 1},            // down the axis: the apex first
        {5, 0, 0.5, -1, 0, 0, 10, 0.75, 0.5, 4.25, side, side / 2},
        {0.2, 0, -1, 0, 0, 1, 5, 0.2, 0, 1, 0, -1},       // up through the base
    };
    for (const Case& c : cases) {
        const dGeomID ray = Ray(c.x, c.y, c.z, c.dx, c.dy, c.dz, c.length);
        const std::vector<dContactGeom> contacts = Contacts(ray, cone);
        ASSERT_EQ(contacts.size(), 1u) << c.x;
        ExpectVectorNear(contacts[0].pos, c.hitX, 0, c.hitZ, kConeTolerance);
        ExpectVectorNear(contacts[0].normal, c.normalX, 0, c.normalZ, kConeTolerance);
        EXPECT_NEAR(contacts[0].depth, c.depth, kConeTolerance);
        EXPECT_EQ(contacts[0].g1, ray);
        EXPECT_EQ(contacts[0].g2, cone);
    }
    // Down the axis of a turned cone: the rounding of the turn must not lose the apex.
    const dGeomID turned = MakeCone(1, 2, 3, 4, 5);
    for (dReal angle = 0.1; angle < 3; angle += 0.37) {
        Turn(turned, 1, 2, 0.5, angle);
        const dReal* rotation = dGeomGetRotation(turned);
        // The library stores a rotation as three rows of four values, so elements 2, 6 and 10 are
        // the third column: the cone's z axis in world space.
        const dReal axis[3] = {rotation[2], rotation[6], rotation[10]};
        // Starts 3 along the axis from the base, which is 1 beyond the apex at 2; hence the depth
        // of 1 for each angle.
        const dGeomID ray = Ray(3 + 3 * axis[0], 4 + 3 * axis[1], 5 + 3 * axis[2], -axis[0], -axis[1], -axis[2], 5);
        const std::vector<dContactGeom> contacts = Contacts(ray, turned);
        ASSERT_EQ(contacts.size(), 1u) << angle;
        EXPECT_NEAR(contacts[0].depth, 1, kConeTolerance) << angle;
    }
    EXPECT_TRUE(Contacts(Ray(5, 1.5, 0.5, -1, 0, 0, 10), cone).empty());  // beside it
    // Four units from x = 5 end at x = 1, while the side is at 0.75 here.
    EXPECT_TRUE(Contacts(Ray(5, 0, 0.5, -1, 0, 0, 4), cone).empty());     // stops short
}

TEST_F(Cone, SphereStandInContactsNameTheCone)
{
    const dGeomID cone = MakeCone(1, 2, 0, 0, 0);
    const dGeomID sphere = Keep(dCreateSphere(nullptr, 1));
    const dGeomID box = Keep(dCreateBox(nullptr, 1, 1, 1));
    const dGeomID capsule = Keep(dCreateCapsule(nullptr, 0.5, 1));
    for (dGeomID other : {sphere, box, capsule}) {
        // At x = 1.2 the three shapes start at 0.2, 0.7 and 0.7, all within the base radius of 1.
        phys::GeomSetPosition(other, 1.2, 0, 0);
        for (const auto& [first, second] : {std::pair {cone, other}, std::pair {other, cone}}) {
            const std::vector<dContactGeom> contacts = Contacts(first, second);
            ASSERT_FALSE(contacts.empty());
            for (const dContactGeom& contact : contacts) {
                // The contacts must carry the handles that were passed in, in the order of the
                // call, whatever shape the collider computes with.
                EXPECT_EQ(contact.g1, first);
                EXPECT_EQ(contact.g2, second);
            }
        }
    }
}

TEST_F(Cone, BoxCoversTheConeAroundItsBaseAndFollowsItsParameters)
{
    const dGeomID cone = MakeCone(1, 2, 0, 0, 0);
    dReal box[6];
    dGeomGetAABB(cone, box);
    // Order is min and max for x, y and z. The reach along z is radius plus length, 1 + 2 = 3, to
    // both sides of the base, so the box is larger than the cone.
    EXPECT_EQ(std::vector<dReal>(box, box + 6), (std::vector<dReal> {-1, 1, -1, 1, -3, 3}));
    phys::ConeSetParams(cone, 2, 1);
    float radius, length;
    phys::ConeGetParams(cone, &radius, &length);
    EXPECT_EQ(radius, 2);
    EXPECT_EQ(length, 1);
    dGeomGetAABB(cone, box);
    EXPECT_EQ(box[5], 3);
    // This is the value that proves the box was computed anew: the reach along z is 3 before and
    // after (1 + 2, then 2 + 1), but the radius has gone from 1 to 2.
    EXPECT_EQ(box[1], 2);
}

}  // namespace
