/*
 * Runs one sphere query at a time. A public call picks a filter callback, GetIntersectedObjects
 * parks the caller's result and filter in file-wide pointers, and a Query object walks the
 * collision cells under the sphere. A hit goes to the callback as a pair of geoms; the callback
 * finds the shapes behind them and keeps those whose owner passes the filter. The two pointers
 * last only as long as the query, while the pass-cell flag outlives it for TouchedPassCell and
 * IsSphereFree.
 */
#include "GameLogic/IntersectionManager.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/landscape/GeomObject.h"
#include "GameLogic/DebugCounter.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "Physics/Collide.h"

namespace ai {
namespace {

DebugCounter g_callsCounter("GetIntersectedObjects() calls");
DebugCounter g_checkedCounter("objects checked for intersection");
DebugCounter g_testedCounter("intersecting objects of them");
DebugCounter g_passedCounter("objects satisfied intersection");

// The query under way, read by the filter callbacks.
IntersectionResult* g_currentResult = nullptr;
// Points at the caller's own filter, not at a copy, so it holds only while GetIntersectedObjects
// runs.
const ClassFilter* g_currentFilter = nullptr;
bool g_passCellTouched = false;
bool g_queryRunning = false;

// A shape linked to several visited cells is counted once in each of them. The passed count is of
// sphere hits, before the box test and the class filter, so it can exceed the size of the result.
struct QueryCounts {
    int checked = 0;
    int tested = 0;
    int passed = 0;
};

class Query {
public:
    Query(IntersectionSphere* query, dNearCallback* callback, bool exactObstacleTest, bool checkPassCells)
        : m_geom(query->GetGeom()), m_centre(query->GetPosition()), m_radius(query->GetRadius()),
          m_callback(callback), m_exact(exactObstacleTest), m_checkPassCells(checkPassCells)
    {
    }

    void VisitCell(const CollisionCell& cell, int x, int z)
    {
        for (const int32_t id : cell.m_objectIds)
            VisitObject(id, x, z);
        for (const ref_ptr<tkx::IRefCounted>& shape : *cell.m_shapes)
            VisitObstacle(static_cast<IntersectionShape*>(shape.get()), x, z);
        // Pass cells are tested by their own geoms, with no sphere test first and no part in the
        // counts; a touched one raises the flag and is not offered to the callback.
        if (m_checkPassCells)
            for (GeomObject* wrapper : cell.m_geomObjects)
                if (wrapper->IsKindOf(GeomObjectPassCell::StaticClass()) && Touches(wrapper->GetGeom()))
                    g_passCellTouched = true;
    }

    QueryCounts counts;

private:
    void VisitObject(int32_t id, int x, int z)
    {
        ++counts.checked;
        Obj* obj = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
        if (!obj) {
            tkx::LogF(tkx::LOG_ERROR, "Error: NULL object is linked to collision cell x = %d, y = %d, id = %d", x, z, id);
            return;
        }
        if (!obj->IsKindOf(PhysicObj::StaticClass())) {
            tkx::LogF(tkx::LOG_ERROR, "Error: not PhysicObj is linked to collision cell x = %d, y = %d, id = %d", x, z,
                      id);
            return;
        }
        IntersectionShape* shape = static_cast<PhysicObj*>(obj)->GetIntersectionShape();
        // An object held in a repository is passed over even though its id is linked to the cell.
        if (!shape || !shape->IsEnabled() || obj->GetParentRepository() || !shape->GetSphere())
            return;
        if (SpheresIntersect(*shape->GetSphere()))
            m_callback(nullptr, m_geom, shape->GetSphere()->GetGeom());
    }

    void VisitObstacle(IntersectionShape* shape, int x, int z)
    {
        ++counts.checked;
        if (!shape) {
            tkx::LogF(tkx::LOG_ERROR, "Error: NULL obstacle is linked to collision cell x = %d, y = %d", x, z);
            return;
        }
        if (!shape->IsEnabled() || !shape->GetSphere() || !SpheresIntersect(*shape->GetSphere()))
            return;
        // The box is asked only once the spheres have met, so it can turn a hit into a miss but
        // never the reverse.
        if (m_exact && shape->GetBox() && !Touches(shape->GetBox()->GetGeom()))
            return;
        m_callback(nullptr, m_geom, shape->GetSphere()->GetGeom());
    }

    // Strictly closer than the sum of the radii.
    bool SpheresIntersect(const IntersectionSphere& sphere)
    {
        ++counts.tested;
        const float reach = sphere.GetRadius() + m_radius;
        // Squares are compared, which needs no root. Radii 2 and 3 with centres 5 apart give 25 >
        // 25, a miss; 4 apart gives 25 > 16, a hit. In this negated form a NaN also counts as a
        // miss.
        if (!(reach * reach > (sphere.GetPosition() - m_centre).LengthSq()))
            return false;
        ++counts.passed;
        return true;
    }

    bool Touches(dGeomID geom) const
    {
        dContactGeom contact;
        return phys::Collide(m_geom, geom, 1, &contact, sizeof(contact)) > 0;
    }

