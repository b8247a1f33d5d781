#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"

#include <ode/collision.h>

// Transforms are deprecated in the library but are one of the engine's geom classes.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace ai {

GeomCollider* GeomCollider::Create(dSpaceID space, phys::GeomCallback callback)
{
    const dGeomID geom = dCreateGeomTransform(nullptr);
    dGeomTransformSetCleanup(geom, 0);
    // Contacts name the collider, whose data is the body, rather than the shape inside it.
    dGeomTransformSetInfo(geom, 1);
    if (space)
        phys::SpaceAdd(space, geom);
    return new GeomCollider(geom, callback);
}

GeomCollider::~GeomCollider()
{
    SetShape(nullptr);
}

void GeomCollider::SetShape(Geom* shape)
{
    delete m_shape;
    m_shape = nullptr;
    phys::GeomTransformSetGeom(GetGeom(), shape ? shape->GetGeom() : nullptr);
    m_shape = shape;
}

}  // namespace ai
