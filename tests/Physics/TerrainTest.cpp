#include "CollisionTestSupport.h"
#include "Physics/Cone.h"
#include "Physics/Geom.h"
#include "Physics/Terrain.h"
#include "support/LogCapture.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using physicstest::ExpectVectorNear;

using physicstest::CollisionTest;

constexpr double kTerrainTolerance = 1e-5;

// Owns what a test creates.
class Terrain : public CollisionTest {
protected:
    ~Terrain() override
    {
        for (dGeomID geom : m_geoms)
            phys::GeomDestroy(geom);
    }
    dGeomID Keep(dGeomID geom)
    {
        m_geoms.push_back(geom);
        return geom;
    }
    // A y-terrain of 4 x 4 nodes over 32 units (cells of 8).
    dGeomID Ground(const std::vector<float>& heights, bool finite = true, int nodes = 4, float length = 32)
    {
        return Keep(phys::TerrainYCreate(nullptr, heights.data(), length, nodes, finite, false));
    }
    dGeomID Sphere(dReal radius, dReal x, dReal y, dReal z)
    {
        const dGeomID sphere = Keep(dCreateSphere(nullptr, radius));
        phys::GeomSetPosition(sphere, x, y, z);
        return sphere;
    }
    // A geom standing upright: its local z axis turned to world y.
    void Upright(dGeomID geom)
    {
        dMatrix3 rotation;
        dRFromAxisAndAngle(rotation, 1, 0, 0, -M_PI / 2);
        phys::GeomSetRotation(geom, rotation);
    }

private:
    std::vector<dGeomID> m_geoms;
};

std::vector<float> Flat(int nodes = 4) { return std::vector<float>(static_cast<size_t>(nodes * nodes), 0.0f); }


TEST_F(Terrain, SphereOnFlatGroundInsideOneTriangleGivesOneContact)
{
    const dGeomID ground = Ground(Flat());
    const dGeomID sphere = Sphere(1, 13, 0.8, 11);
    const std::vector<dContactGeom> contacts = Contacts(ground, sphere);
    ASSERT_EQ(contacts.size(), 1u);
    ExpectVectorNear(contacts[0].pos, 13, -0.2, 11, kTerrainTolerance);
    ExpectVectorNear(contacts[0].normal, 0, -1, 0, kTerrainTolerance);
    EXPECT_NEAR(contacts[0].depth, 0.2, kTerrainTolerance);
    EXPECT_EQ(contacts[0].g1, ground);
    EXPECT_EQ(contacts[0].g2, sphere);
}

TEST_F(Terrain, BuriedBoxGivesOneContactAtItsTopCentreWithDepthAtMostHalfItsHeight)
{
    const dGeomID ground = Ground(Flat());
    struct Case {
        dReal centreY;
        dReal depth;
    };
    for (const Case& c : {Case {-3, 1}, Case {-1.5, 0.5}}) {
        const dGeomID box = Keep(dCreateBox(nullptr, 2, 2, 2));
        phys::GeomSetPosition(box, 12, c.centreY, 12);
        const std::vector<dContactGeom> contacts = Contacts(ground, box);
        ASSERT_EQ(contacts.size(), 1u) << c.centreY;
        ExpectVectorNear(contacts[0].pos, 12, c.centreY + 1, 12, kTerrainTolerance);
        ExpectVectorNear(contacts[0].normal, 0, -1, 0, kTerrainTolerance);
        EXPECT_NEAR(contacts[0].depth, c.depth, kTerrainTolerance);
    }
}

TEST_F(Terrain, SphereAcrossTheDiagonalGetsAnEdgeContactAndOneFromEachTriangle)
{
    // Cell (1, 1) is a valley along its diagonal from node (1, 1) to node (2, 2).
    std::vector<float> heights = Flat();
    heights[2 + 1 * 4] = 1;
    heights[1 + 2 * 4] = 1;
    const dGeomID ground = Ground(heights);
    const std::vector<dContactGeom> contacts = Contacts(ground, Sphere(1, 12, 0.5, 12));
    ASSERT_EQ(contacts.size(), 3u);
    // The chord of the diagonal through the sphere has its middle under the centre.
    ExpectVectorNear(contacts[0].pos, 12, 0, 12, kTerrainTolerance);
    ExpectVectorNear(contacts[0].normal, 0, -1, 0, kTerrainTolerance);
    EXPECT_NEAR(contacts[0].depth, 0.5, kTerrainTolerance);
    EXPECT_GT(contacts[1].pos[0], contacts[1].pos[2]);  // first triangle: x > z
    EXPECT_LT(contacts[2].pos[0], contacts[2].pos[2]);
    for (int i = 1; i < 3; ++i) {
        EXPECT_NEAR(contacts[i].depth, 1 - 32 / std::sqrt(4224.0), kTerrainTolerance);  // normal (-8, 64, 8)
        EXPECT_LT(contacts[i].normal[1], 0);
    }
}

