// The prototype record of rockets (Rocket.h) and the base of the mines' (MinePrototypeInfo.h): a
// shell's record whose body is always a box of Size, with the top speed "Velocity", the
// "Acceleration" along the nose, the "MinTurningRadius" of the homing arcs, the seconds of
// powered flight "FlyTime" and the "BlastWavePrototype" the rocket explodes into (resolved with
// the other prototype names; an unknown name is logged and makes explosions without a wave).
#pragma once
#include "GameLogic/Objects/Base/ShellPrototypeInfo.h"

namespace ai {

class RocketPrototypeInfo : public ShellPrototypeInfo {
public:
    // The shell's attributes first (false when they refuse); then the body becomes a box and the
    // rocket's attributes are read.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    int ResolveParent() override;
    Obj* CreateObject() const override;

    float GetTopSpeed() const { return m_topSpeed; }
    float GetAcceleration() const { return m_acceleration; }
    float GetMinTurningRadius() const { return m_minTurningRadius; }
    float GetFlyTime() const { return m_flyTime; }
    int GetBlastWavePrototypeId() const { return m_blastWavePrototypeId; }
    const CStr& GetBlastWavePrototypeName() const { return m_blastWavePrototypeName; }

private:
    float m_topSpeed = 1.0f;
    float m_acceleration = 1.0f;
    float m_minTurningRadius = 1.0f;
    float m_flyTime = 1.0f;
    int32_t m_blastWavePrototypeId = -1;
    CStr m_blastWavePrototypeName;
};

}  // namespace ai
