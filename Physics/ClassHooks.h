// What the class table needs of the terrain and cone classes, and what their colliders share
// (internal to Physics/): the library's numbers of the layer's classes, the class functions
// given to the library, and geoms in no space that the colliders pose for their
// sub-collisions. The scratch geoms live from the library's start to its end; a collider uses
// one briefly and never while a caller up the stack holds it.
#pragma once
#include <ode/ode.h>

namespace phys {

struct ScratchGeoms {
    dGeomID plane = nullptr;     // triangle planes of terrain cells
    dGeomID edgeRay = nullptr;   // rays along terrain cell edges
    dGeomID marchRay = nullptr;  // segments of long rays over the y-terrain
    dGeomID sphere = nullptr;    // the stand-in of a cone
};

const ScratchGeoms& Scratch();
int TerrainYLibraryClass();
int TerrainZLibraryClass();
int ConeLibraryClass();

dColliderFn* TerrainYColliderFor(int libraryClass);
dColliderFn* TerrainZColliderFor(int libraryClass);
void TerrainBox(dGeomID terrain, dReal box[6]);
void TerrainRelease(dGeomID terrain);
int TerrainClassBytes();

dColliderFn* ConeColliderFor(int libraryClass);
void ConeBox(dGeomID cone, dReal box[6]);
int ConeClassBytes();

// The contact at index in an array of the given stride.
inline dContactGeom* ContactAt(dContactGeom* contacts, int index, int stride)
{
    return reinterpret_cast<dContactGeom*>(reinterpret_cast<char*>(contacts) + index * stride);
}

// Largest number of contacts asked for by collider flags; 0 means 1.
inline int MaxContacts(int flags) { return (flags & 0xffff) ? (flags & 0xffff) : 1; }

}  // namespace phys
