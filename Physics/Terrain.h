// Terrain geoms: a square grid of n x n heights over a side of length L, every cell cut into
// two triangles. The y-terrain holds heights along local y over local x and z (the level's
// ground: the landscape creates one for its height field with finite true, placeable false and
// L = 8 n); the z-terrain holds heights along local z over local x and y. A finite terrain
// collides only over its cells 0 to n-1; an infinite one repeats with period L. Both collide
// with spheres, boxes, capsules, rays and cones, the y-terrain also with cylinders; long rays
// over the y-terrain are tested in segments of 32 units of horizontal travel, stopping at the
// first segment that hits. Node lookups wrap around the grid; n should be a power of two (any
// other size is logged as an error at creation and still indexed right, more slowly).
#pragma once
#include <ode/common.h>

namespace phys {

// A terrain with a copy of the heights (node (i, j) is heights[i + j n]), added to the space.
dGeomID TerrainYCreate(dSpaceID space, const float* heights, float length, int nodes, bool finite, bool placeable);
dGeomID TerrainZCreate(dSpaceID space, const float* heights, float length, int nodes, bool finite, bool placeable);
// Height at (x, z) minus y (at (x, y) minus z): positive below the surface. The point is taken
// in the terrain's own frame.
float TerrainYPointDepth(dGeomID terrain, float x, float y, float z);
float TerrainZPointDepth(dGeomID terrain, float x, float y, float z);

}  // namespace phys
