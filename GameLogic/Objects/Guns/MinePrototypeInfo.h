// The prototype record of mines (Mine.h): a rocket's record (of which a mine uses the blast wave
// and the box) with the seconds "TimeForActivation" from laying to arming and the seconds "TTL"
// an armed mine waits before it goes off by itself.
#pragma once
#include "GameLogic/Objects/Guns/RocketPrototypeInfo.h"

namespace ai {

class MinePrototypeInfo : public RocketPrototypeInfo {
public:
    // The rocket's attributes first (false when they refuse); then "TTL" and
    // "TimeForActivation".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetTimeToLive() const { return m_timeToLive; }
    float GetTimeForActivation() const { return m_timeForActivation; }

private:
    float m_timeToLive = 100.0f;
    float m_timeForActivation = 0.0f;
};

}  // namespace ai
