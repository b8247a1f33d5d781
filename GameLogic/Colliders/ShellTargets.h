// What the shell handler (ShellContact.h), the bullets' instant hits, the chassis, the guns and
// the monster handlers (MonsterContacts.h) ask of the weapon and vehicle classes. A class
// implements the interface of its kind: shells (rockets, mines, mortar shells, bullets) IShell,
// blast waves IBlastWave, wheels IWheel, vehicles IVehicle, vehicle parts IVehiclePart; the
// callers find the interfaces with dynamic_cast and the kinds by class name.
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <ode/contact.h>

#include <cstdint>

class CStr;

namespace ai {

class Obj;
class RayGeom;
struct DamageInfo;

class IGunPrototype {
public:
    // The index registered with DynamicScene::RegisterExplosionKind.
    virtual uint16_t GetExplosionKind() const = 0;
    // The gun's blast wave at the point, with the firing gun as its source.
    virtual void CreateBlastWave(const CVector& position, ObjId gunId) const = 0;

protected:
    ~IGunPrototype() = default;
};

class IShell {
public:
    virtual ObjId GetGunId() const = 0;
    // The id of the gun's owner.
    virtual ObjId GetShooterId() const = 0;
    // Null when the shell has none.
    virtual const IGunPrototype* GetGunPrototype() const = 0;
    // A mine's armed value (0: not armed); other shells answer 1.
    virtual int GetArmed() const = 0;
    // A rocket's push coefficient.
    virtual float GetPushCoefficient() const = 0;
    // The shell meets something at the point: rockets, mines and mortar shells explode, bullets
    // draw their tracer to it.
    virtual void ExplodeAt(const CVector& position) = 0;
    // The shell's own hit processing of the target and the part hit.
    virtual void OnHit(Obj* target, Obj* part, dContact* contacts) = 0;
    // The record of a hit by the shell: the gun's owner as source, the shell as second, the
    // damage per shell, the damage type and decal of the gun's prototype, the shell's unit
    // direction. The hit point and the second direction are the caller's.
    virtual void FillDamage(DamageInfo& damage) const = 0;
    // A bullet's own ray; null for other shells.
    virtual const RayGeom* GetRayGeom() const = 0;

protected:
    ~IShell() = default;
};

class IBlastWave {
public:
    // The gun whose shell made the wave.
    virtual void SetSourceId(ObjId gunId) = 0;
    // The index registered with DynamicScene::RegisterExplosionKind.
    virtual void SetExplosionKind(uint16_t kind) = 0;
    // The owner of the wave's source when that is a gun with an owner; INVALID_ID otherwise.
    virtual ObjId GetShooterId() const = 0;
    virtual float GetDamage() const = 0;
    virtual CVector GetCentre() const = 0;
    virtual float GetRadius() const = 0;
    virtual float GetForce() const = 0;

protected:
    ~IBlastWave() = default;
};

class IWheel {
public:
    // Tears the wheel off its vehicle (its parent).
    virtual void Break() = 0;

protected:
    ~IWheel() = default;
};

class IVehicle {
public:
    virtual Obj* GetChassis() const = 0;
    // Hits take nothing from it (the chassis refuses them).
    virtual bool IsInGodMode() const = 0;
    // The player drives it.
    virtual bool IsPlayerVehicle() const = 0;

protected:
    ~IVehicle() = default;
};

class IVehiclePart {
public:
    virtual bool HasEffectNode() const = 0;
    // Creates the effect, attaches it to the part's node at the part's last hit point, starts
    // it and leaves it to the scene graph to remove when finished.
    virtual void StartEffectAtLastHit(const CStr& name) = 0;

protected:
    ~IVehiclePart() = default;
};

}  // namespace ai
