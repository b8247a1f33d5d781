/*
 * Turns the contact of a shell into an explosion, a hit, a push and an effect. The object met is
 * first resolved to a target, the part struck and the object that picks the effect; mines then
 * have their own early exits. After that the order is explosion, blast wave, hit processing,
 * removal, push and effect. Nearly every path returns 0, so shells act through these calls and not
 * through the physics contact.
 */
#include "GameLogic/Colliders/ShellContact.h"

#include "Core/Range.h"
#include "Engine/landscape/GeomObject.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"

#include <cmath>

namespace ai {
namespace {

// What the shell hit: the target object and the part of it, and the object the impact effect
// is chosen by.
struct Hit {
    Object* other;
    PhysicObj* target = nullptr;
    Obj* part = nullptr;
    bool indirect = false;
};

// Body parts resolve to their owner and wheels to their vehicle's chassis; for anything else
// target and part are the same object, or both null when it is not a physical one. This is more
// than a lookup, since a wheel that is met may be broken here.
Hit FindTarget(Object* other)
{
    Hit hit {other};
    if (IsA(other, "PhysicBody")) {
        hit.part = static_cast<Obj*>(other);
        hit.target = AsPhysicObj(GetPartOwner(hit.part));
        hit.indirect = true;
        return hit;
    }
    hit.target = AsPhysicObj(other);
    hit.part = hit.target;
    if (!IsA(other, "Wheel"))
        return hit;
    auto* wheel = static_cast<Obj*>(other);
    IWheel* breakable = dynamic_cast<IWheel*>(wheel);
    Obj* vehicle = wheel->GetParent();
    if (vehicle) {
        hit.target = AsPhysicObj(vehicle);
        const IVehicle* withChassis = dynamic_cast<const IVehicle*>(vehicle);
        hit.part = withChassis ? withChassis->GetChassis() : nullptr;
        // The chassis, not the wheel, now picks the impact effect; without a chassis this is null
        // and no effect plays.
        hit.other = hit.part;
        if (breakable && CStr(vehicle->GetClass()->m_name) != "Boss05")
            breakable->Break();
    } else if (breakable) {
        breakable->Break();
    }
    return hit;
}

bool IsNetworkServer()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    return services.isNetworkServer && services.isNetworkServer();
}

// Force along the rocket's direction lifted by 0.5, and a spin about the horizontal axis across it.
void PushTarget(const PhysicObj& rocket, float pushCoefficient, PhysicObj& target)
{
    // The target's mass in the force cancels out in its acceleration. Rocket mass 2 and
    // coefficient 5 give 2 * 5 * 3 = 30 per unit of the lifted direction, whatever the target
    // weighs.
    CVector direction = rocket.GetDirection();
    direction.y += 0.5f;
    const CVector force = direction * (rocket.GetMass() * pushCoefficient * target.GetMass() * 3.0f);
    if (theObjects)
        theObjects->AddToPendingList(&target);
    target.AddForce(force);
    // A zero push coefficient gives a zero force, which has no direction to divide out, so the
    // target's spin is left as it was.
    const float length = force.Length();
    if (!(length > 0.0f))
        return;
    const CVector unit = force * (1.0f / length);
    const float spin = tkx::Range {3.0f, 6.0f}.GetRandom() * rocket.GetMass();
    // Replaces the old spin instead of adding to it. A push along +x gives an axis along -z, a
    // forward tumble; the steeper the push, the smaller the spin.
    target.SetAngularVelocity(CVector {unit.z, 0.0f, -unit.x} * spin);
}

void SpawnImpactEffect(const Object* other, const IGunPrototype* gun, const CVector& position)
{
    const DynamicScene* scene = gDynamicScene;
    if (!scene)
        return;
    const int kind = gun ? gun->GetExplosionKind() : 0;
    if (other->IsKindOf(GeomObjectLandscape::StaticClass())) {
        // Soil is looked up on a grid of 32 units, rounded to the nearest node: x = 47 gives 1 and
        // x = 49 gives 2.
        const SoilProps& soil =
            scene->GetSoilProps(int(position.x / 32.0f + 0.5f), int(position.z / 32.0f + 0.5f));
        PlayEffect(scene->GetExplosionEffectName(kind, soil.m_soilKind), position);
        return;
    }
    if (IsA(other, "VehiclePart")) {
        auto* part = dynamic_cast<IVehiclePart*>(const_cast<Object*>(other));
        if (part && part->HasEffectNode())
            part->StartEffectAtLastHit(scene->GetVehicleExplosionEffectName(kind));
        return;
    }
    if (other->IsKindOf(GeomObjectRoad::StaticClass()))
        PlayEffect(scene->GetRoadExplosionEffectName(kind), position);
    else if (other->IsKindOf(GeomObjectStatics::StaticClass()))
        PlayEffect(scene->GetStaticsExplosionEffectName(kind), position);
    else if (IsA(other, "SimplePhysicObj"))
        PlayEffect(scene->GetVehicleExplosionEffectName(kind), position);
}

}  // namespace

int ShellContact(Object* shellObject, Object* other, dContact* contacts, int* count, bool)
{
    if (*count == 0)
        return 0;
    // With no depth, a first contact that is kept has no penetration for the solver to push out.
    contacts[0].geom.depth = 0;
    auto* shellObj = AsPhysicObj(shellObject);
    IShell* shell = dynamic_cast<IShell*>(shellObject);
    if (!shellObj || !shell || !shellObj->IsAlive())
        return 0;
    const IGunPrototype* gun = shell->GetGunPrototype();
    PhysicObj* shooter = theObjects ? AsPhysicObj(theObjects->GetEntityByObjId(shell->GetShooterId())) : nullptr;
    const bool isMine = IsA(shellObj, "Mine");
    if (!gun && !isMine)
        return 0;
    const Hit hit = FindTarget(other);
    const CVector position = ContactPosition(contacts[0]);

    if (isMine) {
        if (shell->GetArmed() == 0)
            return 0;
        const LiveWorldServices& services = GetLiveWorldServices();
        const Obj* player = services.playerVehicle ? services.playerVehicle() : nullptr;
        // The local player's vehicle does not set off its own mines.
        if (player && shooter == player && hit.target == player)
            return 0;
        if (IsA(other, "GeomObject"))
            return 1;
    }
    shell->ExplodeAt(position);
    if (IsA(other, "Mine")) {
        if (IShell* mine = dynamic_cast<IShell*>(other))
            mine->ExplodeAt(position);
        static_cast<Obj*>(other)->Remove();
    }
    if (gun)
        gun->CreateBlastWave(position, shell->GetGunId());

    // A shell spares its shooter, but a mine may hit the one who laid it. Targets on the shell's
    // own side are skipped here, yet the shell is still used up.
    if (hit.target && hit.part && (hit.target != shooter || isMine)) {
        if (hit.target->GetBelong() != shellObj->GetBelong() || IsNetworkServer())
            shell->OnHit(hit.target, hit.part, contacts);
    } else if (hit.indirect) {
        return 0;
    }
    // The shell is read again below, so Remove must leave the object alive until this handler is
    // done.
    shellObj->Remove();
    if (hit.target && IsA(shellObj, "Rocket"))
        PushTarget(*shellObj, shell->GetPushCoefficient(), *hit.target);

    // The effect needs both the target and the shooter, where there is one, to be updated by
    // physics.
    if (!hit.other || (hit.target && !hit.target->IsUpdatedByPhysics()) ||
        (shooter && !shooter->IsUpdatedByPhysics()))
        return 0;
    SpawnImpactEffect(hit.other, gun, position);
    return 0;
}

}  // namespace ai
