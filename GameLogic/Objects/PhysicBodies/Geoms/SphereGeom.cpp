/*
 * Makes an ODE sphere geom, adds it to the given space if there is one, and applies the same lower
 * radius limit at creation and on later changes.
 */
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"

#include <algorithm>
#include <ode/collision.h>

namespace ai {

SphereGeom* SphereGeom::Create(dSpaceID space, phys::GeomCallback callback, float radius)
{
    const dGeomID geom = dCreateSphere(nullptr, std::max(radius, 0.1f));
    if (space)
        phys::SpaceAdd(space, geom);
    return new SphereGeom(geom, callback);
}

float SphereGeom::GetRadius() const
{
    return float(dGeomSphereGetRadius(GetGeom()));
}

void SphereGeom::SetRadius(float radius)
{
    dGeomSphereSetRadius(GetGeom(), std::max(radius, 0.1f));
}

}  // namespace ai
