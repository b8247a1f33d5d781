#include "GameLogic/Colliders/BreakableObjectContact.h"

#include "GameLogic/Colliders/ClashDamage.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Wheel.h"

#include <cmath>

namespace ai {
namespace {

// The bonus kind a breakable pays the player.
constexpr int kBreakableBonus = 6;
// Slower than this, a graze plays no hit effect.
constexpr float kLeastHitEffectSpeed = 1.0f;

// What the vehicle's hit did: the breakable's next state, the effect to play, whether the contact
// joints are made.
struct VehicleHit {
    int state;
    CStr effect;
    int result = 1;
};

// The shell explodes where it meets the breakable (a mortar shell only explodes) and makes its
// gun's blast wave there.
void ExplodeShell(IShell& shell, Object* shellObject, const CVector& hitPoint)
{
    shell.ExplodeAt(hitPoint);
    const IGunPrototype* gun = shell.GetGunPrototype();
    if (gun && !IsA(shellObject, "MortarShell"))
        gun->CreateBlastWave(hitPoint, shell.GetGunId());
}

// The shell's hit: a shooter moved by the physics sets the breakable's blast wave off; the shell
// is gone.
CStr ShellHit(IShell& shell, Obj& shellObj, BreakableObject& breakable)
{
    CStr effect;
    PhysicObj* shooter = theObjects ? AsPhysicObj(theObjects->GetEntityByObjId(shell.GetShooterId())) : nullptr;
    if (shooter && shooter->IsUpdatedByPhysics()) {
        if (auto* wave = dynamic_cast<IBlastWave*>(breakable.SpawnBlastWave()))
            wave->SetSourceId(shooter->GetId());
        const IGunPrototype* gun = shell.GetGunPrototype();
        if (gDynamicScene)
            effect = gDynamicScene->GetSurfaceEffectName(breakable.GetEffectType(), gun ? gun->GetExplosionKind() : 0);
    }
    shellObj.Remove();
    return effect;
}

void DamageVehicle(PhysicObj& vehicle, const VehiclePart& part, const BreakableObject& breakable, CVector normal,
                   const CVector& hitPoint, float speed, float energy)
{
    const CVector d = hitPoint - vehicle.GetPosition();
    if (d.Dot(normal) < 0.0f)
        normal = -normal;
    const bool breaks = energy > breakable.GetCriticalHitEnergy() || breakable.GetBreakableState() != BS_STANDING;
    const float hitForce = breaks ? HitForce(breakable) : HitForce(vehicle);
    DamageInfo damage;
    damage.damage = hitForce / GetClashAngleCoeff(vehicle.GetDirection().Dot(d)) * GetClashDamage(speed);
    damage.damageType = DT_BLAST;
    damage.partName = part.GetPartName();
    damage.hitPoint = hitPoint;
    damage.direction = normal;
    damage.secondDirection = normal;
    damage.decal = GetClashDecal(speed);
    vehicle.TakeDamage(damage);
}

// The blast wave of a destroyed breakable throws the vehicle off when the breakable is a bumper.
void ThrowOff(PhysicObj& vehicle, BreakableObject& breakable, IBlastWave& wave)
{
    const GlobalProperties& properties = g_GlobalProperties;
    const CVector away = (vehicle.GetPosition() - breakable.GetPosition()).Normalized();
    if (IsPlayerVehicle(&vehicle))
        vehicle.AddImpulse(away * (vehicle.GetMass() * std::fabs(properties.m_gravity) *
                                   properties.m_mushroomForceCoeffForPlayer));
    else
        vehicle.AddImpulse(away * (wave.GetForce() * properties.m_mushroomForceCoeff));
}

void PayBonus()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    Obj* player = services.localPlayer ? services.localPlayer() : nullptr;
    if (player && player->IsKindOf(Player::StaticClass()))
        static_cast<Player*>(player)->GiveBonus(kBreakableBonus);
}

// A hit hard enough (or on a bumper) breaks the breakable or destroys it with its blast wave.
void Smash(PhysicObj& vehicle, BreakableObject& breakable, VehicleHit& hit)
{
    // Frozen, or another contact of this pass smashed it already.
    if (!breakable.GetCanChangeState() || breakable.IsStateChangePending())
        return;
    if (breakable.IsDestroyable() && breakable.HasBlastWave()) {
        hit.result = 0;
        hit.state = BS_DESTROYED;
        Obj* waveObj = breakable.SpawnBlastWave();
        if (auto* wave = dynamic_cast<IBlastWave*>(waveObj)) {
            breakable.SetBlastHit(true);
            breakable.SetImpactPoint(wave->GetCentre());
            breakable.SetBlastHitEnergy(wave->GetForce());
            if (breakable.TriggersOnVehicle())
                ThrowOff(vehicle, breakable, *wave);
        }
    } else {
        hit.state = BS_BROKEN;
        if (breakable.IsDestroyable())
            hit.result = 0;
    }
    if (IsPlayerVehicle(&vehicle) && breakable.GivesBonus())
        PayBonus();
}

}  // namespace

