// Which objects lie within a sphere: the intersection manager answers from the level's collision
// cells (CollisionCells.h) instead of a physics pass. It visits the cells under the query
// sphere, tests the intersection spheres of the objects and obstacles linked to them (an
// obstacle with a box also by its box when the exact test is asked) and collects the
// intersection shapes whose owners pass a class filter. Locations, vehicles and static guns
// look for objects around them; the free-position search asks whether a sphere is free.
//
// Queries run on the main thread, one at a time: a query started from inside another's filter
// asserts and does nothing.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/ref_ptr.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionSphere.h"

#include <ode/collision.h>

namespace ai {

// Each shape once, in the order the shapes were made, held while in the set.
using IntersectionResult = tkx::Set<ref_ptr<IntersectionShape>, tkx::MadeEarlier>;

// The worker: clears the result, then offers every touched shape to the filter callback
// (library near-callback form). Sets the pass-cell flag when asked to check pass cells and the
// sphere touches one. False, with nothing done, when no query could run.
bool GetIntersectedObjects(IntersectionResult& result, IntersectionSphere* query, const ClassFilter& filter,
                           dNearCallback* callback, bool exactObstacleTest, bool checkPassCells);

class IntersectionManager {
public:
    // Shapes whose owner's exact class is in the filter; an empty filter takes every owned shape.
    static void CollectObjectsInSphere(IntersectionResult& result, IntersectionSphere* query, const ClassFilter& filter,
                                       bool exactObstacleTest, bool checkPassCells);
    // Shapes whose owner is of a kind in the filter; an empty filter takes none.
    static void CollectObjectsOfKindsInSphere(IntersectionResult& result, IntersectionSphere* query,
                                              const ClassFilter& filter, bool exactObstacleTest);
    // Nothing of the filter touched (obstacles by their boxes), and no pass cell when checked.
    static bool IsSphereFree(IntersectionSphere* query, const ClassFilter& filter, bool checkPassCells);
    // Whether the last query touched a pass cell.
    static bool TouchedPassCell();
    // The four debug counters of the queries.
    static void RegisterCounters();
    // Each of them back to 0, once per frame.
    static void ResetCounters();
};

}  // namespace ai
