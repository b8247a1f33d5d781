/*
 * Draws an object's intersection shape and mass through the primitives it is given; a missing or
 * disabled shape, or a missing body, draws nothing.
 */
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"

#include <ode/objects.h>

namespace ai {

namespace {

constexpr float kLeastDrawnMass = 0.001f;

}  // namespace

void PhysicObj::DrawDebugIntersectionShape(IDebugPrimitives& draw) const
{
    const IntersectionShape* shape = GetIntersectionShape();
    if (shape && shape->IsEnabled())
        shape->DrawDebug(draw);
}

void PhysicObj::DrawDebugMass(IDebugPrimitives& draw) const
{
    const dBodyID body = GetBody();
    if (!body)
        return;
    dMass mass;
    dBodyGetMass(body, &mass);
    // Negating the greater-than test also turns away a NaN mass, which a plain less-or-equal would
    // let through.
    if (!(mass.mass > kLeastDrawnMass))
        return;
    CVector centre;
    GetMassCenter(centre);
    ::DrawDebugMass(draw, mass, centre, GetRotation());
}

}  // namespace ai
