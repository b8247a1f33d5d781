// The prototype record of appendices (Appendix.h): a gun's record that by default neither charges
// nor limits a pool, with the kind ("AppendixType": 1 ramming spikes, others decoration), the
// percentage added to the vehicle's ramming coefficient per unit of thorn multiplier
// ("ThornForce") and the effect played where the appendix hits ("CollisionEffectName").
#pragma once
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

namespace ai {

class AppendixPrototypeInfo : public GunPrototypeInfo {
public:
    static constexpr int kRammingSpikes = 1;

    AppendixPrototypeInfo() { SetDefaultChargeFlags(false, false); }

    // The gun's attributes first (false when they refuse); then the keys above.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The gun's model step, then the model's MOVE1 loops.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    int GetAppendixType() const { return m_appendixType; }
    float GetThornForce() const { return m_thornForce; }
    const CStr& GetCollisionEffectName() const { return m_collisionEffectName; }

private:
    int32_t m_appendixType = 0;
    float m_thornForce = 0.0f;
    CStr m_collisionEffectName;
};

}  // namespace ai
