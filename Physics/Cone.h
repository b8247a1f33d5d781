// Cone geoms: a placeable geom whose base disc of radius r lies in the local x-y plane around
// the geom's position and whose apex is at local (0, 0, length). It collides with planes and
// rays by its own shape, with spheres, boxes, capsules and triangle meshes as a sphere of
// radius r at its position (the contacts name the cone), and with both terrains; cones do not
// collide with cones or cylinders.
#pragma once
#include <ode/common.h>

namespace phys {

// A cone in the space (null: in none).
dGeomID ConeCreate(dSpaceID space, float radius, float length);
// Sets both values and flags the geom moved.
void ConeSetParams(dGeomID cone, float radius, float length);
void ConeGetParams(dGeomID cone, float* radius, float* length);
// Depth of the world point inside the cone: positive inside, negative outside.
float ConePointDepth(dGeomID cone, float x, float y, float z);

}  // namespace phys