TEST_F(Terrain, LongRayHitsFromTheSegmentThatReachesTheHillWithDepthFromTheRayStart)
{
    // Hill nodes of height 10 at (80, 32) and (104, 32); cells of 8 over 128 units. The ray
    // meets the second hill only in its last segment.
    std::vector<float> heights = Flat(16);
    heights[10 + 4 * 16] = 10;
    heights[13 + 4 * 16] = 10;
    const dGeomID ground = Ground(heights, true, 16, 128);
    const dGeomID ray = Keep(dCreateRay(nullptr, 100));
    dGeomRaySet(ray, 1, 2, 33, 1, 0, 0);
    std::vector<dContactGeom> contacts = Contacts(ground, ray, 4);
    ASSERT_FALSE(contacts.empty());
    for (const dContactGeom& contact : contacts) {
        EXPECT_GE(contact.pos[0], 65);  // the third segment covers x from 65 to 97
        EXPECT_LE(contact.pos[0], 97);
        EXPECT_NEAR(contact.depth, contact.pos[0] - 1, kTerrainTolerance);
        EXPECT_EQ(contact.g2, ray);
        EXPECT_NEAR(phys::TerrainYPointDepth(ground, contact.pos[0], contact.pos[1], contact.pos[2]), 0, kTerrainTolerance);
    }
    contacts = Contacts(ground, ray, 1);
    ASSERT_EQ(contacts.size(), 1u);
    ExpectVectorNear(contacts[0].pos, 74.6, 2, 33, kTerrainTolerance);

    // A ray going straight down is not marched.
    dGeomRaySet(ray, 74.6, 20, 33, 0, -1, 0);
    contacts = Contacts(ground, ray, 1);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_NEAR(contacts[0].depth, 18, kTerrainTolerance);
    // A ray that ends short of the hill hits nothing.
    dGeomRaySet(ray, 1, 2, 33, 1, 0, 0);
    dGeomRaySetLength(ray, 60);
    EXPECT_TRUE(Contacts(ground, ray).empty());
}

TEST_F(Terrain, FiniteTerrainEndsAtItsSideAndInfiniteRepeats)
{
    const dGeomID finite = Ground(Flat(), true);
    const dGeomID infinite = Ground(Flat(), false);
    EXPECT_TRUE(Contacts(finite, Sphere(1, 13 + 32, 0.8, 11)).empty());
    EXPECT_TRUE(Contacts(finite, Sphere(1, 13, 0.8, 11 - 64)).empty());
    const std::vector<dContactGeom> contacts = Contacts(infinite, Sphere(1, 13 + 32, 0.8, 11 - 64));
    ASSERT_EQ(contacts.size(), 1u);
    ExpectVectorNear(contacts[0].pos, 45, -0.2, -53, kTerrainTolerance);

    dReal box[6];
    dGeomGetAABB(finite, box);
    EXPECT_EQ(std::vector<dReal>(box, box + 6), (std::vector<dReal> {0, 32, 0, 0, 0, 32}));
    dGeomGetAABB(infinite, box);
    EXPECT_EQ(box[0], -dInfinity);
    EXPECT_EQ(box[5], dInfinity);
}

// Geoms far out, huge, or a ray of huge length meet the grid within int cell indices and a
// bounded number of cells and ray segments.
TEST_F(Terrain, FarHugeAndEndlessGeomsAreTestedOverABoundedRange)
{
    const dGeomID box = Keep(dCreateBox(nullptr, 1e30, 1e30, 1e30));
    const dGeomID ray = Keep(dCreateRay(nullptr, 1e30));
    dGeomRaySet(ray, 1, 2, 33, 1, 0, 0);
    const dGeomID geoms[] = {Sphere(1, 1e30, 0.8, -1e30), Sphere(1e30, 13, 0.8, 11), Sphere(1, 13, 1e30, 11), box, ray};
    for (const bool finite : {true, false}) {
        const dGeomID ground = Ground(Flat(), finite);
        for (const dGeomID geom : geoms)
            EXPECT_LE(Contacts(ground, geom).size(), 16u) << finite << " " << dGeomGetClass(geom);
    }
}

