// The collision class table of the physics layer. The engine numbers geometry classes its own
// way (debug drawing, the game's geometry wrappers and the dumps switch on these numbers); the
// library's numbers differ and are never used outside Physics/. The terrain and cone classes
// are user classes of the library, registered each time the library starts, and the stock
// pairs the engine does not collide are switched off there (trimesh-trimesh, trimesh-plane,
// ray-cylinder, cylinder-cylinder, capsule-cylinder): Collide gives them no contact.
#pragma once
#include <ode/common.h>

namespace phys {

enum GeomClassNumber {
    SPHERE_CLASS = 0,
    BOX_CLASS = 1,
    CAPSULE_CLASS = 2,
    CYLINDER_CLASS = 3,
    PLANE_CLASS = 4,
    RAY_CLASS = 5,
    TRANSFORM_CLASS = 6,
    TRIMESH_CLASS = 7,
    TERRAIN_Y_CLASS = 8,
    TERRAIN_Z_CLASS = 9,
    CONE_CLASS = 10,
    SIMPLE_SPACE_CLASS = 11,
    HASH_SPACE_CLASS = 12,
    QUADTREE_SPACE_CLASS = 13,
    SWEEP_AND_PRUNE_SPACE_CLASS = 14,
    FIRST_USER_CLASS = 15,
    // The library's convex and height-field classes have no engine number.
    NO_CLASS = -1,
};

// The engine's class number of the geom.
int GeomClass(dGeomID geom);
// Spaces are the classes 11 to 14.
bool IsSpaceClass(int engineClass);

// Called by the library start and end (PhysicsLibrary.cpp).
void RegisterGeomClasses();
void ReleaseGeomClasses();

}  // namespace phys
