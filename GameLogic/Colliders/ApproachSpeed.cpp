#include "GameLogic/Colliders/ApproachSpeed.h"

#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/OdeVector.h"

#include <algorithm>
#include <cmath>

namespace ai {
namespace {

constexpr float kUnitEpsilon = 1.1920929e-7f;

CVector PointVelocity(dGeomID geom, const dReal* point)
{
    const dBodyID body = geom ? dGeomGetBody(geom) : nullptr;
    if (!body)
        return {0.0f, 0.0f, 0.0f};
    dVector3 velocity;
    dBodyGetPointVel(body, point[0], point[1], point[2], velocity);
    return ToVector(velocity);
}

}  // namespace

// Exchanging the roles when only the second geom has a body reverses both the normal and the
// difference of the velocities, so the one formula serves every case.
float GetApproachSpeed(const dContact& contact)
{
    const dContactGeom& geom = contact.geom;
    const CVector normal = ToVector(geom.normal);
    const CVector unit = normal * (1.0f / std::sqrt(normal.Dot(normal) + kUnitEpsilon));
    const CVector relative = PointVelocity(geom.g2, geom.pos) - PointVelocity(geom.g1, geom.pos);
    return std::max(unit.Dot(relative), 0.0f);
}

}  // namespace ai