TEST_F(Terrain, HeightOnTheCellDiagonalIsTheMeanOfItsEnds)
{
    std::vector<float> heights(16);
    for (int i = 0; i < 16; ++i)
        heights[static_cast<size_t>(i)] = static_cast<float>(i * i) / 7;
    const dGeomID y = Ground(heights);
    const dGeomID z = Keep(phys::TerrainZCreate(nullptr, heights.data(), 32, 4, true, false));
    // y-terrain: diagonal from node (0, 0) to (1, 1); z-terrain: from (1, 0) to (0, 1).
    EXPECT_NEAR(phys::TerrainYPointDepth(y, 4, 0, 4), (heights[0] + heights[1 + 4]) / 2, kTerrainTolerance);
    EXPECT_NEAR(phys::TerrainZPointDepth(z, 4, 4, 0), (heights[1] + heights[4]) / 2, kTerrainTolerance);
    EXPECT_NEAR(phys::TerrainYPointDepth(y, 16, 1, 8), heights[2 + 4] - 1, kTerrainTolerance);
}

TEST_F(Terrain, GridNotAPowerOfTwoIsLoggedAndKeepsItsHeights)
{
    test::LogCapture log;
    std::vector<float> heights(9);
    for (int i = 0; i < 9; ++i)
        heights[static_cast<size_t>(i)] = static_cast<float>(i);
    const dGeomID ground = Ground(heights, false, 3, 24);
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_NE(log.texts()[0].find("not a power of two"), std::string::npos);
    EXPECT_NEAR(phys::TerrainYPointDepth(ground, 16, 0, 8), heights[2 + 1 * 3], kTerrainTolerance);
    EXPECT_NEAR(phys::TerrainYPointDepth(ground, 24, 0, 16), heights[0 + 2 * 3], kTerrainTolerance);
    EXPECT_NEAR(phys::TerrainYPointDepth(ground, -8, 0, 8), heights[2 + 1 * 3], kTerrainTolerance);
}

// Each shape reaches grid edges only with its far parts: every edge it crosses gives a contact on
// the edge (at ground height), and no other edge does.
TEST_F(Terrain, EdgesReachedByAShapesFarPartsGiveEdgeContacts)
{
    const dGeomID ground = Ground(Flat());
    dMatrix3 alongX;
    dRFromAxisAndAngle(alongX, 0, 1, 0, M_PI / 2);
    const struct {
        const char* shape;
        dGeomID geom;
        dReal x, y, z;
        int edges;
    } cases[] = {
        // Reaches the lines x = 8 and z = 16, 2 from its centre; the diagonals lie 2.83 away.
        {"sphere", Keep(dCreateSphere(nullptr, 2.5)), 10, 0.5, 14, 2},
        // Its cap crosses x = 8, 2.3 from the centre, and stops short of the diagonal x = z.
        {"capsule", Keep(dCreateCapsule(nullptr, 0.5, 4)), 10.3, 0.3, 13, 1},
        // Its end crosses x = 8, 2.9 from the centre, its other half the diagonal x = z.
        {"box", Keep(dCreateBox(nullptr, 6, 1, 1)), 10.9, 0.3, 13, 2},
    };
    phys::GeomSetRotation(cases[1].geom, alongX);
    for (const auto& c : cases) {
        phys::GeomSetPosition(c.geom, c.x, c.y, c.z);
        int onEdge = 0;
        for (const dContactGeom& contact : Contacts(ground, c.geom))
            onEdge += std::fabs(contact.pos[1]) < kTerrainTolerance ? 1 : 0;
        EXPECT_EQ(onEdge, c.edges) << c.shape;
    }
}

