// The prototype record of thunderbolts (Thunderbolt.h): the lifetime in seconds (FlyTime), the
// damage each target takes over it (Damage), the length of one zigzag piece of a bolt, which is
// also the scale of the branching (AverageSegmentLength, at least 0.01), and the particle effect
// drawn along each bolt (Effect; empty: nothing shows).
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class ThunderboltPrototypeInfo : public PrototypeInfo {
public:
    static constexpr float kShortestSegment = 0.01f;

    // The prototype's attributes first (false when they refuse); then "FlyTime", "Damage",
    // "AverageSegmentLength" and "Effect".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetFlyTime() const { return m_flyTime; }
    float GetDamage() const { return m_damage; }
    float GetAverageSegmentLength() const { return m_averageSegmentLength; }
    const CStr& GetEffect() const { return m_effect; }

private:
    float m_flyTime = 1.0f;
    float m_damage = 0.0f;
    float m_averageSegmentLength = 0.1f;
    CStr m_effect;
};

}  // namespace ai
