// The prototype record of volley launchers (RocketVolleyLauncher.h): a rocket launcher's record
// with "ActionDist", the radius around the carrier in which a volley picks its targets.
#pragma once
#include "GameLogic/Objects/Guns/RocketLauncherPrototypeInfo.h"

namespace ai {

class RocketVolleyLauncherPrototypeInfo : public RocketLauncherPrototypeInfo {
public:
    // The rocket launcher's attributes first (false when they refuse); then "ActionDist".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetActionDistance() const { return m_actionDistance; }

private:
    float m_actionDistance = 0.0f;
};

}  // namespace ai
