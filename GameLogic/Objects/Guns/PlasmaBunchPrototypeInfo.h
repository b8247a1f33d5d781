// The prototype record of plasma bunches (PlasmaBunch.h): a shell's record with a box or sphere
// body (GeomType), the start speed and its gain a second (Velocity, Acceleration), the seconds
// of flight (FlyTime), the growth of a sphere's radius a second of flight (DilationSpeed), what
// a hit does (PbType: 0 the shell's damage, 1 the vehicle hit stops dead, others nothing) and a
// blast wave prototype that is resolved and kept.
#pragma once
#include "GameLogic/Objects/Base/ShellPrototypeInfo.h"

namespace ai {

enum PlasmaBunchType : int32_t {
    PB_DAMAGING = 0,
    PB_STOPPING = 1,
};

class PlasmaBunchPrototypeInfo : public ShellPrototypeInfo {
public:
    // The shell's attributes first (false when they refuse); then "GeomType" ("box", the default,
    // or "sphere"; any other text is logged and gives the box), "DilationSpeed", "Velocity",
    // "Acceleration", "FlyTime", "BlastWavePrototype" and "PbType".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The parent's id, then the blast wave's.
    int ResolveParent() override;
    Obj* CreateObject() const override;

    float GetStartSpeed() const { return m_startSpeed; }
    float GetAcceleration() const { return m_acceleration; }
    float GetFlyTime() const { return m_flyTime; }
    int GetBlastWavePrototypeId() const { return m_blastWavePrototypeId; }
    float GetDilationSpeed() const { return m_dilationSpeed; }
    int GetBunchType() const { return m_bunchType; }

private:
    float m_startSpeed = 1.0f;
    float m_acceleration = 1.0f;
    float m_flyTime = 1.0f;
    int32_t m_blastWavePrototypeId = -1;
    float m_dilationSpeed = 0.0f;
    int32_t m_bunchType = PB_DAMAGING;
    CStr m_blastWavePrototypeName;
};

}  // namespace ai
