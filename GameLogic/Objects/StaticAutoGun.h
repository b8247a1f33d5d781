// A static auto gun is a turret standing in the level on its own: a multi-part object whose base
// sits in the slot "DOT" and whose gun sits in "CANNON". Every 1 to 1.5 s (the first time 0.1 s
// after it starts updating) it picks the first enemy vehicle, or zombie still on its feet, that
// touches its look sphere, and between two searches it aims at that target (a vehicle's aim point
// of the difficulty's shooting delay) and fires while the cannon can hit it. Without a cannon it
// searches but never fires.
//
// It has its own health (the property Health, 27): damage reaches it as "hp" modifiers, allied
// sources are ignored unless the hit is area damage, and the player's hits count against the
// player's standing with the gun's side. At health 0 it dies: the player's kill pays the bonus of
// its EnemyType, the cannon goes, the base takes the destroyed model, one of the explosion effects
// "ET_PS_AUTOGUN_EXP", "...1" and "...2" plays, and the wreck stays. Its saved state keeps
// "Health" and "TimeForNextCheck"; a dead gun is rebuilt with its destroyed model. Objects come
// only from "StaticAutoGun" prototypes (StaticAutoGunPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/components/BoundedValue.h"
#include "GameLogic/components/RatedValue.h"

namespace ai {

class Gun;
class StaticAutoGunPrototypeInfo;

class StaticAutoGun : public ComplexPhysicObj {
public:
    explicit StaticAutoGun(const StaticAutoGunPrototypeInfo* prototype);

    // Health (27), then PhysicObj's (StaticAutoGunData.cpp). Setting it runs none of the health's
    // hooks: a health of 0 set so does not kill.
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    // Target search, aiming and firing while the gun is alive.
    void Update(float dt, int updateKind) override;
    // Obj's, then a modifier of a property whose name begins with "hp" onto the health.
    bool ApplyModifier(const Modifier& modifier) override;
    void TakeDamage(const DamageInfo& damage) override;
    // Bullets become children with this gun as their parent.
    bool CanAddChild(const tkx::Class* cl) const override;
    bool AddChild(Obj* child) override;
    bool RemoveChild(Obj* child) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // A red line from the cannon's fire point to the target.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;
    // The base's, then a dead gun's base takes the destroyed model.
    void Build() override;
    // On the ground below the point.
    void _SetPosition(const CVector& position) override;
    // The base's, then the own geoms ignore each other and the statics, the physics stops
    // moving the gun and the base leaves the updating list.
    void ReattachParts(bool keepGunAim) override;

    // The size of the bounding box.
    CVector GetSize() const { return GetBoundsMax() - GetBoundsMin(); }
    float GetHealth() const { return m_health.GetValue(); }
    float GetMaxHealth() const { return m_health.GetMax(); }
    float GetTimeForNextCheck() const { return m_checkTimer.GetValue(); }
    ObjId GetTargetId() const { return m_targetId; }
    Gun* GetCannon() const;
    const StaticAutoGunPrototypeInfo* GetAutoGunPrototype() const;

    static void RegisterProperties();
    static PropertyRegistry& GetAutoGunPropertyRegistry();
    // "ET_PS_AUTOGUN_EXP" with the digit n = draw x 3 / 32768 appended when n is 1 or 2.
    static CStr ExplosionEffectName(int draw);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void SearchTarget();
    void AimAndFire(float dt);
    bool IsTargetAccepted(const Obj& obj) const;
    // The debug line of the first aim at a target found.
    void ReportAim(const PhysicObj& target, const CVector& aim);
    // The health's hooks: the attack and the player's hit reported before a change, death after.
    bool OnHealthModify(const Modifier* modifier, float* newValue);
    void OnHealthChanged(float oldValue);
    void Die();
    void PayKillBonus() const;

    BoundedValue m_health;
    RatedValue m_checkTimer{0.1f, 0.0f, 10.0f, -1.0f};
    CStr m_destroyedModel;
    ObjId m_targetId = INVALID_ID;
    // A target was found and its first aim is not logged yet.
    bool m_reportAim = false;
    // Set while the health is written without its hooks.
    bool m_storingHealth = false;
    Obj* m_childLeaving = nullptr;
};

}  // namespace ai
