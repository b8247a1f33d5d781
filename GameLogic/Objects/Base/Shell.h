// A Shell is the abstract base of every projectile: a simple object (SimplePhysicObj.h) that
// remembers the gun that fired it, the object that carried the gun and the gun's prototype, so
// that its hits still deal the prototype's damage once the gun is gone. The live world's shell
// handler (Colliders/ShellContact.h) decides that a shell hit something and calls OnHit, which
// turns the hit into a damage record for the object hit: the part struck and its critical spot,
// the shell prototype's slowdown and kill chance for a vehicle hit by a vehicle's gun, and the
// "HitRatio" hits of the player's vehicle.
//
// The runtime element of saved games keeps GunObjId, EmittedObjId and GunPrototypeName. Objects
// come from the prototypes of the projectile classes only.
#pragma once
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"

namespace ai {

class Gun;
class PhysicBody;
class ShellPrototypeInfo;

class Shell : public SimplePhysicObj, public IShell {
public:
    explicit Shell(const ShellPrototypeInfo* prototype);
    ~Shell() override = 0;

    // The gun, its carrier (the gun's owner) and its prototype; -1 forgets all three. Launchers
    // call it right after making the shell.
    void SetGunId(ObjId id);
    // Null when gone.
    Gun* GetGun() const;
    Obj* GetGunOwner() const;
    // The index of the first critical spot of a vehicle part that the shell's first geom
    // touches, the spots placed at the part; -1 for none and for other bodies.
    int FindHitGroup(const PhysicBody& part) const;

    ObjId GetGunId() const override { return m_gunId; }
    ObjId GetShooterId() const override { return m_emitterId; }
    // Null when the prototype id names no gun prototype.
    const GunPrototypeInfo* GetGunPrototype() const override;
    int GetArmed() const override { return 1; }
    float GetPushCoefficient() const override { return 0.0f; }
    void ExplodeAt(const CVector&) override {}
    // The damage record of the hit, handed to the target's TakeDamage.
    void OnHit(Obj* target, Obj* part, dContact* contacts) override;
    void FillDamage(DamageInfo& damage) const override;
    const RayGeom* GetRayGeom() const override { return nullptr; }

    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    int GetGunPrototypeId() const { return m_gunPrototypeId; }
    const ShellPrototypeInfo* GetShellPrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

protected:
    // For projectiles that move by their own update, not by the solver, at their construction:
    // the body deactivated, the object updating, its cells relinked and the node in the flight
    // action.
    void PrepareOwnFlight();
    // The swept box of projectiles that move by themselves: the first geom, a box of the
    // prototype's Size, lengthens backwards over the path of this frame beyond its own length.
    void StretchBoxOverPath(float pathLength);
    // A blast wave of the prototype at the shell, with the shell's gun as its source and the
    // shell's belong; nothing for -1.
    void CreateBlastWaveOf(int blastWavePrototypeId) const;

private:
    // The part name of a hit on a multi-part object, and the slowdown and kill chance of a hit
    // by a vehicle's gun on a vehicle.
    CStr ProcessPartHit(Obj& target, Obj* part) const;
    void AffectVehicle(Obj& target) const;
    // Whether the critical spot of the hit multiplies its damage: not on the local player's
    // vehicle outside a network game.
    static bool IsCriticalSpotTarget(const Obj& target);

    ObjId m_gunId = INVALID_ID;
    ObjId m_emitterId = INVALID_ID;
    int32_t m_gunPrototypeId = -1;
};

}  // namespace ai
