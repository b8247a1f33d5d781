/*
 * Runs the library's collision calls between EnterCollisionPass and LeaveCollisionPass, so that
 * list changes requested in callbacks wait for the outermost pass to end. Space walks reach the
 * caller's callback through NearIfEnabled.
 */
#include "Physics/Collide.h"

#include "Physics/GeomRecord.h"

namespace phys {
namespace {

// Lives on the stack of the space call, which returns only after its last callback.
struct NearCall {
    void* data;
    dNearCallback* callback;
};

// A geom disabled by an earlier callback of the same pass is still in its list: skip it.
void NearIfEnabled(void* data, dGeomID o1, dGeomID o2)
{
    if (!dGeomIsEnabled(o1) || !dGeomIsEnabled(o2))
        return;
    const NearCall& call = *static_cast<NearCall*>(data);
    call.callback(call.data, o1, o2);
}

}  // namespace

int Collide(dGeomID o1, dGeomID o2, int flags, dContactGeom* contacts, int stride)
{
    // Raises only the count bits from 0 to 1; higher flags stay.
    if ((flags & 0xffff) == 0)
        flags |= 1;
    EnterCollisionPass();
    const int count = dCollide(o1, o2, flags, contacts, stride);
    LeaveCollisionPass();
    return count;
}

void SpaceCollide(dSpaceID space, void* data, dNearCallback* callback)
{
    NearCall call {data, callback};
    EnterCollisionPass();
    dSpaceCollide(space, &call, NearIfEnabled);
    LeaveCollisionPass();
}

void SpaceCollide2(dGeomID o1, dGeomID o2, void* data, dNearCallback* callback)
{
    NearCall call {data, callback};
    EnterCollisionPass();
    dSpaceCollide2(o1, o2, &call, NearIfEnabled);
    LeaveCollisionPass();
}

}  // namespace phys
