/*
 * Fires only from in front of the target: the tactic steers to a set distance ahead of it, and
 * Fire compares the vehicle's bearing and distance from the target with the prototype's limits.
 * Build must run before Fire, because it turns the angle limit into the cosine that Fire tests.
 */
#include "GameLogic/Roles/VehicleRoleMines.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Roles/SimpleChaseTactics.h"

#include <cmath>

namespace ai {

tkx::Class VehicleRoleMines::s_class = {"VehicleRoleMines", sizeof(VehicleRoleMines), &CannotCreateDirectly,
                                        &VehicleRoleSimpleMotion::StaticClass};

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

bool VehicleRoleMinesPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!VehicleRolePrototypeInfo::LoadFromXml(file, node))
        return false;
    if (node && !node->IsNull()) {
        ReadFloatAttribute(m_minRadius, node, "MinRadius");
        ReadFloatAttribute(m_maxRadius, node, "MaxRadius");
        ReadFloatAttribute(m_angle, node, "Angle");
    }
    return true;
}

Obj* VehicleRoleMinesPrototypeInfo::CreateObject() const
{
    return new VehicleRoleMines(this);
}

VehicleRoleMines::VehicleRoleMines(const VehicleRoleMinesPrototypeInfo* prototype) : VehicleRoleSimpleMotion(prototype) {}

std::unique_ptr<ChaseTactics> VehicleRoleMines::CreateChaseTactics(ObjId chaserId)
{
    const auto& prototype = KindRecordOf<VehicleRoleMinesPrototypeInfo>(GetRolePrototype());
    // The default radii of 50 and 100 give a point 75 ahead.
    return std::make_unique<ChaseTacticsAhead>(GetTargetId(), chaserId,
                                               (prototype.GetMinRadius() + prototype.GetMaxRadius()) * 0.5f);
}

void VehicleRoleMines::Build()
{
    VehicleRoleSimpleMotion::Build();
    // The default 30 degrees give a cosine of about 0.866; a wider angle gives a smaller cosine
    // and so a looser test.
    m_cosAngle = std::cos(KindRecordOf<VehicleRoleMinesPrototypeInfo>(GetRolePrototype()).GetAngle() * kRadiansPerDegree);
}

void VehicleRoleMines::Fire(Vehicle* vehicle, float dt)
{
    Obj* target = GetTarget();
    bool ahead = false;
    // The kind test makes the cast below valid; for a null target or another kind of object the
    // flag stays false.
    if (target && target->IsKindOf(PhysicObj::StaticClass())) {
        const auto& prototype = KindRecordOf<VehicleRoleMinesPrototypeInfo>(GetRolePrototype());
        const auto* targetObj = static_cast<const PhysicObj*>(target);
        CVector centre;
        CVector targetCentre;
        vehicle->GetMassCenter(centre);
        targetObj->GetMassCenter(targetCentre);
        const CVector away = centre - targetCentre;
        const float distance = away.Length();
        // The vector away points from the target to the vehicle, so the dot product is the cosine
        // of the angle off the target's direction: 20 degrees gives about 0.94 and passes 0.866,
        // 40 degrees gives about 0.77 and fails. A distance equal to either radius fails too.
        ahead = away.Normalized().Dot(targetObj->GetDirection().Normalized()) > m_cosAngle &&
                prototype.GetMinRadius() < distance && distance < prototype.GetMaxRadius();
    }
    vehicle->FireInBursts(ahead, dt, target);
}

}  // namespace ai
