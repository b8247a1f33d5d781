/*
 * Wraps an ODE ray geom, made outside any space and then added to the given one. ODE sets the
 * start and direction of a ray together, so each of the two setters first reads back the half it
 * must keep; the length is set separately.
 */
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"

#include <cmath>
#include <ode/collision.h>

namespace ai {

RayGeom* RayGeom::Create(dSpaceID space, phys::GeomCallback callback, float length)
{
    const dGeomID geom = dCreateRay(nullptr, length);
    if (!geom)
        return nullptr;
    if (space)
        phys::SpaceAdd(space, geom);
    return new RayGeom(geom, callback);
}

float RayGeom::GetLength() const
{
    return float(dGeomRayGetLength(GetGeom()));
}

void RayGeom::SetLength(float length)
{
    dGeomRaySetLength(GetGeom(), length);
}

CVector RayGeom::GetStart() const
{
    dVector3 start, direction;
    dGeomRayGet(GetGeom(), start, direction);
    return {float(start[0]), float(start[1]), float(start[2])};
}

void RayGeom::SetStart(const CVector& start)
{
    const CVector direction = GetDirection();
    dGeomRaySet(GetGeom(), start.x, start.y, start.z, direction.x, direction.y, direction.z);
}

CVector RayGeom::GetDirection() const
{
    dVector3 start, direction;
    dGeomRayGet(GetGeom(), start, direction);
    return {float(direction[0]), float(direction[1]), float(direction[2])};
}

void RayGeom::SetDirection(const CVector& direction)
{
    const float lengthSq = direction.LengthSq();
    // The negated comparison also rejects NaN. The finite test covers overflow too: a component of
    // 1e20 squares to 1e40, beyond the float range, and the old direction stays.
    if (!(lengthSq > 0.0f) || !std::isfinite(lengthSq))
        return;
    const CVector start = GetStart();
    dGeomRaySet(GetGeom(), start.x, start.y, start.z, direction.x, direction.y, direction.z);
}

}  // namespace ai
