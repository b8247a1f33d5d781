// Collision queries of the physics layer. Collide gives the contacts of two geoms through the
// class-pair table (GeomClasses.h); SpaceCollide and SpaceCollide2 call the near callback for
// every pair of enabled geoms whose boxes overlap. The live world runs one SpaceCollide over
// the main space per physics tick and calls Collide from its near callback.
//
// While a pass runs, the spaces it walks must keep their lists: geom enabling and disabling and
// space additions and removals asked for by a callback change the enabled flag at once (a
// geom disabled in a callback gets no further pairs) and move the lists when the outermost
// pass ends.
#pragma once
#include <ode/collision.h>

namespace phys {

// Contacts of o1 and o2 in the caller's order; the low 16 bits of flags are the largest number
// of contacts (0 is taken as 1). A geom with itself, or two geoms on one body, give none.
int Collide(dGeomID o1, dGeomID o2, int flags, dContactGeom* contacts, int stride);
void SpaceCollide(dSpaceID space, void* data, dNearCallback* callback);
void SpaceCollide2(dGeomID o1, dGeomID o2, void* data, dNearCallback* callback);
// True while a pass (or a Collide) runs, in its callbacks among others.
bool InCollisionPass();

}  // namespace phys
