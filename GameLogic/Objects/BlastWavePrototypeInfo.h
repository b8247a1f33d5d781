// The prototype record of blast waves (BlastWave.h): a simple object's record whose body is always
// a sphere of Radius, with WaveForceIntensity and WaveDamageIntensity (0, the force and damage at
// the centre before the falloff), Effect (the particle effect of the explosion; empty: no effect
// and no camera shake) and StopTargetVehicle (computer-driven vehicles lose their momentum in
// place of a push). A prototype may copy a parent blast wave.
#pragma once
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

class BlastWavePrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    BlastWavePrototypeInfo() { SetBodyType(BODY_SPHERE); }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The simple object's fields and the four of the wave.
    void CopyFrom(const PrototypeInfo& parent) override;
    Obj* CreateObject() const override;

    float GetForceIntensity() const { return m_forceIntensity; }
    float GetDamageIntensity() const { return m_damageIntensity; }
    const CStr& GetEffect() const { return m_effect; }
    bool StopsTargetVehicle() const { return m_stopTargetVehicle; }

private:
    float m_forceIntensity = 0.0f;
    float m_damageIntensity = 0.0f;
    CStr m_effect;
    bool m_stopTargetVehicle = false;
};

}  // namespace ai
