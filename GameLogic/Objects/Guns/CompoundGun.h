// A compound gun fills one gun slot with several guns that act as one weapon: twin guns, or a
// gun with a rocket pod. Its sub-parts (CompoundVehiclePart.h) are the sub-guns, in the compound
// part's order; it has no turret, barrel or charge of its own. The gun operations go to every
// sub-gun, a rocket launcher taking the second target; the questions about the weapon as a whole
// are answered over the sub-guns (any can fire, all are aimed, damages summed), those about its
// kind and ammunition by the first sub-gun, with empty answers (0, false, charged, no shell
// prototype) when there is none. Objects come from its prototypes only (CompoundGunPrototypeInfo).
#pragma once
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/PhysicBodies/CompoundVehiclePart.h"

namespace ai {

class CompoundGunPrototypeInfo : public CompoundVehiclePartPrototypeInfo {
public:
    Obj* CreateObject() const override;
    // The firing type of the first listed sub-part's prototype when that is a gun's, else
    // FT_UNKNOWN (also without sub-parts).
    int GetFiringType() const;
};

class CompoundGun : public CompoundVehiclePart {
public:
    using ObjIds = Gun::ObjIds;

    explicit CompoundGun(const CompoundGunPrototypeInfo* prototype);

    // The compound part's value and the first sub-gun's ammunition.
    int GetSchwarzScaled(const PriceCoeffProvider* provider) const override;
    // Whether any sub-gun can fire.
    virtual bool CanFire() const;

    // Rocket launchers take the second target, the other sub-guns the first.
    void SetTargetId(ObjId target, ObjId secondTarget);
    // Every sub-gun's trigger; whether any of them shot.
    bool SetFiring(bool on);
    void AimAt(const CVector& point, float dt);
    void SetChargeState(int state);
    void SetShellsInCurrentCharge(uint32_t shells);
    void SetShellsInPool(uint32_t shells);
    void RechargeIfNeeded();

    // Every sub-gun aimed (true without sub-guns).
    bool IsAimedAt(const CVector& point, float tolerance) const;
    bool IsTargetInLineOfFire(ObjId targetId) const;
    bool CanHitPoint(const CVector& point, const ObjIds& excluded) const;
    // Sums over the sub-guns.
    float GetDamage() const;
    float GetDamageIfCanHit(const CVector& point, const ObjIds& excluded) const;
    float GetDamageIfCanHitFrom(const CVector& start, const CVector& point, const ObjIds& excluded) const;
    float GetDamageSum() const;

    // The first sub-gun's figures.
    int GetDamageType() const;
    float GetFiringRate() const;
    float GetFiringRange() const;
    float GetRechargeDuration() const;
    float GetRechargeTime() const;
    uint32_t GetChargeSize() const;
    uint32_t GetShellsInCurrentCharge() const;
    uint32_t GetShellsInPool() const;
    uint32_t GetShellsPoolSize() const;
    bool IsWithCharging() const;
    bool IsWithShellsPoolLimit() const;
    int GetShellPrototypeId() const;
    int GetChargeState() const;
    // The first sub-part when it is a gun; null otherwise.
    Gun* GetFirstGun() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    template <class Visit> void ForEachGun(Visit visit) const;
    template <class Test> bool AnyGun(Test test) const;
    template <class Value> float SumOverGuns(Value value) const;
};

}  // namespace ai
