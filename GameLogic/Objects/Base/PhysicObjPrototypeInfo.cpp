#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"

namespace ai {

PhysicObjPrototypeInfo::PhysicObjPrototypeInfo()
{
    if (tkx::g_Kernel && tkx::g_Kernel->GetEngineCfg())
        m_hitForce = CVAR(ai_default_clash_value).GetF();
}

}  // namespace ai
