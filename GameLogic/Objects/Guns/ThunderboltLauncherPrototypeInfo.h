// The prototype record of thunderbolt launchers (ThunderboltLauncher.h): a gun's record whose
// damage type defaults to ENERGY, with the radius about the vehicle in which enemies are gathered
// (ActionDist; a prototype without it gathers none). The shell prototype names the thunderbolt.
#pragma once
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

namespace ai {

class ThunderboltLauncherPrototypeInfo : public GunPrototypeInfo {
public:
    ThunderboltLauncherPrototypeInfo() : GunPrototypeInfo(DT_ENERGY) {}

    // The gun's attributes first (false when they refuse); then "ActionDist".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetActionDistance() const { return m_actionDistance; }

private:
    float m_actionDistance = 0.0f;
};

}  // namespace ai
