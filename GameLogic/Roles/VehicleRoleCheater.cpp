/*
 * Supplies the chase tactics of the cheater role and leaves the rest to VehicleRoleSimpleMotion.
 */
#include "GameLogic/Roles/VehicleRoleCheater.h"

#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Roles/EightCircleChaseTactics.h"

namespace ai {

tkx::Class VehicleRoleCheater::s_class = {"VehicleRoleCheater", sizeof(VehicleRoleCheater), &CannotCreateDirectly,
                                     &VehicleRoleSimpleMotion::StaticClass};

Obj* VehicleRoleCheaterPrototypeInfo::CreateObject() const
{
    return new VehicleRoleCheater(this);
}

VehicleRoleCheater::VehicleRoleCheater(const VehicleRoleCheaterPrototypeInfo* prototype) : VehicleRoleSimpleMotion(prototype) {}

// Draws the radii at each call and hands them to the new tactics; the role keeps no copy, so a
// later chase can get a different pair.
std::unique_ptr<ChaseTactics> VehicleRoleCheater::CreateChaseTactics(ObjId chaserId)
{
    float inner = 1.0f;
    float outer = 1.0f;
    KindRecordOf<VehicleRoleCheaterPrototypeInfo>(GetRolePrototype()).DrawRadii(inner, outer);
    return std::make_unique<ChaseTacticsEightCircle>(GetTargetId(), chaserId, inner, outer);
}

}  // namespace ai
