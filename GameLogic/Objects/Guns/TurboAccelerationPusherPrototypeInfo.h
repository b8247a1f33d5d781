// The prototype records of turbo acceleration pushers (TurboAccelerationPusher.h): a gun's record
// with the booster's throttle factor or the jumper's upward speed ("AccelerationValue"), the
// booster's turbo seconds a shot ("AccelerationTime"), the effect of each shot ("UseEffect"), the
// booster's screen post effect ("WorkPostEffect") and the kind ("TapType": 0 booster, 1 jumper).
// The connected booster's record adds the charge units a shot uses ("EnergyPerLaunch", a negative
// value ignored).
#pragma once
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

namespace ai {

enum TurboTapType : int32_t {
    TAP_BOOSTER = 0,
    TAP_JUMPER = 1,
};

class TurboAccelerationPusherPrototypeInfo : public GunPrototypeInfo {
public:
    // The gun's attributes first (false when they refuse); then the keys above.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The gun's model step, then the follow-up actions of the model: a jumper's MOVE1 goes back
    // to STAND1; a booster's MOVE1 goes on into a looping MOVE2, its STAND2 into STAND1.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    float GetAccelerationValue() const { return m_accelerationValue; }
    float GetAccelerationTime() const { return m_accelerationTime; }
    const CStr& GetUseEffect() const { return m_useEffect; }
    const CStr& GetWorkPostEffect() const { return m_workPostEffect; }
    int GetTapType() const { return m_tapType; }

private:
    float m_accelerationValue = 1.0f;
    float m_accelerationTime = 0.0f;
    CStr m_useEffect;
    CStr m_workPostEffect;
    int32_t m_tapType = TAP_BOOSTER;
};

class ConnectedTurboAccelerationPusherPrototypeInfo : public TurboAccelerationPusherPrototypeInfo {
public:
    // The turbo's attributes first (false when they refuse); then "EnergyPerLaunch".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    uint32_t GetEnergyPerLaunch() const { return m_energyPerLaunch; }

private:
    uint32_t m_energyPerLaunch = 1;
};

}  // namespace ai
