// The prototype record of the metal arm boss (BossMetalArm.h): a simple object of its model's
// geometry with the effect played where it dies, the cycle's record (LoadThrowCycle.h: the
// turning speed, the charge frame, the attacks and the load point; the charge is STAND2), the
// load prototypes (all of class BossMetalArmLoad) and the number of loads that must die in its
// grip before it dies. Arms update.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Monsters/LoadThrowCycle.h"

namespace ai {

class BossMetalArmPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    BossMetalArmPrototypeInfo() { m_isUpdating = true; }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The simple object's pass, then the actions' continuations and the load point of the model.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The parent, then the load prototypes to their ids.
    int ResolveParent() override;
    Obj* CreateObject() const override;

    const CStr& GetExplosionEffect() const { return m_explosionEffect; }
    const LoadThrowRecord& GetThrowRecord() const { return m_throw; }
    float GetTurningSpeed() const { return m_throw.turningSpeed; }
    int GetFrameToPickUpLoad() const { return m_throw.frameToPickUpLoad; }
    int GetLoadPointIndex() const { return m_throw.loadPointIndex; }
    const tkx::Vector<int32_t>& GetLoadPrototypeIds() const { return m_loadPrototypeIds; }
    const tkx::Vector<ArmAttack>& GetAttacks() const { return m_throw.attacks; }
    int GetNumExplodedLoadsToDie() const { return m_numExplodedLoadsToDie; }

private:
    CStr m_explosionEffect;
    LoadThrowRecord m_throw;
    tkx::Vector<int32_t> m_loadPrototypeIds;
    int32_t m_numExplodedLoadsToDie = 1;
    tkx::Vector<CStr> m_loadPrototypeNames;
};

}  // namespace ai
