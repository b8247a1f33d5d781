// The prototype record of plasma bunch launchers (PlasmaBunchLauncher.h): a gun's record whose
// damage type defaults to ENERGY, with the launcher type (PblType: 1 the chain launcher, others
// plain) and the chain's effect item (Effect; empty: no chain).
#pragma once
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

namespace ai {

class PlasmaBunchLauncherPrototypeInfo : public GunPrototypeInfo {
public:
    static constexpr int kChainLauncher = 1;

    PlasmaBunchLauncherPrototypeInfo() : GunPrototypeInfo(DT_ENERGY) {}

    // The gun's attributes first (false when they refuse); then "PblType" and "Effect".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    int GetLauncherType() const { return m_launcherType; }
    bool IsChainLauncher() const { return m_launcherType == kChainLauncher; }
    const CStr& GetChainEffect() const { return m_chainEffect; }

private:
    int32_t m_launcherType = 0;
    CStr m_chainEffect;
};

}  // namespace ai
