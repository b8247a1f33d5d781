// The prototype record of the metal arm's loads (BossMetalArmLoad.h): a dummy's record with the
// effect played where a load explodes, the blast wave it leaves and its MaxHealth. Loads update.
#pragma once
#include "GameLogic/Objects/DummyObjectPrototypeInfo.h"

namespace ai {

class BossMetalArmLoadPrototypeInfo : public DummyObjectPrototypeInfo {
public:
    BossMetalArmLoadPrototypeInfo() { m_isUpdating = true; }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;
    // The parent, then "BlastWavePrototype" to its id.
    int ResolveParent() override;

    int GetBlastWavePrototypeId() const { return m_blastWavePrototypeId; }
    const CStr& GetExplosionEffect() const { return m_explosionEffect; }
    float GetMaxHealth() const { return m_maxHealth; }

private:
    int m_blastWavePrototypeId = -1;
    CStr m_explosionEffect;
    float m_maxHealth = 1.0f;
    CStr m_blastWavePrototypeName;
};

}  // namespace ai
