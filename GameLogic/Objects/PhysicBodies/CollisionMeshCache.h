// Collision copies of the meshes of part models, for the hit search of vehicle parts
// (VehiclePartHits.cpp) and the decals cut from the struck mesh. One list per model file, one
// record per model mesh in mesh order: a triangle mesh of the mesh's vertices at the model
// origin and a box of its bounds that a ray tries first, both in no collision space; one ray
// serves every search. The lists
// are built on first use and shared by every prototype and part of the model; a model the
// animated-models server does not know gets the shared empty list. ReleaseCollisionMeshCache
// frees them, with their geoms, before the physics library closes. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"

#include <ode/contact.h>

class CStr;

namespace tkx {
class AnimatedModel;
}  // namespace tkx

namespace ai {

class BoxGeom;
class TriMeshGeom;

struct CollisionMeshRecord {
    // Its vertex copy (x, y, z floats, stride 12) and index copy (three ints a triangle).
    TriMeshGeom* modelMesh = nullptr;
    BoxGeom* boundsForMesh = nullptr;
    int32_t triangleCount = 0;
};

using CollisionMeshList = tkx::Vector<CollisionMeshRecord>;

// The shared empty list.
const CollisionMeshList& EmptyCollisionMeshList();
// Built on the first call for the name.
const CollisionMeshList& GetCollisionMeshList(const CStr& modelFile);
// The records of the model's meshes, built anew, and their geoms freed; the cache uses both.
CollisionMeshList BuildCollisionMeshList(const tkx::AnimatedModel& model);
void ReleaseCollisionMeshList(CollisionMeshList& list);
// Every list and its geoms freed, with the shared hit ray; the lists handed out before are gone.
void ReleaseCollisionMeshCache();
// The one ray of the parts' hit searches and decal rays, in no space; made on first use. Each
// user sets its length.
dGeomID SharedHitRay();

// Up to three contacts of the ray with the record: the box first; a ray that misses the box and
// starts outside it meets nothing, else the triangle mesh answers.
int CollideRayWithMesh(dGeomID ray, const CollisionMeshRecord& record, dContactGeom* contacts);

}  // namespace ai