// A long shape lies across the diagonal of cell (0, 0), its centre 1.6 beyond it on the second
// triangle's side, tilted so that only its far end dips into the ground, about 0.4 inside the first
// triangle: the first triangle's plane gives the contacts of that end. The box's ball reaches
// 2.005 from its centre, the capsule's axis ends 2 from it with a radius of 0.5.
TEST_F(Terrain, TriangleReachedOnlyByAShapesFarEndGivesItsContacts)
{
    const dGeomID ground = Ground(Flat());
    const dReal tilt = 0.1;
    const dReal across[3] = {M_SQRT1_2, 0, -M_SQRT1_2};  // from the second triangle to the first
    const dReal along[3] = {M_SQRT1_2, 0, M_SQRT1_2};    // the diagonal
    dReal farAxis[3], upAxis[3];
    for (int k = 0; k < 3; ++k) {
        const dReal up = k == 1 ? 1 : 0;
        farAxis[k] = std::cos(tilt) * across[k] - std::sin(tilt) * up;
        upAxis[k] = std::sin(tilt) * across[k] + std::cos(tilt) * up;
    }
    struct Case {
        const char* shape;
        dGeomID geom;
        int longAxis;  // the local axis turned to farAxis
        dReal height;
    };
    const Case cases[] = {{"box", Keep(dCreateBox(nullptr, 4, 0.2, 0.2)), 0, 0.25},
                          {"capsule", Keep(dCreateCapsule(nullptr, 0.5, 4)), 2, 0.6}};
    for (const Case& c : cases) {
        // Columns: the long axis, then in turn upAxis and the diagonal (a right-handed frame).
        const dReal* columns[3];
        columns[c.longAxis] = farAxis;
        columns[(c.longAxis + 1) % 3] = upAxis;
        columns[(c.longAxis + 2) % 3] = along;
        dMatrix3 rotation = {};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                rotation[row * 4 + column] = columns[column][row];
        phys::GeomSetRotation(c.geom, rotation);
        const dReal centre[3] = {4 - 1.6 * M_SQRT1_2, c.height, 4 + 1.6 * M_SQRT1_2};
        phys::GeomSetPosition(c.geom, centre[0], centre[1], centre[2]);
        // The box's two lowest vertices; the lowest point of the capsule's far cap.
        std::vector<std::array<dReal, 3>> expected;
        for (const dReal side : c.longAxis == 0 ? std::vector<dReal> {-0.1, 0.1} : std::vector<dReal> {0}) {
            std::array<dReal, 3> point;
            for (int k = 0; k < 3; ++k)
                point[k] = centre[k] + 2 * farAxis[k] + side * along[k] - (c.longAxis == 0 ? 0.1 * upAxis[k] : 0);
            if (c.longAxis != 0)
                point[1] -= 0.5;
            expected.push_back(point);
        }
        const std::vector<dContactGeom> contacts = Contacts(ground, c.geom);
        for (const std::array<dReal, 3>& point : expected) {
            ASSERT_LT(point[1], 0) << c.shape;
            ASSERT_LT(point[2] + 0.5, point[0]) << c.shape;  // about 0.4 inside the first triangle
            int found = 0;
            for (const dContactGeom& contact : contacts)
                if (dCalcPointsDistance3(contact.pos, point.data()) < kTerrainTolerance) {
                    ++found;
                    ExpectVectorNear(contact.normal, 0, -1, 0, kTerrainTolerance);
                    EXPECT_NEAR(contact.depth, -point[1], kTerrainTolerance);
                }
            EXPECT_EQ(found, 1) << c.shape;
        }
    }
}

// A level capsule lies across the diagonal of cell (0, 0), each end 0.2 deep over its own
// triangle: each triangle's plane gives the contact under the end above it.
TEST_F(Terrain, CapsuleAcrossTheDiagonalGetsAContactUnderEachEnd)
{
    const dGeomID ground = Ground(Flat());
    const dGeomID capsule = Keep(dCreateCapsule(nullptr, 0.5, 4));
    dMatrix3 across;  // local z to (1, 0, -1) / sqrt 2, from the second triangle to the first
    dRFromAxisAndAngle(across, 0, 1, 0, 3 * M_PI / 4);
    phys::GeomSetRotation(capsule, across);
    phys::GeomSetPosition(capsule, 4, 0.3, 4);
    const std::vector<dContactGeom> contacts = Contacts(ground, capsule);
    for (const dReal end : {2 * M_SQRT2, -2 * M_SQRT2}) {
        const dReal under[3] = {4 + end / 2, -0.2, 4 - end / 2};
        int found = 0;
        for (const dContactGeom& contact : contacts)
            if (dCalcPointsDistance3(contact.pos, under) < kTerrainTolerance) {
                ++found;
                ExpectVectorNear(contact.normal, 0, -1, 0, kTerrainTolerance);
                EXPECT_NEAR(contact.depth, 0.2, kTerrainTolerance);
            }
        EXPECT_EQ(found, 1) << "end " << end;
    }
}

