/*
 * Reads two radius ranges from a prototype's XML, asserts their order and draws one value from
 * each range on request. The base class loads first, and its failure ends the load before any
 * radius is read.
 */
#include "GameLogic/Roles/EightRadiiPrototypeInfo.h"

#include "Core/Assert.h"
#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/GameXml.h"

namespace ai {

bool EightRadiiPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!VehicleRolePrototypeInfo::LoadFromXml(file, node))
        return false;
    // Without a usable node the ranges keep their defaults, which pass the checks below.
    if (node && !node->IsNull()) {
        ReadFloatAttribute(m_minInnerRadius, node, "MinInnerRadius");
        ReadFloatAttribute(m_maxInnerRadius, node, "MaxInnerRadius");
        ReadFloatAttribute(m_minOuterRadius, node, "MinOuterRadius");
        ReadFloatAttribute(m_maxOuterRadius, node, "MaxOuterRadius");
    }
    tkx::Assert(m_minInnerRadius <= m_maxInnerRadius, "m_minInnerRadius <= m_maxInnerRadius");
    tkx::Assert(m_minOuterRadius <= m_maxOuterRadius, "m_minOuterRadius <= m_maxOuterRadius");
    // Ordered ends still let the ranges overlap: with 10 to 30 and 20 to 40, DrawRadii may give 28
    // inside and 22 outside.
    tkx::Assert(m_minInnerRadius <= m_minOuterRadius, "m_minInnerRadius <= m_minOuterRadius");
    tkx::Assert(m_maxInnerRadius <= m_maxOuterRadius, "m_maxInnerRadius <= m_maxOuterRadius");
    return true;
}

void EightRadiiPrototypeInfo::DrawRadii(float& inner, float& outer) const
{
    inner = tkx::RandomInRange(m_minInnerRadius, m_maxInnerRadius);
    outer = tkx::RandomInRange(m_minOuterRadius, m_maxOuterRadius);
}

}  // namespace ai
