/*
 * Reads what a shell's hit does to a vehicle, after the simple object's attributes, whose failure
 * ends the load.
 */
#include "GameLogic/Objects/Base/ShellPrototypeInfo.h"

#include "GameLogic/Objects/Base/GameXml.h"

namespace ai {

bool ShellPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_slowdownCoeff, node, "SlowdownCoeff");
    float rate = 0.0f;
    // Read after SlowdownCoeff, so a rate above 1 wins: 4 gives 0.25. A rate of 1 or less leaves
    // the coefficient alone.
    if (ReadFloatAttribute(rate, node, "SlowdownRate") && rate > 1.0f)
        m_slowdownCoeff = 1.0f / rate;
    ReadFloatAttribute(m_slowdownTime, node, "SlowdownTime");
    ReadIntAttribute(m_killProbability, node, "KillProbability");
    return true;
}

}  // namespace ai
