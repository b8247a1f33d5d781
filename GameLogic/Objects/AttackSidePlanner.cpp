/*
 * Works in two passes over a team's vehicles: the first averages the positions of their role
 * targets, the second measures each such vehicle against that mean. The planner has no state of
 * its own, so the result lives entirely in the caller's map.
 */
#include "GameLogic/Objects/AttackSidePlanner.h"

#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"

#include <cmath>

namespace ai {

namespace {

// Null for a missing vehicle too; both passes filter with it, so the second one uses only vehicles
// that exist.
const PhysicObj* RoleTargetOf(const Vehicle* vehicle)
{
    return vehicle ? dynamic_cast<const PhysicObj*>(vehicle->GetRoleTarget()) : nullptr;
}

}  // namespace

AttackSidePlanner& AttackSidePlanner::Instance()
{
    static AttackSidePlanner planner;
    return planner;
}

void AttackSidePlanner::Plan(Obj* object, AttackSides& sides)
{
    sides.clear();
    const auto* team = dynamic_cast<const Team*>(object);
    if (!team)
        return;
    CVector sum(0.0f, 0.0f, 0.0f);
    int targets = 0;
    for (int i = 0; i < team->GetNumVehicles(); ++i)
        if (const PhysicObj* target = RoleTargetOf(team->GetVehicle(i))) {
            // A target shared by several vehicles counts once for each, which pulls the mean
            // towards it: x positions 0, 0 and 30 give 10.
            sum = sum + target->GetPosition();
            ++targets;
        }
    if (targets == 0)
        return;
    const CVector center = sum * (1.0f / float(targets));
    for (int i = 0; i < team->GetNumVehicles(); ++i) {
        const Vehicle* vehicle = team->GetVehicle(i);
        if (!RoleTargetOf(vehicle))
            continue;
        const float dx = vehicle->GetPosition().x - center.x;
        const float dz = vehicle->GetPosition().z - center.z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        // A vehicle exactly at the mean gets three zeros instead of a division by zero. With
        // offsets 3 and 4 the entry is 0.6, 0.8, 5.
        const float scale = distance > 0.0f ? 1.0f / distance : 0.0f;
        sides[vehicle->GetId()] = tkx::Vector<float>{dx * scale, dz * scale, distance};
    }
}

}  // namespace ai
