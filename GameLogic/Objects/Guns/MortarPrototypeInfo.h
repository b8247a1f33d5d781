// The prototype records of mortars (Mortar.h): a gun's record whose damage type defaults to BLAST,
// with the muzzle speed of its shells (InitialVelocity, metres a second). The volley mortar's
// record adds nothing.
#pragma once
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

namespace ai {

class MortarPrototypeInfo : public GunPrototypeInfo {
public:
    MortarPrototypeInfo() : GunPrototypeInfo(DT_BLAST) {}

    // The gun's attributes first (false when they refuse); then "InitialVelocity".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetInitialVelocity() const { return m_initialVelocity; }

private:
    float m_initialVelocity = 50.0f;
};

class MortarVolleyLauncherPrototypeInfo : public MortarPrototypeInfo {
public:
    Obj* CreateObject() const override;
};

}  // namespace ai
