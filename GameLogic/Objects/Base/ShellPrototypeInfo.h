// The prototype record of the shells (Shell.h) and the base of the records of every projectile
// class: on top of the simple object's body, what a hit does to the vehicle struck besides its
// damage: a slowdown to a speed multiplier for a time, and a chance of a kill.
#pragma once
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

class ShellPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    // The simple object's attributes first (false when they refuse); then "SlowdownCoeff",
    // "SlowdownRate" (above 1: the coefficient becomes its inverse), "SlowdownTime" and
    // "KillProbability".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;

    float GetSlowdownCoeff() const { return m_slowdownCoeff; }
    // 0 or less: no slowdown.
    float GetSlowdownTime() const { return m_slowdownTime; }
    // A kill when a draw of 0 to 100 falls below it.
    int GetKillProbability() const { return m_killProbability; }

private:
    float m_slowdownCoeff = 1.0f;
    float m_slowdownTime = -1.0f;
    int32_t m_killProbability = 0;
};

}  // namespace ai
