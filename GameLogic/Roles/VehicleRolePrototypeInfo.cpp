/*
 * Loads the coefficient that role records share, so a kind's own loader calls it first and stops
 * when it returns false.
 */
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"

#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"

namespace ai {

bool VehicleRolePrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    if (node && !node->IsNull())
        ReadFloatAttribute(m_firingRangeCoeff, node, "FiringRangeCoeff");
    return true;
}

}  // namespace ai
