/*
 * Fills the prototype record in two steps: the constructor takes the clash force from the
 * configuration, and LoadFromXml may then replace it.
 */
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "GameLogic/Objects/Base/GameXml.h"

namespace ai {

PhysicObjPrototypeInfo::PhysicObjPrototypeInfo()
{
    // Without a kernel or its configuration, m_hitForce keeps the 10 set in the class.
    if (tkx::g_Kernel && tkx::g_Kernel->GetEngineCfg())
        m_hitForce = CVAR(ai_default_clash_value).GetF();
}

bool PhysicObjPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFiniteFloat(m_intersectionRadius, node, "IntersectionRadius");
    ReadFiniteFloat(m_lookRadius, node, "LookRadius");
    ReadFiniteFloat(m_hitForce, node, "HitForce");
    return true;
}

}  // namespace ai
