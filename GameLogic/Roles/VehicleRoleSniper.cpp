/*
 * Makes the sniper role and gives it a tactic built from the target and chaser ids alone: no
 * distance is read from the prototype here, and updating and firing are inherited from the base
 * classes.
 */
#include "GameLogic/Roles/VehicleRoleSniper.h"

#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Roles/SimpleChaseTactics.h"

namespace ai {

tkx::Class VehicleRoleSniper::s_class = {"VehicleRoleSniper", sizeof(VehicleRoleSniper), &CannotCreateDirectly,
                                         &VehicleRoleSimpleMotion::StaticClass};

Obj* VehicleRoleSniperPrototypeInfo::CreateObject() const
{
    return new VehicleRoleSniper(this);
}

VehicleRoleSniper::VehicleRoleSniper(const VehicleRoleSniperPrototypeInfo* prototype)
    : VehicleRoleSimpleMotion(prototype)
{
}

std::unique_ptr<ChaseTactics> VehicleRoleSniper::CreateChaseTactics(ObjId chaserId)
{
    return std::make_unique<ChaseTacticsShootDistance>(GetTargetId(), chaserId);
}

}  // namespace ai
