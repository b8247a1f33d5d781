/*
 * Reads and checks the coward's ranges once per prototype, then draws one radius and one critical
 * damage from them for each chase tactics created. The drawn values live in the tactics, not in
 * the role.
 */
#include "GameLogic/Roles/VehicleRoleCoward.h"

#include "Core/Assert.h"
#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Roles/CowardChaseTactics.h"

namespace ai {

tkx::Class VehicleRoleCoward::s_class = {"VehicleRoleCoward", sizeof(VehicleRoleCoward), &CannotCreateDirectly,
                                         &VehicleRoleSimpleMotion::StaticClass};

bool VehicleRoleCowardPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!VehicleRolePrototypeInfo::LoadFromXml(file, node))
        return false;
    if (node && !node->IsNull()) {
        ReadFloatAttribute(m_minCircleRadius, node, "MinCircleRadius");
        ReadFloatAttribute(m_maxCircleRadius, node, "MaxCircleRadius");
        ReadFloatAttribute(m_minCriticalDamage, node, "MinCriticalDamage");
        ReadFloatAttribute(m_maxCriticalDamage, node, "MaxCriticalDamage");
    }
    // The checks come after all reads because they compare final values: data that gives only a
    // MinCircleRadius of 5 fails against the default maximum of 1. They run without a node too,
    // where the defaults pass.
    tkx::Assert(m_minCircleRadius > 0.0f, "m_minCircleRadius > 0.0f");
    tkx::Assert(m_minCircleRadius <= m_maxCircleRadius, "m_minCircleRadius <= m_maxCircleRadius");
    tkx::Assert(m_minCriticalDamage >= 0.0f, "m_minCriticalDamage >= 0.0f");
    tkx::Assert(m_maxCriticalDamage <= 1.0f, "m_maxCriticalDamage <= 1.0f");
    tkx::Assert(m_minCriticalDamage <= m_maxCriticalDamage, "m_minCriticalDamage <= m_maxCriticalDamage");
    return true;
}

Obj* VehicleRoleCowardPrototypeInfo::CreateObject() const
{
    return new VehicleRoleCoward(this);
}

VehicleRoleCoward::VehicleRoleCoward(const VehicleRoleCowardPrototypeInfo* prototype) : VehicleRoleSimpleMotion(prototype)
{
}

std::unique_ptr<ChaseTactics> VehicleRoleCoward::CreateChaseTactics(ObjId chaserId)
{
    const auto& prototype = KindRecordOf<VehicleRoleCowardPrototypeInfo>(GetRolePrototype());
    const float radius = tkx::RandomInRange(prototype.GetMinCircleRadius(), prototype.GetMaxCircleRadius());
    // A draw of 0.6 makes the coward change its behaviour below 0.4 of its maximum health, so 200
    // of 500. The range checks keep that share between 0 and 1.
    const float critDamage = tkx::RandomInRange(prototype.GetMinCriticalDamage(), prototype.GetMaxCriticalDamage());
    return std::make_unique<ChaseTacticsCoward>(GetTargetId(), chaserId, radius, critDamage);
}

}  // namespace ai
