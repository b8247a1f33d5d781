/*
 * Reads one distance into the maniac's prototype and passes it to each chase tactics the role
 * creates.
 */
#include "GameLogic/Roles/VehicleRoleManiac.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Roles/SimpleChaseTactics.h"

namespace ai {

tkx::Class VehicleRoleManiac::s_class = {"VehicleRoleManiac", sizeof(VehicleRoleManiac), &CannotCreateDirectly,
                                         &VehicleRoleSimpleMotion::StaticClass};

bool VehicleRoleManiacPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!VehicleRolePrototypeInfo::LoadFromXml(file, node))
        return false;
    // Without a node the default distance stays and the load still succeeds; only a failure in the
    // base class stops it.
    if (node && !node->IsNull())
        ReadFloatAttribute(m_chaseDistance, node, "ChaseDistance");
    return true;
}

Obj* VehicleRoleManiacPrototypeInfo::CreateObject() const
{
    return new VehicleRoleManiac(this);
}

VehicleRoleManiac::VehicleRoleManiac(const VehicleRoleManiacPrototypeInfo* prototype) : VehicleRoleSimpleMotion(prototype)
{
}

// Nothing is drawn at random here, so all maniacs of one prototype chase with the same distance.
// The target is the one the role has at the time of the call.
std::unique_ptr<ChaseTactics> VehicleRoleManiac::CreateChaseTactics(ObjId chaserId)
{
    const auto& prototype = KindRecordOf<VehicleRoleManiacPrototypeInfo>(GetRolePrototype());
    return std::make_unique<ChaseTacticsAhead>(GetTargetId(), chaserId, prototype.GetChaseDistance());
}

}  // namespace ai
