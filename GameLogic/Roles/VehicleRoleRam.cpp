/*
 * Sets up a ramming role: the record checks its distance range when it loads, and the role draws
 * one distance from that range for each tactic it makes. The manoeuvre itself is left to
 * ChaseTacticsRam, and the update and the firing to the base classes.
 */
#include "GameLogic/Roles/VehicleRoleRam.h"

#include "Core/Assert.h"
#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Roles/RamChaseTactics.h"

namespace ai {

tkx::Class VehicleRoleRam::s_class = {"VehicleRoleRam", sizeof(VehicleRoleRam), &CannotCreateDirectly,
                                      &VehicleRoleSimpleMotion::StaticClass};

bool VehicleRoleRamPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!VehicleRolePrototypeInfo::LoadFromXml(file, node))
        return false;
    if (node && !node->IsNull()) {
        ReadFloatAttribute(m_minDistToRam, node, "MinDistToRam");
        ReadFloatAttribute(m_maxDistToRam, node, "MaxDistToRam");
    }
    // The checks stand outside the node test, so they cover the defaults and a partly filled node
    // too: a minimum of 5 with the maximum left at 1 fails the second one.
    tkx::Assert(m_minDistToRam > 0.0f, "m_minDistToRam > 0.0f");
    tkx::Assert(m_minDistToRam < m_maxDistToRam, "m_minDistToRam < m_maxDistToRam");
    return true;
}

Obj* VehicleRoleRamPrototypeInfo::CreateObject() const
{
    return new VehicleRoleRam(this);
}

VehicleRoleRam::VehicleRoleRam(const VehicleRoleRamPrototypeInfo* prototype) : VehicleRoleSimpleMotion(prototype) {}

std::unique_ptr<ChaseTactics> VehicleRoleRam::CreateChaseTactics(ObjId chaserId)
{
    const auto& prototype = KindRecordOf<VehicleRoleRamPrototypeInfo>(GetRolePrototype());
    return std::make_unique<ChaseTacticsRam>(GetTargetId(), chaserId,
                                             tkx::RandomInRange(prototype.GetMinDistToRam(), prototype.GetMaxDistToRam()));
}

}  // namespace ai
