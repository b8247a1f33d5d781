// The prototype record of the metal arm boss (BossMetalArm.h): a simple object of its model's
// geometry with the effect played where it dies, its turning speed (radians a second), the
// charge frame after which it takes a load, the attacks (an action and the frame after which the
// load is thrown), the load prototypes (all of class BossMetalArmLoad) and the number of loads
// that must die in its grip before it dies. The model's "LoadPointForLoad" node holds the load;
// the second pass makes every attack continue with STAND2, which stops on its last frame. Arms
// update.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

// STAND2, the charge: every attack continues with it.
constexpr int kMetalArmChargeAction = 1;

struct MetalArmAttack {
    int32_t frameToReleaseLoad = 0;
    int32_t action = 0;
};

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
    float GetTurningSpeed() const { return m_turningSpeed; }
    int GetFrameToPickUpLoad() const { return m_frameToPickUpLoad; }
    int GetLoadPointIndex() const { return m_loadPointIndex; }
    const tkx::Vector<int32_t>& GetLoadPrototypeIds() const { return m_loadPrototypeIds; }
    const tkx::Vector<MetalArmAttack>& GetAttacks() const { return m_attacks; }
    int GetNumExplodedLoadsToDie() const { return m_numExplodedLoadsToDie; }

private:
    CStr m_explosionEffect;
    float m_turningSpeed = 0.5f;
    int32_t m_frameToPickUpLoad = 0;
    int32_t m_loadPointIndex = -1;
    tkx::Vector<int32_t> m_loadPrototypeIds;
    tkx::Vector<MetalArmAttack> m_attacks;
    int32_t m_numExplodedLoadsToDie = 1;
    tkx::Vector<CStr> m_loadPrototypeNames;
};

}  // namespace ai
