/*
 * Decides what happens when zombies and physic units are touched by each other, vehicles, shells
 * and blast waves. Each handler first casts both sides to the interfaces it needs and leaves early
 * when one is missing. Zombies take a filled damage record and then a knock through SetCause,
 * while units are killed outright: the hit is stored, a record without damage names the killer,
 * and Kill follows. Nearly all paths answer 0, so the monster makes no contact joint and its
 * reaction comes from these calls alone. An INVALID_ID shooter means that nobody is credited, and
 * for zombies also that no damage is dealt.
 */
#include "GameLogic/Colliders/MonsterContacts.h"

#include "Core/cvar/EngineConfig.h"
#include "GameLogic/Colliders/ApproachSpeed.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"

#include <algorithm>

namespace ai {
namespace {

// Upper limits of the knock only; the damage is not capped by them.
constexpr float kMaxVehicleKnock = 20.0f;
constexpr float kMaxShellKnock = 10.0f;
constexpr float kMaxUnitBlastHit = 20.0f;
constexpr float kTouchDepth = 0.2f;
constexpr float kTouchSpeed = 0.1f;
// Serves for blast waves as well as shells.
constexpr int kShellDeathAnimation = 8;
constexpr int kVehicleDeathAnimation = 9;

Obj* AsObj(Object* object)
{
    return object && object->IsKindOf(Obj::StaticClass()) ? static_cast<Obj*>(object) : nullptr;
}

ObjId IdOf(Object* object)
{
    const Obj* obj = AsObj(object);
    return obj ? obj->GetId() : INVALID_ID;
}

bool IsUpright(int state)
{
    // Relies on the enum order: idle 2, wander 3 and chase 4 are neighbours, so a state inserted
    // among them would count as upright too. Attack, 5, does not.
    return state >= ZS_IDLE && state <= ZS_CHASE;
}

// The hit point and the contact normal of the first contact.
void SetContactOf(DamageInfo& damage, const dContact& contact)
{
    damage.hitPoint = ContactPosition(contact);
    damage.secondDirection = ContactNormal(contact);
}

// The id of a wheel's vehicle, a part's owner or the object itself.
ObjId CarrierId(Object* object)
{
    // Only ids are read. Unlike VehicleOf, a part whose owner is no vehicle still gives that
    // owner's id.
    if (IsA(object, "Wheel"))
        return static_cast<Obj*>(object)->GetParentId();
    if (object && object->IsKindOf(PhysicBody::StaticClass()))
        return static_cast<PhysicBody*>(object)->GetOwnerId();
    return IdOf(object);
}

// A record of no damage that names who killed the unit.
void TellKiller(Obj& unit, ObjId source, ObjId second)
{
    DamageInfo damage;
    damage.source = source;
    damage.second = second;
    unit.TakeDamage(damage);
}

void Kill(IPhysicUnit& unit, int animation)
{
    // Set before the dead flag, so the choice of animation is in place when SetDead runs.
    unit.SetAnimationParam(kPhysicUnitDeathParam, animation);
    unit.SetDead(true);
}

}  // namespace

int ZombieZombieContact(Object* zombie, Object* other, dContact*, int*, bool)
{
    const auto* first = dynamic_cast<const IZombie*>(zombie);
    const auto* second = dynamic_cast<const IZombie*>(other);
    return first && second && IsUpright(first->GetState()) && IsUpright(second->GetState()) ? 1 : 0;
}

int ZombieVehicleContact(Object* zombieObject, Object* other, dContact* contacts, int*, bool)
{
    auto* zombie = dynamic_cast<IZombie*>(zombieObject);
    Obj* zombieObj = AsObj(zombieObject);
    // An object without the zombie interface keeps its contacts and collides like a plain body.
    if (!zombie || !zombieObj)
        return 1;
    // A zombie already on the ground takes no second hit from the vehicle, which passes over it.
    // The ZS_DOWN set at the end of this handler leads here at the next contact.
    if (zombie->GetState() == ZS_DOWN)
        return 0;
    const Obj* vehicle = VehicleOf(other);
    if (!vehicle)
        return 1;
    const float speed = GetApproachSpeed(contacts[0]);
    // A speed of exactly 1 still counts as slow. The contacts are kept, so the zombie and the
    // vehicle block each other.
    if (speed <= 1.0f) {
        if (IsPlayerVehicle(vehicle))
            zombie->SetState(ZS_ATTACK);
        return 1;
    }
    DamageInfo damage;
    damage.source = vehicle->GetId();
    // Speed 4 gives damage 12 and knock 4; speed 30 gives damage 90, but the knock stops at 20.
    damage.damage = 3.0f * speed;
    damage.damageType = DT_PIERCING;
    SetContactOf(damage, contacts[0]);
    zombieObj->TakeDamage(damage);
    zombie->SetCause(damage.hitPoint, std::min(speed, kMaxVehicleKnock), true);
    zombie->SetState(ZS_DOWN);
    return 0;
}

int ZombieShellContact(Object* zombieObject, Object* shellObject, dContact* contacts, int*, bool)
{
    auto* zombie = dynamic_cast<IZombie*>(zombieObject);
    Obj* zombieObj = AsObj(zombieObject);
    auto* shell = dynamic_cast<IShell*>(shellObject);
    Obj* shellObj = AsObj(shellObject);
    if (!zombie || !zombieObj || !shell || !shellObj)
        return 0;
    const CVector position = ContactPosition(contacts[0]);
    const bool plasma = IsA(shellObject, "PlasmaBunch");
    if (plasma)
        zombie->Ignite();
    else if (IsA(shellObject, "Rocket") || IsA(shellObject, "MortarShell") || IsA(shellObject, "Bullet"))
        shell->ExplodeAt(position);
    if (shell->GetShooterId() != INVALID_ID) {
        DamageInfo damage;
        shell->FillDamage(damage);
        // Comes after FillDamage, so the hit point and second direction are those of this contact
        // whatever the shell wrote there.
        SetContactOf(damage, contacts[0]);
        zombieObj->TakeDamage(damage);
        // Damage 6 knocks with 6, damage 25 with 10.
        zombie->SetCause(position, std::min(damage.damage, kMaxShellKnock), true);
    }
    const IGunPrototype* gun = shell->GetGunPrototype();
    if (gun && gDynamicScene)
        PlayEffect(gDynamicScene->GetUnitExplosionEffectName(gun->GetExplosionKind()), position);
    // Removal comes last because the shooter, the damage and the gun prototype above are all read
    // from the shell.
    if (!plasma)
        shellObj->Remove();
    return 0;
}

int ZombieBlastWaveContact(Object* zombieObject, Object* waveObject, dContact* contacts, int*, bool)
{
    auto* zombie = dynamic_cast<IZombie*>(zombieObject);
    const PhysicObj* zombieObj = AsPhysicObj(zombieObject);
    const auto* wave = dynamic_cast<const IBlastWave*>(waveObject);
    if (!zombie || !zombieObj || !wave)
        return 0;
    const CVector centre = wave->GetCentre();
    // Only the damage depends on a shooter; a wave without one still floors the zombie below.
    if (wave->GetShooterId() != INVALID_ID) {
        DamageInfo damage;
        damage.source = wave->GetShooterId();
        damage.second = IdOf(waveObject);
        // Falls off linearly from the centre: damage 100 and radius 20 give 75 at distance 5 and 0
        // at distance 20. The distance is that of the zombie's position, not of the contact point.
        damage.damage = wave->GetDamage() * (1.0f - (zombieObj->GetPosition() - centre).Length() / wave->GetRadius());
        damage.damageType = DT_BLAST;
        SetContactOf(damage, contacts[0]);
        static_cast<Obj*>(zombieObject)->TakeDamage(damage);
    }
    // The cause is the centre of the wave and not the contact point, so the knock is reckoned from
    // where the blast began.
    zombie->SetCause(centre, std::min(wave->GetForce(), kMaxShellKnock), true);
    zombie->SetState(ZS_DOWN);
    return 0;
}

int PhysicUnitShellContact(Object* unitObject, Object* shellObject, dContact* contacts, int*, bool)
{
    auto* unit = dynamic_cast<IPhysicUnit*>(unitObject);
    Obj* unitObj = AsObj(unitObject);
    auto* shell = dynamic_cast<IShell*>(shellObject);
    const PhysicObj* shellObj = AsPhysicObj(shellObject);
    if (!unit || !unitObj || !shell || !shellObj)
        return 0;
    // The strength comes from the config variable, not from the shell's damage. The hit is stored
    // before Kill, so it is known when the unit dies.
    unit->SetHit(shellObj->GetPosition(), CVAR(ai_ragdoll_shell_coeff).GetF());
    // The killer is named before the unit is marked dead; a shell without a shooter kills it just
    // the same, with nobody named.
    if (shell->GetShooterId() != INVALID_ID)
        TellKiller(*unitObj, shell->GetShooterId(), shellObj->GetId());
    Kill(*unit, kShellDeathAnimation);
    if (IsA(shellObject, "Bullet"))
        shell->ExplodeAt(ContactPosition(contacts[0]));
    return 0;
}

int PhysicUnitBlastWaveContact(Object* unitObject, Object* waveObject, dContact*, int*, bool)
{
    auto* unit = dynamic_cast<IPhysicUnit*>(unitObject);
    Obj* unitObj = AsObj(unitObject);
    const auto* wave = dynamic_cast<const IBlastWave*>(waveObject);
    if (!unit || !unitObj || !wave)
        return 0;
    // The force is used up to 20, so a wave of force 50 hits with 20.
    unit->SetHit(wave->GetCentre(), std::min(wave->GetForce(), kMaxUnitBlastHit));
    if (wave->GetShooterId() != INVALID_ID)
        TellKiller(*unitObj, wave->GetShooterId(), IdOf(waveObject));
    Kill(*unit, kShellDeathAnimation);
    return 0;
}

int PhysicUnitVehicleContact(Object* unitObject, Object* other, dContact* contacts, int* count, bool)
{
    auto* unit = dynamic_cast<IPhysicUnit*>(unitObject);
    Obj* unitObj = AsObj(unitObject);
    if (!unit || !unitObj)
        return 0;
    // The depth is the greatest of all the contacts, while the speed is taken from the first
    // alone. Depths 0.05 and 0.25 therefore rule out a light touch even at speed 0.
    dReal deepest = 0.0;
    for (int i = 0; i < *count; ++i)
        deepest = std::max(deepest, contacts[i].geom.depth);
    if (deepest < kTouchDepth && GetApproachSpeed(contacts[0]) < kTouchSpeed) {
        unit->Touch();
        return 0;
    }
    const ObjId vehicleId = CarrierId(other);
    // With no vehicle or owner to blame the unit stays alive, although the touch was not a light
    // one.
    if (vehicleId != INVALID_ID) {
        TellKiller(*unitObj, vehicleId, vehicleId);
        Kill(*unit, kVehicleDeathAnimation);
    }
    return 0;
}

}  // namespace ai
