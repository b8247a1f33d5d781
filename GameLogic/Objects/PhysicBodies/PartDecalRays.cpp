/*
 * Aims the shared hit ray at the mesh geom that the key stands for and copies the contact
 * positions and normals out. Unusable arguments, a NaN length among them, give 0 contacts.
 */
#include "GameLogic/Objects/PhysicBodies/PartDecalRays.h"

#include "GameLogic/Objects/PhysicBodies/CollisionMeshCache.h"
#include "Physics/Collide.h"

#include <algorithm>
#include <ode/collision.h>

namespace ai {
namespace {

constexpr int kMaxRayContacts = 3;

}  // namespace

int PartDecalRays::CastRay(const void* meshKey, const CVector& start, const CVector& direction, float length,
                           DecalRayContact* contacts, int maxContacts)
{
    if (!meshKey || !contacts || maxContacts <= 0 || !(length > 0.0f))
        return 0;
    // The ray is shared with other users, so both its length and its pose are set anew before each
    // cast.
    const dGeomID ray = SharedHitRay();
    dGeomRaySetLength(ray, length);
    dGeomRaySet(ray, start.x, start.y, start.z, direction.x, direction.y, direction.z);
    dContactGeom found[kMaxRayContacts];
    // The key is cast straight back to a geom and must still be a live one. A caller asking for 8
    // contacts gets at most 3, the room in the local array.
    const int count = phys::Collide(ray, static_cast<dGeomID>(const_cast<void*>(meshKey)),
                                    std::min(maxContacts, kMaxRayContacts), found, sizeof(dContactGeom));
    for (int i = 0; i < count; ++i) {
        contacts[i].position = CVector(float(found[i].pos[0]), float(found[i].pos[1]), float(found[i].pos[2]));
        contacts[i].normal = CVector(float(found[i].normal[0]), float(found[i].normal[1]), float(found[i].normal[2]));
    }
    return count;
}

}  // namespace ai