int BreakableObjectContact(Object* first, Object* second, dContact* contacts, int* count, bool)
{
    if (*count <= 0 || !second || !second->IsKindOf(BreakableObject::StaticClass()))
        return 0;
    auto& breakable = *static_cast<BreakableObject*>(second);
    const CVector hitPoint = ContactPosition(contacts[0]);
    IShell* shell = dynamic_cast<IShell*>(first);
    if (shell)
        ExplodeShell(*shell, first, hitPoint);
    // A destroyable object that a contact of this pass smashed is as good as gone.
    if (!breakable.IsAlive() || (breakable.IsStateChangePending() && breakable.IsDestroyable()))
        return 0;

    VehicleHit hit {breakable.GetBreakableState(), CStr()};
    PhysicObj* partner = nullptr;
    Wheel* wheel = AsWheel(first);
    auto* part = first && !wheel && IsA(first, "VehiclePart") ? static_cast<VehiclePart*>(first) : nullptr;
    if (shell) {
        hit.effect = ShellHit(*shell, *static_cast<Obj*>(first), breakable);
        hit.result = 0;
    } else if (wheel || part) {
        PhysicObj* vehicle = AsPhysicObj(VehicleOf(first));
        if (!vehicle)
            return 1;
        const bool expired = breakable.IsDeadTimeActive() && breakable.GetTimeToCollideWithNpc() <= 0.0f;
        if (expired && IsNpcVehicle(vehicle))
            return 0;
        const CVector normal = ContactNormal(contacts[0]).Normalized();
        const float speed = std::fabs(normal.Dot(vehicle->GetPointVelocity(hitPoint)));
        const float energy = vehicle->GetMass() * speed * speed;
        if (part)
            DamageVehicle(*vehicle, *part, breakable, normal, hitPoint, speed, energy);
        if (energy > breakable.GetCriticalHitEnergy() || breakable.TriggersOnVehicle())
            Smash(*vehicle, breakable, hit);
        else if (speed > kLeastHitEffectSpeed && gDynamicScene)
            hit.effect = gDynamicScene->GetVehicleHitEffectName(breakable.GetEffectType());
        partner = part ? vehicle : static_cast<PhysicObj*>(wheel);
    } else {
        hit.result = 0;
    }

    breakable.SetState(hit.state);
    if (!hit.effect.IsEmpty() && breakable.CanPlayHitEffect() && (!partner || partner->CanPlayHitEffect())) {
        breakable.ResetHitEffectTimer();
        if (partner)
            partner->ResetHitEffectTimer();
        CreateOrientedEffect(hit.effect, hitPoint, breakable.GetRotation(), true, 1.0f);
    }
    return hit.result;
}

}  // namespace ai
