#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionSphere.h"

#include "GameLogic/DynamicScene.h"

#include <algorithm>
#include <ode/collision.h>

namespace ai {

IntersectionSphere* IntersectionSphere::Create(int kind, IntersectionShape* owner, float radius)
{
    const dGeomID geom = dCreateSphere(nullptr, std::max(radius, 0.1f));
    if (g_IntersectionSpace)
        phys::SpaceAdd(g_IntersectionSpace, geom);
    return new IntersectionSphere(geom, kind, owner);
}

IntersectionSphere::IntersectionSphere(dGeomID geom, int kind, IntersectionShape* owner)
    : SphereGeom(geom, nullptr), m_kind(kind), m_owner(owner)
{
    phys::GeomSetData(geom, this);
    dGeomSetCategoryBits(geom, kind != 0 ? 0 : 1);
    dGeomSetCollideBits(geom, kind != 0 ? 1 : 0);
}

}  // namespace ai
