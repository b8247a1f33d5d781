// The prototype record of sprouts (Sprout.h): a gun's record with the kind of flag ("SproutType"),
// kept with the prototype.
#pragma once
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

namespace ai {

class SproutPrototypeInfo : public GunPrototypeInfo {
public:
    // The gun's attributes first (false when they refuse); then "SproutType".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    int GetSproutType() const { return m_sproutType; }

private:
    int32_t m_sproutType = 0;
};

}  // namespace ai
