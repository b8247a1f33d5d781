/*
 * Holds fire until the vehicle is near the point its tactic chose. The base update sets that point
 * as the vehicle's destination and then calls Fire, which measures the distance to it, so the role
 * keeps no copy of the point.
 */
#include "GameLogic/Roles/VehicleRoleSideAttack.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Roles/SimpleChaseTactics.h"

namespace ai {

tkx::Class VehicleRoleSideAttack::s_class = {"VehicleRoleSideAttack", sizeof(VehicleRoleSideAttack),
                                             &CannotCreateDirectly, &VehicleRoleSimpleMotion::StaticClass};

bool VehicleRoleSideAttackPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!VehicleRolePrototypeInfo::LoadFromXml(file, node))
        return false;
    if (node && !node->IsNull()) {
        ReadFloatAttribute(m_chaseDistance, node, "ChaseDistance");
        ReadFloatAttribute(m_spotRadius, node, "SpotRadius");
    }
    return true;
}

Obj* VehicleRoleSideAttackPrototypeInfo::CreateObject() const
{
    return new VehicleRoleSideAttack(this);
}

VehicleRoleSideAttack::VehicleRoleSideAttack(const VehicleRoleSideAttackPrototypeInfo* prototype)
    : VehicleRoleSimpleMotion(prototype)
{
}

std::unique_ptr<ChaseTactics> VehicleRoleSideAttack::CreateChaseTactics(ObjId chaserId)
{
    const auto& prototype = KindRecordOf<VehicleRoleSideAttackPrototypeInfo>(GetRolePrototype());
    return std::make_unique<ChaseTacticsSide>(GetTargetId(), chaserId, prototype.GetChaseDistance());
}

void VehicleRoleSideAttack::Fire(Vehicle* vehicle, float dt)
{
    const float spotRadius = KindRecordOf<VehicleRoleSideAttackPrototypeInfo>(GetRolePrototype()).GetSpotRadius();
    CVector centre;
    vehicle->GetMassCenter(centre);
    // The destination was set earlier in the same update, so it belongs to this frame. With the
    // default SpotRadius of 2, a distance of 1.5 requests fire and exactly 2 does not.
    const bool atSpot = (centre - vehicle->GetDestination()).Length() < spotRadius;
    // The call is made even when atSpot is false, so the vehicle still gets the target and the
    // time step.
    vehicle->FireInBursts(atSpot, dt, GetTarget());
}

}  // namespace ai
