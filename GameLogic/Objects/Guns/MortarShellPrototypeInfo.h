// The prototype record of mortar shells (MortarShell.h): a shell's record whose body is always a
// box, with the seconds of flight after which an unexploded shell goes (FlyTime) and the blast
// wave it explodes into (BlastWavePrototype). A blast wave name of no prototype is a critical
// data error; such shells explode without a wave.
#pragma once
#include "GameLogic/Objects/Base/ShellPrototypeInfo.h"

namespace ai {

class MortarShellPrototypeInfo : public ShellPrototypeInfo {
public:
    // The shell's attributes first (false when they refuse); the body becomes a box; then
    // "FlyTime" and "BlastWavePrototype".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The parent's id, then the blast wave's.
    int ResolveParent() override;
    Obj* CreateObject() const override;

    float GetFlyTime() const { return m_flyTime; }
    int GetBlastWavePrototypeId() const { return m_blastWavePrototypeId; }
    const CStr& GetBlastWavePrototypeName() const { return m_blastWavePrototypeName; }

private:
    float m_flyTime = 1.0f;
    int32_t m_blastWavePrototypeId = -1;
    CStr m_blastWavePrototypeName;
};

}  // namespace ai
