// Gun: what lies along the line of fire, and whether a point can be hit and for how much.
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/Wheel.h"
#include "GameLogic/RayFilter.h"
#include "Physics/Geom.h"

#include <ode/contact.h>

#include <utility>

namespace ai {

namespace {

// Two points closer than this count as the same distance from the start.
constexpr float kNearTarget = 0.01f;

// The object a traced hit stands for: the owner of the body hit, a wheel's vehicle.
const Obj* HitObject(const dContact& hit)
{
    const auto* object = hit.geom.g2 ? static_cast<const Object*>(phys::GeomGetData(hit.geom.g2)) : nullptr;
    if (!object || !object->IsKindOf(PhysicBody::StaticClass()))
        return nullptr;
    const Obj* owner = static_cast<const PhysicBody*>(object)->GetOwner();
    if (owner && owner->IsKindOf(Wheel::StaticClass()))
        return owner->GetParent();
    return owner;
}

}  // namespace

bool Gun::IsTargetInLineOfFire(ObjId targetId) const
{
    if (targetId == INVALID_ID || !gDynamicScene)
        return false;
    RayGeom& ray = GetLineOfFireRay(LineOfFireRay::Target);
    ray.SetStart(GetBarrelPosition());
    ray.SetDirection(GetFireDirection().Normalized());
    ray.SetLength(m_firingRange);
    dContact hit;
    if (!gDynamicScene->TraceRay(&ray, &hit, false, false, false, false, nullptr, false, false))
        return false;
    const Obj* object = HitObject(hit);
    return object && object->GetId() == targetId;
}

bool Gun::IsLineOfFireClear(const CVector& start, const CVector& delta, const CVector& point,
                            const ObjIds& excluded) const
{
    const float length = delta.Length();
    // A point at the start has nothing before it.
    if (!(length > 0.0f) || !gDynamicScene)
        return true;
    RayGeom& ray = GetLineOfFireRay(LineOfFireRay::Clear);
    ray.SetStart(start);
    ray.SetDirection(delta);
    ray.SetLength(length);
    ObjectExclusionFilter filter(excluded);
    dContact hit;
    if (!gDynamicScene->TraceRay(&ray, &hit, false, false, false, false, &filter, false, false))
        return true;
    const CVector obstacle(float(hit.geom.pos[0]), float(hit.geom.pos[1]), float(hit.geom.pos[2]));
    return (start - obstacle).LengthSq() + kNearTarget > (start - point).LengthSq();
}

bool Gun::CanHitPointFrom(const CVector& start, const CVector& point, ObjIds excluded) const
{
    for (const Obj* obj = this; obj; obj = obj->GetParent())
        excluded.push_back(obj->GetId());
    if ((point - start).Length() > m_firingRange)
        return false;
    return IsLineOfFireClear(start, point - start, point, excluded);
}

bool Gun::CanHitPoint(const CVector& point, ObjIds excluded) const
{
    return CanHitPointFrom(GetFirePoint(), point, std::move(excluded));
}

float Gun::GetDamageIfCanHit(const CVector& point, ObjIds excluded) const
{
    return CanHitPoint(point, std::move(excluded)) ? GetDamage() : 0.0f;
}

float Gun::GetDamageIfCanHitFrom(const CVector& start, const CVector& point, ObjIds excluded) const
{
    return CanHitPointFrom(start, point, std::move(excluded)) ? GetDamage() : 0.0f;
}

}  // namespace ai
