// The prototype records of zombies (Zombie.h): a simple object's record of the model body type
// with the zombie's keys (defaults in brackets): MaxStandTime (5 s), WalkRadius (25), WalkSpeed
// (2.5), Health (100), LifeCount (1), RunSpeed (7.5), DownTime (3 s), Damage (10), AttackSpeed
// (1 s), VisionDistance (100), BurnEffectName, BurnDamage (5 a second), BurnTime (5 s) and
// HideEffectName. The detonating zombie's record adds BlastWavePrototype, resolved to an id once
// every prototype is loaded.
#pragma once
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

namespace ai {

struct ZombieSettings {
    float maxStandTime = 5.0f;
    float walkRadius = 25.0f;
    float walkSpeed = 2.5f;
    float health = 100.0f;
    int32_t lifeCount = 1;
    float runSpeed = 7.5f;
    float downTime = 3.0f;
    float damage = 10.0f;
    float attackSpeed = 1.0f;
    float visionDistance = 100.0f;
    CStr burnEffectName;
    float burnDamage = 5.0f;
    float burnTime = 5.0f;
    CStr hideEffectName;
};

class ZombiePrototypeInfo : public SimplePhysicObjPrototypeInfo {
public:
    ZombiePrototypeInfo() { SetBodyType(BODY_MODEL); }

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    Obj* CreateObject() const override;

    const ZombieSettings& GetSettings() const { return m_settings; }

private:
    ZombieSettings m_settings;
};

class DetonationZombiePrototypeInfo : public ZombiePrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The parent, then the blast wave's id: an empty name logs "Not set blastwave prototype for
    // DetonationZombie", an unknown one "Unknown blastwave prototype <name>", at error level.
    int ResolveParent() override;
    Obj* CreateObject() const override;

    int GetBlastWavePrototypeId() const { return m_blastWavePrototypeId; }

private:
    CStr m_blastWavePrototype;
    int32_t m_blastWavePrototypeId = -1;
};

}  // namespace ai
