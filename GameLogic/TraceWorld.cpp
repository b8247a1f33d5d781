/*
 * Answers the engine's questions about bodies and lines of sight by looking up object ids in
 * theObjects and by casting one reusable ray through gDynamicScene. CreateRay has to come before
 * IsSegmentBlocked, which finds nothing blocked without a ray. Each query overwrites the ray's
 * start, direction and length, so no state carries over between segments.
 */
#include "GameLogic/TraceWorld.h"

#include "Core/math/CVector.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/RayFilter.h"

#include <ode/ode.h>

namespace ai {

TraceWorld::TraceWorld() = default;
// Defined here, where RayGeom is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
TraceWorld::~TraceWorld() = default;

int TraceWorld::GetRelationToPlayer(int32_t bodyWord)
{
    const LiveWorldServices& services = GetLiveWorldServices();
    const Obj* vehicle = services.playerVehicle ? services.playerVehicle() : nullptr;
    const Obj* body = theObjects ? theObjects->GetEntityByObjId(bodyWord) : nullptr;
    // 0 also stands for "no relation known", when the player has no vehicle or the id names no
    // object.
    if (!vehicle || !body)
        return 0;
    return GetRelationBetween(vehicle->GetBelong(), body->GetBelong());
}

int32_t TraceWorld::GetBodyOwner(int32_t bodyWord)
{
    Obj* body = theObjects ? theObjects->GetEntityByObjId(bodyWord) : nullptr;
    const Obj* owner = body ? GetPartOwner(body) : nullptr;
    return owner ? owner->GetId() : INVALID_ID;
}

void TraceWorld::CreateRay()
{
    // A second call keeps the existing ray. The zero vectors and length are placeholders until a
    // query sets them.
    if (!m_ray)
        m_ray.reset(DynamicScene::CreateRay(nullptr, CVector(0.0f, 0.0f, 0.0f), CVector(0.0f, 0.0f, 0.0f), 0.0f,
                                            nullptr));
}

void TraceWorld::DestroyRay()
{
    m_ray.reset();
}

bool TraceWorld::IsSegmentBlocked(const CVector& start, const CVector& end, int32_t excludedId)
{
    if (!m_ray || !gDynamicScene)
        return false;
    const CVector delta = end - start;
    m_ray->SetStart(start);
    m_ray->SetDirection(delta);
    m_ray->SetLength(delta.Length());
    ObjectExclusionFilter filter(excludedId == INVALID_ID ? tkx::Vector<ObjId>() : tkx::Vector<ObjId> {excludedId});
    // Without an excluded id the trace gets no filter at all. The filter is a local that must live
    // until TraceRay returns.
    RayFilter* exclusion = excludedId == INVALID_ID ? nullptr : &filter;
    dContact hit;
    return gDynamicScene->TraceRay(m_ray.get(), &hit, false, false, false, true, exclusion, false, false);
}

}  // namespace ai