TEST_F(Terrain, ConeGetsTriangleAndEdgeContactsCylinderTriangleContactsOnly)
{
    const dGeomID ground = Ground(Flat());
    // Both stand across the diagonal of cell (1, 1), 0.1 and 0.2 deep.
    const dGeomID cone = Keep(phys::ConeCreate(nullptr, 1, 2));
    Upright(cone);
    phys::GeomSetPosition(cone, 12, -0.1, 12);
    const std::vector<dContactGeom> coneContacts = Contacts(ground, cone);
    int onEdge = 0;
    int onTriangle = 0;
    for (const dContactGeom& contact : coneContacts) {
        if (std::fabs(contact.pos[1]) < kTerrainTolerance)
            ++onEdge;
        else if (std::fabs(contact.depth - 0.1) < kTerrainTolerance)
            ++onTriangle;
        EXPECT_EQ(contact.g2, cone);
    }
    EXPECT_EQ(onEdge, 1);
    EXPECT_GE(onTriangle, 1);
    EXPECT_EQ(onEdge + onTriangle, static_cast<int>(coneContacts.size()));

    const dGeomID cylinder = Keep(dCreateCylinder(nullptr, 1, 2));
    Upright(cylinder);
    phys::GeomSetPosition(cylinder, 12, 0.8, 12);
    const std::vector<dContactGeom> cylinderContacts = Contacts(ground, cylinder);
    ASSERT_FALSE(cylinderContacts.empty());
    for (const dContactGeom& contact : cylinderContacts) {
        EXPECT_NEAR(contact.pos[1], -0.2, kTerrainTolerance);
        EXPECT_NEAR(contact.depth, 0.2, kTerrainTolerance);
    }
}

TEST_F(Terrain, ZTerrainHoldsItsHeightsAlongZ)
{
    const std::vector<float> heights = Flat();
    const dGeomID ground = Keep(phys::TerrainZCreate(nullptr, heights.data(), 32, 4, true, false));
    const std::vector<dContactGeom> contacts = Contacts(ground, Sphere(1, 10, 10, 0.8));
    ASSERT_EQ(contacts.size(), 1u);
    ExpectVectorNear(contacts[0].pos, 10, 10, -0.2, kTerrainTolerance);
    ExpectVectorNear(contacts[0].normal, 0, 0, -1, kTerrainTolerance);
    EXPECT_NEAR(contacts[0].depth, 0.2, kTerrainTolerance);
}

TEST_F(Terrain, PlaceableTerrainCarriesItsCellsIntoTheWorld)
{
    std::vector<float> heights = Flat();
    heights[2 + 1 * 4] = 1;
    heights[1 + 2 * 4] = 1;
    const dGeomID still = Ground(heights);
    const dGeomID placed = Keep(phys::TerrainYCreate(nullptr, heights.data(), 32, 4, true, true));
    dMatrix3 rotation;
    dRFromAxisAndAngle(rotation, 0, 0, 1, M_PI / 2);
    phys::GeomSetRotation(placed, rotation);
    phys::GeomSetPosition(placed, 100, 0, 0);
    // The same sphere in the terrain's frame: local (x, y, z) is world (100 - y, x, z).
    const std::vector<dContactGeom> expected = Contacts(still, Sphere(1, 12, 0.5, 12));
    const std::vector<dContactGeom> actual = Contacts(placed, Sphere(1, 99.5, 12, 12));
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        ExpectVectorNear(actual[i].pos, 100 - expected[i].pos[1], expected[i].pos[0], expected[i].pos[2], kTerrainTolerance);
        ExpectVectorNear(actual[i].normal, -expected[i].normal[1], expected[i].normal[0], expected[i].normal[2], kTerrainTolerance);
        EXPECT_NEAR(actual[i].depth, expected[i].depth, kTerrainTolerance);
    }
    dReal box[6];
    dGeomGetAABB(placed, box);
    const dReal placedBox[6] = {99, 100, 0, 32, 0, 32};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(box[i], placedBox[i], kTerrainTolerance) << i;
}

}  // namespace
