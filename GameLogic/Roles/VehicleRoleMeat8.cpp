/*
 * Connects the role record to the tactic that steers the vehicle: CreateObject makes a role from
 * the record, and the role passes a pair of radii from it to each tactic it makes.
 */
#include "GameLogic/Roles/VehicleRoleMeat8.h"

#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Roles/EightChaseTactics.h"

namespace ai {

tkx::Class VehicleRoleMeat8::s_class = {"VehicleRoleMeat8", sizeof(VehicleRoleMeat8), &CannotCreateDirectly,
                                     &VehicleRoleSimpleMotion::StaticClass};

Obj* VehicleRoleMeat8PrototypeInfo::CreateObject() const
{
    return new VehicleRoleMeat8(this);
}

VehicleRoleMeat8::VehicleRoleMeat8(const VehicleRoleMeat8PrototypeInfo* prototype) : VehicleRoleSimpleMotion(prototype) {}

std::unique_ptr<ChaseTactics> VehicleRoleMeat8::CreateChaseTactics(ObjId chaserId)
{
    float inner = 1.0f;
    float outer = 1.0f;
    // The radii are drawn once per tactic, so the tactic made for a new target gets a new draw.
    KindRecordOf<VehicleRoleMeat8PrototypeInfo>(GetRolePrototype()).DrawRadii(inner, outer);
    return std::make_unique<ChaseTacticsEight>(GetTargetId(), chaserId, inner, outer);
}

}  // namespace ai
