/*
 * Serves capsules and flat cylinders with one implementation that reaches the library through a
 * table of three functions. Each Create picks the table of its kind, and the shared constructor,
 * getters and setter call through it without knowing which kind they hold.
 */
#include "GameLogic/Objects/PhysicBodies/Geoms/CylinderGeoms.h"

#include <ode/collision.h>

namespace ai {
namespace {

dGeomID Placed(dGeomID geom, dSpaceID space)
{
    // The geom is created in no space and added here through the physics layer, before the Geom
    // base takes it over.
    if (space)
        phys::SpaceAdd(space, geom);
    return geom;
}

}  // namespace

CylindricGeom::CylindricGeom(const Calls& calls, dSpaceID space, phys::GeomCallback callback, float radius,
                             float length)
    : Geom(Placed(calls.create(nullptr, radius, length), space), callback), m_calls(calls)
{
}

float CylindricGeom::GetRadius() const
{
    dReal radius = 0.1, length = 0.1;
    m_calls.get(GetGeom(), &radius, &length);
    return float(radius);
}

float CylindricGeom::GetLength() const
{
    dReal radius = 0.1, length = 0.1;
    m_calls.get(GetGeom(), &radius, &length);
    return float(length);
}

void CylindricGeom::SetParams(float radius, float length)
{
    m_calls.set(GetGeom(), radius, length);
}

CCylinderGeom* CCylinderGeom::Create(dSpaceID space, phys::GeomCallback callback, float radius, float length)
{
    // The table must be static: the wrapper keeps a reference to it, which would dangle if the
    // table died with this call.
    static constexpr Calls kCapsule = {&dCreateCapsule, &dGeomCapsuleSetParams, &dGeomCapsuleGetParams};
    return new CCylinderGeom(kCapsule, space, callback, radius, length);
}

CylinderGeom* CylinderGeom::Create(dSpaceID space, phys::GeomCallback callback, float radius, float length)
{
    static constexpr Calls kCylinder = {&dCreateCylinder, &dGeomCylinderSetParams, &dGeomCylinderGetParams};
    return new CylinderGeom(kCylinder, space, callback, radius, length);
}

}  // namespace ai
