// The prototype record of the guns (Gun.h) and the base of the records of every launcher class.
// On top of the part's model and durability it holds what a gun fires and how: the shell and
// blast-wave prototypes, damage and damage type, firing rate (shots per minute) and range, the
// barrel's pitch stops, recoil, turning speed, the charge with its recharge times and the pool
// of spare shells, the firing type, and one fire load point per barrel in the barrel model
// ("<ModelFile>gun").
//
// The record is read in the three passes of the prototypes: LoadFromXml the attributes,
// ResolveParent the names of other prototypes and of the explosion kind, RefreshFromXml the
// model's pitch limits and the barrel model's load points. Angles are degrees in the file and
// radians here. The record makes no objects: each launcher's own record does.
#pragma once
#include "Core/math/CMatrix.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"

namespace ai {

class GunPrototypeInfo : public VehiclePartPrototypeInfo, public IGunPrototype {
public:
    static constexpr float kDegree = 0.017453292f;

    // The launchers whose shells hurt otherwise change the damage type's default.
    explicit GunPrototypeInfo(int defaultDamageType = DT_PIERCING) : m_damageType(defaultDamageType) {}

    // The part's attributes first (false when they refuse); then "BulletPrototype",
    // "BlastWavePrototype", "Damage", "FiringRate", "FiringRange", "ExplosionType",
    // "RecoilForce", "Decal" (registered with the live world, the empty name too), "FiringType"
    // and "DamageType" (an unknown name is kept as the unknown value after a warning),
    // "WithCharging", "ChargeSize" (not below 0), "RechargingTime", "ReChargingTimePerShell",
    // "ShellsPoolSize" (not below 0; 0 or absent: no pool limit and a pool of 12),
    // "WithShellsPoolLimit", "TurningSpeed" (degrees a second) and "IgnoreStopAnglesWhenFire".
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The parent's id, then the explosion kind's index and the ids of the shell and blast-wave
    // prototypes. A shell prototype name of no prototype is a critical error (the id stays -1);
    // a blast-wave one is only logged.
    int ResolveParent() override;
    // The part's model and shapes, then the pitch stops (the X limits of the model's node LP_GUN,
    // else "LowStop" and "HighStop"; beyond a half turn +-1.0461504), the barrels (the matrices
    // of LP_FIRE01, LP_FIRE02, ... in the barrel model up to the first one missing; the identity
    // when none) and, for a gun of at most 299.9 shots a minute, the idle action after the fire
    // action in both models.
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // Logs that the class has no objects and gives null: the launchers' records make them.
    Obj* CreateObject() const override;
    // The damage a shell carries.
    virtual float GetDamagePerShell() const { return m_damage; }

    uint16_t GetExplosionKind() const override { return m_explosionKind; }
    // With a blast-wave prototype: its object at the point, with the gun as source, the gun's
    // explosion kind and the belong of the gun while it lives.
    void CreateBlastWave(const CVector& position, ObjId gunId) const override;

    const CStr& GetBarrelModelName() const { return m_barrelModelName; }
    int GetShellPrototypeId() const { return m_shellPrototypeId; }
    float GetDamage() const { return m_damage; }
    int GetDamageType() const { return m_damageType; }
    float GetFiringRate() const { return m_firingRate; }
    float GetFiringRange() const { return m_firingRange; }
    float GetPitchLowStop() const { return m_pitchLowStop; }
    float GetPitchHighStop() const { return m_pitchHighStop; }
    bool IgnoresStopAnglesWhenFiring() const { return m_ignoreStopAnglesWhenFire; }
    int GetDecal() const { return m_decal; }
    float GetRecoilForce() const { return m_recoilForce; }
    float GetTurningSpeed() const { return m_turningSpeed; }
    uint32_t GetChargeSize() const { return m_chargeSize; }
    float GetRechargingTime() const { return m_rechargingTime; }
    float GetRechargingTimePerShell() const { return m_rechargingTimePerShell; }
    uint32_t GetShellsPoolSize() const { return m_shellsPoolSize; }
    bool IsWithCharging() const { return m_withCharging; }
    bool IsWithShellsPoolLimit() const { return m_withShellsPoolLimit; }
    int GetBlastWavePrototypeId() const { return m_blastWavePrototypeId; }
    int GetFiringType() const { return m_firingType; }
    const tkx::Vector<CMatrix>& GetFireLoadPoints() const { return m_fireLoadPoints; }
    const CStr& GetExplosionTypeName() const { return m_explosionTypeName; }
    const CStr& GetShellPrototypeName() const { return m_shellPrototypeName; }
    const CStr& GetBlastWavePrototypeName() const { return m_blastWavePrototypeName; }

protected:
    // A launcher's own default, before "DamageType" is read.
    void SetDefaultDamageType(int type) { m_damageType = type; }
    // A launcher's own defaults of the charge flags, before "WithCharging" and
    // "WithShellsPoolLimit" are read.
    void SetDefaultChargeFlags(bool withCharging, bool withShellsPoolLimit)
    {
        m_withCharging = withCharging;
        m_withShellsPoolLimit = withShellsPoolLimit;
    }

private:
    void ReadTypes(tkx::cmn::XmlNode* node);
    void ReadCharge(tkx::cmn::XmlNode* node);
    void ReadPitchStops(tkx::cmn::XmlNode* node);
    void ReadFireLoadPoints();

    CStr m_barrelModelName;
    int32_t m_shellPrototypeId = -1;
    float m_damage = 1.0f;
    int32_t m_damageType;
    float m_firingRate = 1.0f;
    float m_firingRange = 1.0f;
    float m_pitchLowStop = 0.0f;
    float m_pitchHighStop = 0.0f;
    bool m_ignoreStopAnglesWhenFire = false;
    uint16_t m_explosionKind = 0;
    int32_t m_decal = -1;
    float m_recoilForce = 0.0f;
    float m_turningSpeed = 180.0f;
    uint32_t m_chargeSize = 20;
    float m_rechargingTime = 1.0f;
    float m_rechargingTimePerShell = 0.0f;
    uint32_t m_shellsPoolSize = 12;
    bool m_withCharging = true;
    bool m_withShellsPoolLimit = true;
    int32_t m_blastWavePrototypeId = -1;
    int32_t m_firingType = FT_MACHINE_GUN;
    tkx::Vector<CMatrix> m_fireLoadPoints;
    CStr m_explosionTypeName{"BIG"};
    CStr m_shellPrototypeName;
    CStr m_blastWavePrototypeName;
};

// The name of the fire load point of barrel number (from 1): "LP_FIRE0" and the number up to 9,
// "LP_FIRE" and the number from 10 on.
CStr MakeFireLoadPointName(int number);

}  // namespace ai
