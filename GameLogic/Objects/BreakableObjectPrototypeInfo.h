// The prototype record of breakable objects (BreakableObject.h): a simple object's record with a
// box body whose first description stands on the model's base (offset half the model's height),
// and the keys Destroyable, CriticalHitEnergy, AccumulatesHitEnergy, TriggersOnVehicle,
// GiveBonus, EffectType ("WOOD"), DestroyEffectType ("BLOW"), BrokenModel and DestroyedModel (the
// debris models, "brokenTest"), BreakEffect and BlastWave (a prototype name, resolved to an id once
// all prototypes are read). The objects update only when IsUpdating says so.
//
// CriticalHitEnergy has no default: a prototype without it logs an error line and keeps FLT_MAX,
// so that only blast waves, scripts and TriggersOnVehicle break its objects.
#pragma once
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

#include <cfloat>

namespace ai {

class BreakableObjectPrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    BreakableObjectPrototypeInfo()
    {
        m_isUpdating = false;
        SetBodyType(BODY_BOX);
    }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The base's, then the BlastWave name to a prototype id (-1 for none or an unknown name).
    int ResolveParent() override;
    // The base's geometry, then the first description stands on the model's base, unturned.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    bool IsDestroyable() const { return m_destroyable; }
    float GetCriticalHitEnergy() const { return m_criticalHitEnergy; }
    bool AccumulatesHitEnergy() const { return m_accumulatesHitEnergy; }
    bool TriggersOnVehicle() const { return m_triggersOnVehicle; }
    bool GivesBonus() const { return m_giveBonus; }
    const CStr& GetEffectType() const { return m_effectType; }
    const CStr& GetDestroyEffectType() const { return m_destroyEffectType; }
    const CStr& GetBrokenModel() const { return m_brokenModel; }
    const CStr& GetDestroyedModel() const { return m_destroyedModel; }
    const CStr& GetBreakEffect() const { return m_breakEffect; }
    int GetBlastWavePrototypeId() const { return m_blastWavePrototypeId; }

private:
    bool m_destroyable = false;
    float m_criticalHitEnergy = FLT_MAX;
    bool m_accumulatesHitEnergy = false;
    bool m_triggersOnVehicle = false;
    bool m_giveBonus = false;
    CStr m_effectType = "WOOD";
    CStr m_destroyEffectType = "BLOW";
    CStr m_brokenModel = "brokenTest";
    CStr m_destroyedModel = "brokenTest";
    CStr m_breakEffect;
    CStr m_blastWaveName;
    int32_t m_blastWavePrototypeId = -1;
};

}  // namespace ai
