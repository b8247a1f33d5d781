/*
 * Collides ordered pairs of ten geom kinds through phys::Collide and checks that contacts appear
 * just where a table of pairs expects them. The fixture builds geoms that overlap around one
 * point, so an empty result means that the pair has no collider and not that the geoms missed each
 * other. Pairs are also tried with one geom inside a transform. Further tests cover the order of
 * the arguments, spaces, shared bodies, class numbers and a restart of the library.
 */
#include "CollisionTestSupport.h"
#include "Physics/Cone.h"
#include "Physics/Geom.h"
#include "Physics/GeomClasses.h"
#include "Physics/Terrain.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

// Transforms are deprecated in the library but are one of the engine's geom classes.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// The order matters. It indexes KIND_NAMES and the arrays of class numbers, Make positions the
// kinds up to CYLINDER by comparison, and KIND_COUNT has to stay last.
enum Kind { SPHERE, BOX, CAPSULE, CYLINDER, PLANE, RAY, TRIMESH, TERRAIN_Y, TERRAIN_Z, CONE, KIND_COUNT };
const char* const KIND_NAMES[KIND_COUNT] = {"sphere", "box", "capsule", "cylinder", "plane", "ray",
                                            "trimesh", "terrain-y", "terrain-z", "cone"};

// Pairs with a collider; every other pair gives no contact.
const std::set<std::pair<Kind, Kind>> COLLIDING = {
    {SPHERE, SPHERE}, {SPHERE, BOX}, {SPHERE, PLANE}, {BOX, BOX}, {BOX, PLANE},
    {CAPSULE, SPHERE}, {CAPSULE, BOX}, {CAPSULE, CAPSULE}, {CAPSULE, PLANE},
    {CYLINDER, SPHERE}, {CYLINDER, BOX}, {CYLINDER, PLANE}, {CYLINDER, TRIMESH},
    {RAY, SPHERE}, {RAY, BOX}, {RAY, CAPSULE}, {RAY, PLANE},
    {TRIMESH, SPHERE}, {TRIMESH, BOX}, {TRIMESH, CAPSULE}, {TRIMESH, RAY},
    {TERRAIN_Y, SPHERE}, {TERRAIN_Y, BOX}, {TERRAIN_Y, CAPSULE}, {TERRAIN_Y, CYLINDER}, {TERRAIN_Y, RAY}, {TERRAIN_Y, CONE},
    {TERRAIN_Z, SPHERE}, {TERRAIN_Z, BOX}, {TERRAIN_Z, CAPSULE}, {TERRAIN_Z, RAY}, {TERRAIN_Z, CONE},
    {CONE, SPHERE}, {CONE, BOX}, {CONE, PLANE}, {CAPSULE, CONE}, {RAY, CONE}, {TRIMESH, CONE},
};

// The table lists a pair in one order only, so both are looked up: {BOX, CAPSULE} is not in it,
// but {CAPSULE, BOX} is.
bool Collides(Kind a, Kind b) { return COLLIDING.count({a, b}) || COLLIDING.count({b, a}); }
// Kinds that the tests may put inside a transform. The library accepts only placeable geoms there,
// and a plane has no position.
bool Wrappable(Kind kind) { return kind != PLANE && kind != TERRAIN_Y && kind != TERRAIN_Z; }

