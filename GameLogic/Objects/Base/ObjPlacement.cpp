/*
 * Decides by the class record whether an object is physical, then reads the value from it or gives
 * a fixed default. A null object takes the default path as well, and a dead id or an absent
 * container counts as no physical object.
 */
#include "GameLogic/Objects/Base/ObjPlacement.h"

#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace ai {

namespace {

const PhysicObj* AsPhysicObj(const Obj* obj)
{
    return obj && obj->GetClass()->IsKindOf(PhysicObj::StaticClass()) ? static_cast<const PhysicObj*>(obj) : nullptr;
}

const PhysicObj* PhysicObjById(ObjId id)
{
    return theObjects ? AsPhysicObj(theObjects->GetEntityByObjId(id)) : nullptr;
}

}  // namespace

void GetObjPosition(CVector& out, const Obj* obj)
{
    const PhysicObj* physical = AsPhysicObj(obj);
    out = physical ? physical->GetPosition() : CVector(0.0f, 0.0f, 0.0f);
}

void GetObjVelocity(CVector& out, const Obj* obj)
{
    const PhysicObj* physical = AsPhysicObj(obj);
    out = physical ? physical->GetLinearVelocity() : CVector(0.0f, 0.0f, 0.0f);
}

void GetObjDirection(CVector& out, const Obj* obj)
{
    const PhysicObj* physical = AsPhysicObj(obj);
    out = physical ? physical->GetDirection() : CVector(0.0f, 0.0f, 1.0f);
}

void SortObjectsByDistance(tkx::Vector<ObjId>& ids, const CVector& point)
{
    // Distances are worked out once per id before sorting, not in each comparison. Squares keep
    // the order without a root: 3 and 4 away compare as 9 and 16. The largest float puts ids
    // without a physical object at the end.
    tkx::Vector<std::pair<float, ObjId>> byDistance;
    byDistance.reserve(ids.size());
    for (const ObjId id : ids) {
        const PhysicObj* physical = PhysicObjById(id);
        byDistance.emplace_back(physical ? (physical->GetPosition() - point).LengthSq() : std::numeric_limits<float>::max(), id);
    }
    std::sort(byDistance.begin(), byDistance.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = byDistance[i].second;
}

}  // namespace ai
