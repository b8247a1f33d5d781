/*
 * Reads a range of radii into the prototype and gives each new circling tactics its own radius
 * from that range.
 */
#include "GameLogic/Roles/VehicleRoleMeat.h"

#include "Core/Assert.h"
#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Roles/CircleChaseTactics.h"

namespace ai {

tkx::Class VehicleRoleMeat::s_class = {"VehicleRoleMeat", sizeof(VehicleRoleMeat), &CannotCreateDirectly,
                                       &VehicleRoleSimpleMotion::StaticClass};

bool VehicleRoleMeatPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!VehicleRolePrototypeInfo::LoadFromXml(file, node))
        return false;
    if (node && !node->IsNull()) {
        ReadFloatAttribute(m_minRadius, node, "MinRadius");
        ReadFloatAttribute(m_maxRadius, node, "MaxRadius");
    }
    // Compared once both attributes are read, since either of them may be given alone and must
    // then fit the other's default.
    tkx::Assert(m_minRadius <= m_maxRadius, "m_minRadius <= m_maxRadius");
    return true;
}

Obj* VehicleRoleMeatPrototypeInfo::CreateObject() const
{
    return new VehicleRoleMeat(this);
}

VehicleRoleMeat::VehicleRoleMeat(const VehicleRoleMeatPrototypeInfo* prototype) : VehicleRoleSimpleMotion(prototype) {}

// With 20 and 40 in the prototype each call yields a radius between them, so vehicles sharing a
// prototype circle at different distances; equal bounds give a fixed radius.
std::unique_ptr<ChaseTactics> VehicleRoleMeat::CreateChaseTactics(ObjId chaserId)
{
    const auto& prototype = KindRecordOf<VehicleRoleMeatPrototypeInfo>(GetRolePrototype());
    return std::make_unique<ChaseTacticsCircle>(GetTargetId(), chaserId,
                                                tkx::RandomInRange(prototype.GetMinRadius(), prototype.GetMaxRadius()));
}

}  // namespace ai