// Every kind touches every other around (4, 4, 4): the terrains are flat at y = 4 and z = 4,
// the plane is y = 4, the mesh a square at y = 3.6, the ray runs through the point.
class CollisionDispatch : public physicstest::CollisionTest {
protected:
    // The base class has started the library by the time this body runs, as creating mesh data
    // requires.
    CollisionDispatch()
    {
        const dReal vertices[] = {2, 3.6, 2, 6, 3.6, 2, 6, 3.6, 6, 2, 3.6, 6};
        std::copy(std::begin(vertices), std::end(vertices), m_vertices);
        // Both triangles are wound to face +y. For 0, 3, 2 the edges (0, 0, 4) and (4, 0, 4) have
        // the cross product (0, 16, 0).
        const dTriIndex indices[] = {0, 3, 2, 0, 2, 1};
        std::copy(std::begin(indices), std::end(indices), m_indices);
        m_mesh = dGeomTriMeshDataCreate();
        // The Double form reads 8-byte values, so dReal must be double. The strides are in bytes:
        // three values per vertex without padding, and three indices per triangle.
        dGeomTriMeshDataBuildDouble(m_mesh, m_vertices, 3 * sizeof(dReal), 4, m_indices, 6, 3 * sizeof(dTriIndex));
    }
    ~CollisionDispatch() override
    {
        for (dGeomID geom : m_geoms)
            phys::GeomDestroy(geom);
        // Comes after the geoms, because a mesh geom refers to this data for as long as it lives.
        dGeomTriMeshDataDestroy(m_mesh);
    }

    dGeomID Make(Kind kind, bool second)
    {
        // Keeps two geoms of one kind from sharing a centre, where the direction of the contact
        // normal would be arbitrary. Plane, ray, mesh and terrains ignore it.
        const dReal shift = second ? 0.6 : 0;
        dGeomID geom = nullptr;
        const float flat[16] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
        switch (kind) {
        case SPHERE: geom = dCreateSphere(nullptr, 1); break;
        case BOX: geom = dCreateBox(nullptr, 1, 1, 1); break;
        case CAPSULE: geom = dCreateCapsule(nullptr, 0.5, 1); break;
        case CYLINDER: geom = dCreateCylinder(nullptr, 1, 2); break;
        case PLANE: geom = dCreatePlane(nullptr, 0, 1, 0, 4); break;
        case RAY:
            geom = dCreateRay(nullptr, 20);
            // The ray gets to y = z = 4 after about 7.07 of its 20 units. Its x of 4.3 lies
            // between 4 and 4.6, the two centres that the placed geoms can have.
            dGeomRaySet(geom, 4.3, 9, 9, 0, -1, -1);
            break;
        case TRIMESH: geom = dCreateTriMesh(nullptr, m_mesh, nullptr, nullptr, nullptr); break;
        case TERRAIN_Y: geom = phys::TerrainYCreate(nullptr, flat, 32, 4, true, false); break;
        case TERRAIN_Z: geom = phys::TerrainZCreate(nullptr, flat, 32, 4, true, false); break;
        case CONE:
            geom = phys::ConeCreate(nullptr, 1, 2);
            // A cone's origin is the centre of its base and its apex points along z. With length
            // 2, z = 3 makes it span 3 to 5, around the common point.
            phys::GeomSetPosition(geom, 4 + shift, 3.8, 3);
            break;
        default: break;
        }
        // Relies on the order of Kind: sphere, box, capsule and cylinder are placed here. Ray and
        // cone have already been placed, and the rest take their place from their own data.
        if (kind <= CYLINDER)
            phys::GeomSetPosition(geom, 4 + shift, 4, 4);
        m_geoms.push_back(geom);
        return geom;
    }

    // The geom inside a transform at the origin: the transform stands for it.
    dGeomID Wrap(dGeomID inner)
    {
        m_geoms.pop_back();
        const dGeomID transform = dCreateGeomTransform(nullptr);
        dGeomTransformSetCleanup(transform, 1);
        phys::GeomTransformSetGeom(transform, inner);
        m_geoms.push_back(transform);
        return transform;
    }

    void DestroyAll()
    {
        for (dGeomID geom : m_geoms)
            phys::GeomDestroy(geom);
        // Keeps the destructor from destroying the same handles again when a test has already
        // cleared up.
        m_geoms.clear();
    }

private:
    // The library keeps pointers to these two arrays and copies neither, so they have to live as
    // long as m_mesh.
    dReal m_vertices[12];
    dTriIndex m_indices[6];
    dTriMeshDataID m_mesh;
    std::vector<dGeomID> m_geoms;
};

