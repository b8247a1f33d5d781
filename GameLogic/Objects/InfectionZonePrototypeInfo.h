// The prototype record of infection zones (InfectionZone.h): "CriticalTeamTime" and
// "BlindTeamTime" (seconds, 0 by default), the limits handed to the zone's team.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class InfectionZonePrototypeInfo : public PrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetCriticalTeamTime() const { return m_criticalTeamTime; }
    float GetBlindTeamTime() const { return m_blindTeamTime; }

private:
    float m_criticalTeamTime = 0.0f;
    float m_blindTeamTime = 0.0f;
};

}  // namespace ai
