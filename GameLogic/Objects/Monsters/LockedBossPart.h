// A part of a flying boss that stays whole until the boss opens it to damage: every change of its
// durability is refused while it is not damageable (IsDamageable, kept in saved games as
// "IsDamageable"), and once its durability reaches the least value its owner breaks it off at
// 10 units a second and drops the parts left hanging from it. Boss03Part and Boss04Part are
// such parts; objects come only from prototypes (plain vehicle part records).
#pragma once
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

namespace ai {

class LockedBossPart : public VehiclePart {
public:
    using VehiclePart::VehiclePart;

    bool CanChangeDurability(const Modifier* modifier, float* proposedValue) override;
    void OnDurabilityChanged(float oldValue) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    bool IsDamageable() const { return m_isDamageable; }
    void SetDamageable(bool damageable) { m_isDamageable = damageable; }

private:
    bool m_isDamageable = false;
};

}  // namespace ai
