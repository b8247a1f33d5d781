// Geoms and collision spaces of the physics layer. A disabled geom leaves its space's member
// list and waits in the layer's disabled list of that space (the space stays its parent), so
// collision passes and the space's bounding box see enabled geoms only; a disabled sub-space
// drops out with all of its members. A geom also knows the transform that wraps it (moving the
// inner geom flags the transform moved), can hide its body from contact joints, and carries a
// callback slot and a user-data slot for its owner. Physical game objects switch their spaces
// out of collision with GeomDisable; the contact dispatch takes joint bodies from
// GeomGetContactBody.
//
// Geoms and spaces are created with the library's own functions (dCreateSphere,
// dHashSpaceCreate, ...); what this file replaces (enabling, data, space membership, transform
// inner geom, pose setting, destruction) is called only through here. List changes asked for
// while a collision pass runs (Collide.h) take effect as the enabled flag at once and as list
// moves when the pass ends.
#pragma once
#include <ode/common.h>

class Quaternion;

namespace phys {

// The owner's callback; the layer stores it and never calls it.
using GeomCallback = void (*)(dGeomID geom);

// Bit of the geom flag word while the body is hidden from contact joints.
constexpr unsigned GEOM_BODY_HIDDEN = 0x1000;

// Enabling an enabled geom or disabling a disabled one does nothing; otherwise the geom moves
// to the head of the other list of its space. The moved flags are left alone.
void GeomEnable(dGeomID geom);
void GeomDisable(dGeomID geom);
bool GeomIsEnabled(dGeomID geom);

void GeomSetData(dGeomID geom, void* data);
void* GeomGetData(dGeomID geom);
void GeomSetCallback(dGeomID geom, GeomCallback callback);
GeomCallback GeomGetCallback(dGeomID geom);

// The space that holds the geom in either list; null when it is in none.
dSpaceID GeomGetSpace(dGeomID geom);

// The body for contact joints: the geom's body, or null while the body is hidden. The geom
// stays attached to its body (dGeomGetBody answers it).
void GeomHideBody(dGeomID geom);
void GeomShowBody(dGeomID geom);
dGeomID GeomGetTransform(dGeomID geom);
dBodyID GeomGetContactBody(dGeomID geom);

// Holds geom as the transform's inner geom (the previous one is destroyed when the transform's
// cleanup flag is set) and records the transform as the geom's enclosing transform.
void GeomTransformSetGeom(dGeomID transform, dGeomID geom);

// Pose changes; each flags the geom moved and then its enclosing transforms.
void GeomSetPosition(dGeomID geom, dReal x, dReal y, dReal z);
void GeomSetRotation(dGeomID geom, const dMatrix3 rotation);
void GeomSetQuaternion(dGeomID geom, const dQuaternion quaternion);
// The engine's rotation (x, y, z, w) in the library's order (w, x, y, z), and back.
void ToLibraryQuaternion(const Quaternion& rotation, dQuaternion out);
Quaternion FromLibraryQuaternion(const dQuaternion rotation);
void GeomMoved(dGeomID geom);

// Destroys a geom, or a space (with its members of both lists when its cleanup flag is set;
// otherwise the members are left in no space). Refused during a collision pass.
void GeomDestroy(dGeomID geom);
void SpaceDestroy(dSpaceID space);

// Adds to the list that matches the geom's enabled flag; a geom already in a space is refused
// with an error line, as is removing a geom from a space that does not hold it. During a
// collision pass both wait for its end; a second add of a geom whose add still waits replaces
// the first.
void SpaceAdd(dSpaceID space, dGeomID geom);
void SpaceRemove(dSpaceID space, dGeomID geom);
// Members of both lists.
int SpaceGetGeomCount(dSpaceID space);

}  // namespace phys