TEST_F(CollisionDispatch, EachPairCollidesExactlyWhenTheTableHasACollider)
{
    // Goes through all 100 ordered pairs, so a collider is tried from both sides even though the
    // table lists it once.
    for (int a = 0; a < KIND_COUNT; ++a)
        for (int b = 0; b < KIND_COUNT; ++b) {
            const Kind first = static_cast<Kind>(a);
            const Kind second = static_cast<Kind>(b);
            const std::string pair = std::string(KIND_NAMES[a]) + " with " + KIND_NAMES[b];
            for (int wrapped = 0; wrapped < 2; ++wrapped) {
                dGeomID g1 = Make(first, false);
                dGeomID g2 = Make(second, true);
                // At most one geom is wrapped: the first if it can be, else the second. PLANE with
                // SPHERE wraps the sphere, while PLANE with TERRAIN_Y has nothing to wrap and is
                // skipped.
                if (wrapped && Wrappable(first))
                    g1 = Wrap(g1);
                else if (wrapped && Wrappable(second))
                    g2 = Wrap(g2);
                else if (wrapped) {
                    DestroyAll();
                    continue;
                }
                const std::vector<dContactGeom> contacts = Contacts(g1, g2);
                EXPECT_EQ(!contacts.empty(), Collides(first, second)) << pair << (wrapped ? " (transform)" : "");
                for (const dContactGeom& contact : contacts) {
                    // A contact of a transform can name the inner geom, which is the library's
                    // default, so the handles are compared for bare pairs only.
                    if (!wrapped) {
                        EXPECT_EQ(contact.g1, g1) << pair;
                        EXPECT_EQ(contact.g2, g2) << pair;
                    }
                    EXPECT_NEAR(dCalcVectorLength3(contact.normal), 1, 1e-6) << pair;
                }
                DestroyAll();
            }
        }
}

TEST_F(CollisionDispatch, TerrainFirstOrSecondGivesTheSameContactsTurned)
{
    const dGeomID terrain = Make(TERRAIN_Y, false);
    const dGeomID sphere = Make(SPHERE, false);
    const std::vector<dContactGeom> forward = Contacts(sphere, terrain);
    const std::vector<dContactGeom> backward = Contacts(terrain, sphere);
    ASSERT_FALSE(forward.empty());
    ASSERT_EQ(forward.size(), backward.size());
    for (size_t i = 0; i < forward.size(); ++i) {
        EXPECT_EQ(forward[i].g1, sphere);
        EXPECT_EQ(forward[i].g2, terrain);
        EXPECT_EQ(backward[i].g1, terrain);
        EXPECT_EQ(backward[i].g2, sphere);
        // Compared without a tolerance, which holds when both orders share one computation and
        // only its result is turned. A zero in the normal passes too, since -0.0 equals 0.0.
        EXPECT_EQ(forward[i].depth, backward[i].depth);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(forward[i].pos[k], backward[i].pos[k]);
            EXPECT_EQ(forward[i].normal[k], -backward[i].normal[k]);
        }
    }
}

TEST_F(CollisionDispatch, SpaceAgainstTerrainCollidesEachMember)
{
    const dGeomID terrain = Make(TERRAIN_Y, false);
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    const dGeomID near = dCreateSphere(space, 1);
    const dGeomID far = dCreateSphere(space, 1);
    // With radius 1 both spheres reach down to y = 3.5, half a unit below the flat ground at 4, at
    // two places far apart on the terrain.
    phys::GeomSetPosition(near, 4, 4.5, 4);
    phys::GeomSetPosition(far, 20, 4.5, 28);
    std::set<dGeomID> touched;
    // A space is itself a geom in the library, hence the cast. The contacts must name its members
    // and not the space.
    for (const dContactGeom& contact : Contacts(reinterpret_cast<dGeomID>(space), terrain))
        touched.insert(contact.g1);
    EXPECT_EQ(touched, (std::set<dGeomID> {near, far}));
    phys::SpaceDestroy(space);
}