    dGeomID m_geom;
    CVector m_centre;
    float m_radius;
    dNearCallback* m_callback;
    bool m_exact;
    bool m_checkPassCells;
};

// The cast is unchecked: the user data of a geom that reaches the filter callbacks must be its
// IntersectionSphere or null.
IntersectionShape* ShapeOfGeom(dGeomID geom)
{
    const auto* sphere = static_cast<const IntersectionSphere*>(phys::GeomGetData(geom));
    return sphere ? sphere->GetOwnerShape() : nullptr;
}

// Ownerless shapes are dropped first, so the accept functions may use the owner without a check. A
// shape offered again from another cell changes nothing, as the result is a set.
void Offer(IntersectionShape* shape, bool (*accepts)(const Object* owner))
{
    if (!shape)
        return;
    const Object* owner = shape->GetOwner();
    if (owner && accepts(owner))
        g_currentResult->insert(ref_ptr<IntersectionShape>(shape));
}

// The callback type is a plain function pointer and the data passed is null, so the accept test is
// a template argument and the rest comes from the globals. Both geoms are offered: on a hit, the
// query sphere's own shape also enters the result if it has an accepted owner.
template <bool (*Accepts)(const Object*)> void FilterCallback(void* data, dGeomID o1, dGeomID o2)
{
    if (dGeomIsSpace(o1) || dGeomIsSpace(o2)) {
        if (o1 != o2)
            phys::SpaceCollide2(o1, o2, data, &FilterCallback<Accepts>);
        return;
    }
    Offer(ShapeOfGeom(o1), Accepts);
    Offer(ShapeOfGeom(o2), Accepts);
}

bool ExactClassAccepted(const Object* owner)
{
    return g_currentFilter->empty() || g_currentFilter->count(owner->GetClass()) > 0;
}

bool KindAccepted(const Object* owner)
{
    for (tkx::Class* cl : *g_currentFilter)
        if (owner->IsKindOf(cl))
            return true;
    return false;
}

}  // namespace

bool GetIntersectedObjects(IntersectionResult& result, IntersectionSphere* query, const ClassFilter& filter,
                           dNearCallback* callback, bool exactObstacleTest, bool checkPassCells)
{
    // Both refusals leave the result and the pass-cell flag untouched, so TouchedPassCell then
    // still tells of the query before.
    if (!query)
        return false;
    // The current result and filter are shared: a nested query would overwrite the outer one's.
    if (!tkx::Assert(!g_queryRunning, "!\"intersection query started inside another\""))
        return false;
    // No early return may be added from here on: the flag is lowered only at the end, and left
    // raised it would make every later query refuse.
    g_queryRunning = true;
    g_currentResult = &result;
    g_currentFilter = &filter;
    result.clear();
    g_passCellTouched = false;
    const CellRect rect = query->ComputeCellRect();
    g_callsCounter.Add();
    Query visit(query, callback, exactObstacleTest, checkPassCells);
    // Without collision cells the query still succeeds, with an empty result. Both ends of the
    // rectangle are included.
    if (const CollisionCells* cells = GetCollisionCells())
        for (int x = rect.x0; x <= rect.x1; ++x)
            for (int z = rect.z0; z <= rect.z1; ++z)
                if (const CollisionCell* cell = cells->GetCollisionCell(x, z))
                    visit.VisitCell(*cell, x, z);
    g_checkedCounter.Add(visit.counts.checked);
    g_testedCounter.Add(visit.counts.tested);
    g_passedCounter.Add(visit.counts.passed);
    g_currentResult = nullptr;
    g_currentFilter = nullptr;
    g_queryRunning = false;
    return true;
}

void IntersectionManager::CollectObjectsInSphere(IntersectionResult& result, IntersectionSphere* query,
                                                 const ClassFilter& filter, bool exactObstacleTest, bool checkPassCells)
{
    GetIntersectedObjects(result, query, filter, &FilterCallback<&ExactClassAccepted>, exactObstacleTest,
                          checkPassCells);
}

void IntersectionManager::CollectObjectsOfKindsInSphere(IntersectionResult& result, IntersectionSphere* query,
                                                        const ClassFilter& filter, bool exactObstacleTest)
{
    GetIntersectedObjects(result, query, filter, &FilterCallback<&KindAccepted>, exactObstacleTest, false);
}

bool IntersectionManager::IsSphereFree(IntersectionSphere* query, const ClassFilter& filter, bool checkPassCells)
{
    IntersectionResult result;
    // A query that could not run counts as not free, whereas one that found no collision cells at
    // all counts as free.
    if (!GetIntersectedObjects(result, query, filter, &FilterCallback<&ExactClassAccepted>, true, checkPassCells))
        return false;
    return result.empty() && !(checkPassCells && g_passCellTouched);
}

bool IntersectionManager::TouchedPassCell()
{
    return g_passCellTouched;
}

void IntersectionManager::RegisterCounters()
{
    for (DebugCounter* counter : {&g_callsCounter, &g_checkedCounter, &g_testedCounter, &g_passedCounter})
        counter->Register();
}

void IntersectionManager::ResetCounters()
{
    for (DebugCounter* counter : {&g_callsCounter, &g_checkedCounter, &g_testedCounter, &g_passedCounter})
        counter->Reset();
}

}  // namespace ai
