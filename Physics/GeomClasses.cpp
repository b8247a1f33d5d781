/*
 * Translates the library's geometry class numbers into the engine's and holds the scratch geoms
 * that colliders reuse. RegisterGeomClasses fills this shared state once the library has started
 * and ReleaseGeomClasses clears it before the library closes; GeomClass and the class number
 * accessors read it in between.
 */
#include "Physics/GeomClasses.h"

#include "Physics/ClassHooks.h"

#include <ode/ode.h>

#include <initializer_list>

namespace phys {
namespace {

ScratchGeoms g_scratch;
// Library numbers handed out at registration; -1 equals no library class, so comparisons fail
// until then.
int g_terrainY = -1;
int g_terrainZ = -1;
int g_cone = -1;

// Stock pairs the engine never collides.
constexpr int EXCLUDED_PAIRS[][2] = {
    {dTriMeshClass, dTriMeshClass}, {dTriMeshClass, dPlaneClass}, {dRayClass, dCylinderClass},
    {dCylinderClass, dCylinderClass}, {dCapsuleClass, dCylinderClass},
};

// Engine numbers of the library's stock classes, by library number.
constexpr int STOCK_CLASSES[] = {
    SPHERE_CLASS, BOX_CLASS, CAPSULE_CLASS, CYLINDER_CLASS, PLANE_CLASS, RAY_CLASS,
    NO_CLASS /* convex */, TRANSFORM_CLASS, TRIMESH_CLASS, NO_CLASS /* height field */,
    SIMPLE_SPACE_CLASS, HASH_SPACE_CLASS, SWEEP_AND_PRUNE_SPACE_CLASS, QUADTREE_SPACE_CLASS,
};
// Stops the build when the library's count of stock classes differs, since GeomClass indexes the
// table unchecked; the order of the entries is not checked.
static_assert(sizeof STOCK_CLASSES / sizeof STOCK_CLASSES[0] == dFirstUserClass);

int Register(dGetColliderFnFn* collider, dGetAABBFn* box, dGeomDtorFn* destructor, int bytes)
{
    dGeomClass geomClass = {bytes, collider, box, nullptr, destructor};
    return dCreateGeomClass(&geomClass);
}

}  // namespace

const ScratchGeoms& Scratch() { return g_scratch; }
int TerrainYLibraryClass() { return g_terrainY; }
int TerrainZLibraryClass() { return g_terrainZ; }
int ConeLibraryClass() { return g_cone; }

void RegisterGeomClasses()
{
    g_terrainY = Register(TerrainYColliderFor, TerrainBox, TerrainRelease, TerrainClassBytes());
    g_terrainZ = Register(TerrainZColliderFor, TerrainBox, TerrainRelease, TerrainClassBytes());
    g_cone = Register(ConeColliderFor, ConeBox, nullptr, ConeClassBytes());
    for (const auto& pair : EXCLUDED_PAIRS)
        dSetColliderOverride(pair[0], pair[1], nullptr);
    // Created in no space, so a walk over a space's members never meets them.
    g_scratch.plane = dCreatePlane(nullptr, 0, 1, 0, 0);
    g_scratch.edgeRay = dCreateRay(nullptr, 1);
    g_scratch.marchRay = dCreateRay(nullptr, 1);
    g_scratch.sphere = dCreateSphere(nullptr, 1);
}

void ReleaseGeomClasses()
{
    for (dGeomID* geom : {&g_scratch.plane, &g_scratch.edgeRay, &g_scratch.marchRay, &g_scratch.sphere}) {
        dGeomDestroy(*geom);
        *geom = nullptr;
    }
    g_terrainY = g_terrainZ = g_cone = -1;
}

// Stock numbers go through the table because the orders differ: the library puts quadtree after
// sweep-and-prune, the engine before it. User classes registered later follow the layer's three:
// library number dFirstUserClass + 3 gives 15, the next one 16.
int GeomClass(dGeomID geom)
{
    const int libraryClass = dGeomGetClass(geom);
    if (libraryClass < dFirstUserClass)
        return STOCK_CLASSES[libraryClass];
    if (libraryClass == g_terrainY)
        return TERRAIN_Y_CLASS;
    if (libraryClass == g_terrainZ)
        return TERRAIN_Z_CLASS;
    if (libraryClass == g_cone)
        return CONE_CLASS;
    // User classes registered after the layer's three.
    return FIRST_USER_CLASS + libraryClass - dFirstUserClass - 3;
}

bool IsSpaceClass(int engineClass) { return engineClass >= SIMPLE_SPACE_CLASS && engineClass <= SWEEP_AND_PRUNE_SPACE_CLASS; }

}  // namespace phys
