/*
 * Defines a role that supplies nothing but a blocking tactic and leaves the rest to
 * VehicleRoleSimpleMotion.
 */
#include "GameLogic/Roles/VehicleRoleBarrier.h"

#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Roles/SimpleChaseTactics.h"

namespace ai {

tkx::Class VehicleRoleBarrier::s_class = {"VehicleRoleBarrier", sizeof(VehicleRoleBarrier), &CannotCreateDirectly,
                                          &VehicleRoleSimpleMotion::StaticClass};

Obj* VehicleRoleBarrierPrototypeInfo::CreateObject() const
{
    return new VehicleRoleBarrier(this);
}

VehicleRoleBarrier::VehicleRoleBarrier(const VehicleRoleBarrierPrototypeInfo* prototype)
    : VehicleRoleSimpleMotion(prototype)
{
}

std::unique_ptr<ChaseTactics> VehicleRoleBarrier::CreateChaseTactics(ObjId chaserId)
{
    // The target's id is copied into the tactic, so a target set on the role later does not reach
    // a tactic that already exists.
    return std::make_unique<ChaseTacticsBlock>(GetTargetId(), chaserId);
}

}  // namespace ai
