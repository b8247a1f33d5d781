// The prototype record of rocket launchers (RocketLauncher.h) and the base of the volley
// launchers' (RocketVolleyLauncherPrototypeInfo.h): a gun's record whose damage type is BLAST
// unless "DamageType" says otherwise, with "WithAngleLimit" (copied into every rocket: it drops
// its target when it turns back) and "LockTime" (the seconds the player's target lock takes; the
// global LockTimeout when the attribute is absent).
#pragma once
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

namespace ai {

class RocketLauncherPrototypeInfo : public GunPrototypeInfo {
public:
    RocketLauncherPrototypeInfo() { SetDefaultDamageType(DT_BLAST); }

    // The gun's attributes first (false when they refuse); then "WithAngleLimit" and "LockTime".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    bool IsWithAngleLimit() const { return m_withAngleLimit; }
    bool HasLockTime() const { return m_hasLockTime; }
    float GetLockTime() const { return m_lockTime; }

private:
    bool m_withAngleLimit = true;
    bool m_hasLockTime = false;
    float m_lockTime = 0.0f;
};

}  // namespace ai