TEST_F(CollisionDispatch, SameGeomOrSameBodyGivesNoContact)
{
    const dWorldID world = dWorldCreate();
    const dBodyID body = dBodyCreate(world);
    const dGeomID first = Make(SPHERE, false);
    const dGeomID second = Make(BOX, false);
    EXPECT_TRUE(Contacts(first, first).empty());
    // The control: this pair does touch, so the empty result further down can only come from the
    // shared body.
    ASSERT_FALSE(Contacts(first, second).empty());
    dGeomSetBody(first, body);
    dGeomSetBody(second, body);
    EXPECT_TRUE(Contacts(first, second).empty());
    // Done here and not left to the destructor, because the geoms are still attached to a body
    // that goes away with the world.
    DestroyAll();
    dWorldDestroy(world);
}

TEST_F(CollisionDispatch, MaximumOfZeroContactsIsOne)
{
    const dGeomID plane = Make(PLANE, false);
    const dGeomID box = Make(BOX, false);
    dContactGeom contacts[4];
    // Four corners of the box lie below the plane, so the single contact comes from the limit and
    // not from the shapes.
    EXPECT_EQ(phys::Collide(box, plane, 0, contacts, sizeof(dContactGeom)), 1);
}

TEST_F(CollisionDispatch, ClassNumbersAreTheEngines)
{
    const int expected[KIND_COUNT] = {phys::SPHERE_CLASS, phys::BOX_CLASS, phys::CAPSULE_CLASS, phys::CYLINDER_CLASS,
                                      phys::PLANE_CLASS, phys::RAY_CLASS, phys::TRIMESH_CLASS, phys::TERRAIN_Y_CLASS,
                                      phys::TERRAIN_Z_CLASS, phys::CONE_CLASS};
    // Written as literals so that a changed constant is noticed. The gap at 6 is the transform
    // class, which is not a Kind and is checked below.
    const int numbers[KIND_COUNT] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10};
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        EXPECT_EQ(expected[kind], numbers[kind]);
        EXPECT_EQ(phys::GeomClass(Make(static_cast<Kind>(kind), false)), numbers[kind]) << KIND_NAMES[kind];
    }
    EXPECT_EQ(phys::GeomClass(Wrap(Make(SPHERE, false))), 6);
    const dSpaceID simple = dSimpleSpaceCreate(nullptr);
    const dSpaceID hash = dHashSpaceCreate(nullptr);
    EXPECT_EQ(phys::GeomClass(reinterpret_cast<dGeomID>(simple)), 11);
    EXPECT_EQ(phys::GeomClass(reinterpret_cast<dGeomID>(hash)), 12);
    // The space classes run from 11 to 14, and the numbers just outside, 10 and 15, must be
    // refused.
    EXPECT_TRUE(phys::IsSpaceClass(11) && phys::IsSpaceClass(14));
    EXPECT_FALSE(phys::IsSpaceClass(10) || phys::IsSpaceClass(15));
    phys::SpaceDestroy(simple);
    phys::SpaceDestroy(hash);
}

TEST_F(CollisionDispatch, ClassesComeBackAfterTheLibraryRestarts)
{
    phys::CloseLibrary();
    ASSERT_TRUE(phys::StartLibrary());
    // The cone is not built into the library, and closing the library forgets such classes. The
    // restart must register it again, under the same number and with its colliders.
    const dGeomID cone = Make(CONE, false);
    const dGeomID plane = Make(PLANE, false);
    EXPECT_EQ(phys::GeomClass(cone), phys::CONE_CLASS);
    EXPECT_FALSE(Contacts(cone, plane).empty());
}

}  // namespace
