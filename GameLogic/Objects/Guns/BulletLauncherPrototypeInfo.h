// The prototype record of bullet launchers (BulletLauncher.h): a gun's record with the bullets of
// one shot, the spread cone (GroupingAngle, the full angle in degrees, kept as the half angle in
// radians) and the tracers (every TracerRange-th bullet shows the TracerEffect item). The damage
// a bullet carries is the gun's damage shared among the bullets of a shot.
#pragma once
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

namespace ai {

class BulletLauncherPrototypeInfo : public GunPrototypeInfo {
public:
    // The gun's attributes first (false when they refuse); then "NumBulletsInShot",
    // "GroupingAngle", "TracerRange" and "TracerEffect". A grouping angle outside 0 to the global
    // MaxGroupingAngle is asserted and kept; firing clamps it.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;
    float GetDamagePerShell() const override;

    uint32_t GetBulletsPerShot() const { return m_bulletsPerShot; }
    float GetGroupingAngle() const { return m_groupingAngle; }
    int GetTracerRange() const { return m_tracerRange; }
    const CStr& GetTracerEffect() const { return m_tracerEffect; }

private:
    uint32_t m_bulletsPerShot = 1;
    float m_groupingAngle = 0.0f;
    int32_t m_tracerRange = 1;
    CStr m_tracerEffect;
};

}  // namespace ai
