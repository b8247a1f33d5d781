/*
 * Handles the contacts of vehicle parts with other parts, loose objects, ground, roads, statics,
 * member geometry, wheels and water. A handler goes from the part to its owner, decides whether
 * the pair may meet at all, and for a crash lets the clash code apply the damage and return the
 * impact speed, which then picks the sparkles. Damage does not wait for the hit effect timer; only
 * the effects do, so CanPlayHitEffect is asked before the timer is reset. Wheel contacts are
 * handed on to WheelContact after the clash, and water brakes the vehicle without ever making a
 * joint.
 */
#include "GameLogic/Colliders/PartContacts.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "GameLogic/Colliders/ClashDamage.h"
#include "GameLogic/Colliders/ContactEffects.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/Colliders/VehicleContactValues.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/Colliders/SimpleContacts.h"
#include "GameLogic/Colliders/WheelContacts.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Wheel.h"
#include "Engine/scene/nodes/SgNode.h"

#include <cmath>

namespace ai {
namespace {

// Impact speeds of the sparkles: slow ones above the first, full ones above the second.
constexpr float kSlowSparkleSpeed = 1.0f;
constexpr float kSparkleSpeed = 10.0f;
constexpr float kGeomObjMu = 0.2f;

struct Sparkles {
    const char* fast;
    const char* slow;
};
constexpr Sparkles kVehicleSparkles = {"ET_PS_VEHICLESPARKLE", "ET_PS_VEHICLESPARKLE_SLOW"};
constexpr Sparkles kRoadSparkles = {"ET_PS_ROADSPARKLE", "ET_PS_ROADSPARKLE_SLOW"};
constexpr Sparkles kStaticsSparkles = {"ET_PS_STATICSSPARKLE", "ET_PS_STATICSSPARKLE_SLOW"};

VehiclePart* AsPart(Object* object)
{
    return object && object->IsKindOf(VehiclePart::StaticClass()) ? static_cast<VehiclePart*>(object) : nullptr;
}

PhysicObj* OwnerOf(Object* part)
{
    return part && part->IsKindOf(PhysicBody::StaticClass()) ? static_cast<PhysicBody*>(part)->GetOwner() : nullptr;
}

bool IsWreck(const Vehicle* vehicle)
{
    // Goes by whether the vehicle collides with NPC vehicles, not by IsAlive. Null is no wreck, so
    // an owner that is no vehicle does not trigger the rules for wrecks.
    return vehicle && !vehicle->CollidesWithNpcVehicles();
}

void PlaySparkles(const Sparkles& sparkles, float speed, const CVector& position)
{
    // Both limits are exclusive: 12 plays the fast effect, 10 and 5 the slow one, and 1 none.
    if (speed > kSparkleSpeed)
        PlayEffect(sparkles.fast, position);
    else if (speed > kSlowSparkleSpeed)
        PlayEffect(sparkles.slow, position);
}

// The appendix's own collision effect, when the part is exactly of that class.
bool PlayAppendixEffect(Object* part, const CVector& position)
{
    const tkx::Class* appendix = tkx::g_Kernel->FindClass("Appendix");
    const auto* effect = part && appendix && part->GetClass() == appendix ? dynamic_cast<const IAppendix*>(part)
                                                                           : nullptr;
    if (effect)
        PlayEffect(effect->GetCollisionEffectName(), position);
    // True as soon as the part is an appendix, even if its effect name is empty and nothing plays,
    // so the caller does not go on to the other part.
    return effect != nullptr;
}

// A crash of the part's vehicle into static ground or scenery: the damage, then the sparkles of
// the surface while the vehicle may play a hit effect.
int HitScenery(Object* part, const dContact* contacts, int count, const Sparkles& sparkles)
{
    Vehicle* vehicle = AsVehicle(OwnerOf(part));
    if (!vehicle || count <= 0)
        return 1;
    // The damage is applied before the effect timer is asked, so a crash still counts while the
    // effects are held back.
    const float speed = ApplyClashDamage(vehicle, nullptr, contacts[0], true, false, AsPart(part), nullptr);
    if (!vehicle->CanPlayHitEffect())
        return 1;
    // A touch too slow for sparkles leaves the timer alone and does not hold back the effect of a
    // harder hit soon after.
    if (speed > kSlowSparkleSpeed)
        vehicle->ResetHitEffectTimer();
    PlaySparkles(sparkles, speed, ContactPosition(contacts[0]));
    return 1;
}

}  // namespace

int PartPartContact(Object* first, Object* second, dContact* contacts, int* count, bool)
{
    PhysicObj* ownerA = OwnerOf(first);
    PhysicObj* ownerB = OwnerOf(second);
    if (!ownerA || !ownerB || *count <= 0)
        return 1;
    Vehicle* vehicleA = AsVehicle(ownerA);
    Vehicle* vehicleB = AsVehicle(ownerB);
    // Two owners that are no vehicles simply collide, without damage or sparkles.
    if (!vehicleA && !vehicleB)
        return 1;
    if (IsLiveNetworkGame()) {
        // In a network game living vehicles meet only living ones. An owner that is no vehicle
        // counts as not alive, so it meets a wreck but lets a living vehicle through.
        if ((vehicleA && vehicleA->IsAlive()) != (vehicleB && vehicleB->IsAlive()))
            return 0;
    } else if ((IsWreck(vehicleA) && IsNpcVehicle(vehicleB)) || (IsWreck(vehicleB) && IsNpcVehicle(vehicleA))) {
        // Outside network games wrecks let NPC vehicles through, yet still stop the player's.
        return 0;
    }
    const float speed = ApplyClashDamage(ownerA, ownerB, contacts[0], vehicleA != nullptr, vehicleB != nullptr,
                                         AsPart(first), AsPart(second));
    // Both owners must be ready, and both timers restart below, so either one can hold back the
    // effects of the pair.
    if (!ownerA->CanPlayHitEffect() || !ownerB->CanPlayHitEffect())
        return 1;
    const CVector position = ContactPosition(contacts[0]);
    if (speed > kSlowSparkleSpeed) {
        ownerA->ResetHitEffectTimer();
        ownerB->ResetHitEffectTimer();
        // The second part is tried only when the first is no appendix. The sparkles below play in
        // addition to this effect.
        if (!PlayAppendixEffect(first, position))
            PlayAppendixEffect(second, position);
    }
    PlaySparkles(kVehicleSparkles, speed, position);
    return 1;
}

int DummyPartContact(Object* dummy, Object* part, dContact* contacts, int* count, bool)
{
    PhysicObj* owner = OwnerOf(part);
    PhysicObj* dummyObj = AsPhysicObj(dummy);
    if (!dummyObj || !owner || *count <= 0)
        return 1;
    if (IsExpiredLooseObject(dummy) && IsNpcVehicle(owner))
        return 0;
    float speed = 0.0f;
    // For an owner that is no vehicle the speed stays 0, so no damage, timer reset or sparkles
    // follow, and the contacts are just kept.
    if (AsVehicle(owner))
        speed = ApplyClashDamage(owner, dummyObj, contacts[0], true, false, AsPart(part), nullptr);
    if (!owner->CanPlayHitEffect())
        return 1;
    if (speed > kSlowSparkleSpeed)
        owner->ResetHitEffectTimer();
    // An object whose body is asleep sparkles like scenery, one that is awake like another
    // vehicle.
    const bool moving = (dummyObj->GetState() & PS_BODY_AWAKE) != 0;
    PlaySparkles(moving ? kVehicleSparkles : kStaticsSparkles, speed, ContactPosition(contacts[0]));
    return 1;
}

int PartLandscapeContact(Object* part, Object*, dContact* contacts, int* count, bool)
{
    Vehicle* vehicle = AsVehicle(OwnerOf(part));
    if (!vehicle || *count <= 0)
        return 1;
    const float speed = ApplyClashDamage(vehicle, nullptr, contacts[0], true, false, AsPart(part), nullptr);
    // Ground has no slow sparkles: at speed 5 the damage is dealt but nothing plays and the timer
    // is left alone.
    if (speed > kSparkleSpeed && vehicle->CanPlayHitEffect() && gDynamicScene) {
        vehicle->ResetHitEffectTimer();
        const CVector position = ContactPosition(contacts[0]);
        PlayEffect(gDynamicScene->GetSparkleEffectName(GetSoilAt(position)), position);
    }
    return 1;
}

int PartRoadContact(Object* part, Object*, dContact* contacts, int* count, bool swapped)
{
    if (!AsVehicle(OwnerOf(part)))
        return 1;
    if (CVAR(ai_tweak_vehicle_normals).GetB())
        for (int i = 0; i < *count; ++i) {
            dReal* n = contacts[i].geom.normal;
            // ODE contact normals point towards the first geom. When that is the part the normal
            // must point up, and when swapped, down; so (0, -1, 0) unswapped becomes (0, 1, 0).
            const bool wrongWay = swapped ? n[1] >= 0.0 : n[1] < 0.0;
            // Only nearly vertical normals are turned; one that leans to the side, as at a kerb,
            // stays as it came.
            if (wrongWay && std::fabs(n[0]) < kVerticalNormal && std::fabs(n[2]) < kVerticalNormal)
                for (int k = 0; k < 3; ++k)
                    n[k] = -n[k];
        }
    // Must follow the loop, because the clash reads the first contact with its corrected normal.
    return HitScenery(part, contacts, *count, kRoadSparkles);
}

int PartStaticsContact(Object* part, Object*, dContact* contacts, int* count, bool)
{
    return HitScenery(part, contacts, *count, kStaticsSparkles);
}

int PartGeomObjContact(Object* part, Object* geomObj, dContact* contacts, int* count, bool)
{
    if (IsSettledJointedMember(geomObj)) {
        *count = 0;
        return 0;
    }
    PhysicObj* owner = OwnerOf(part);
    Vehicle* vehicle = AsVehicle(owner);
    // Asked after the settled check, so a pair dropped there never reaches the vehicle.
    if (vehicle && !vehicle->TakeGeomObjContact()) {
        *count = 0;
        return 0;
    }
    // IsNpcVehicle answers false for null, so a part without an owner goes on to the surface
    // setup.
    if (IsExpiredDebrisMember(geomObj) && IsNpcVehicle(owner))
        return 0;
    SetGeomObjContactSurface(contacts, *count);
    // Written after the common surface, so these three values hold for vehicle parts whatever that
    // call set.
    for (int i = 0; i < *count; ++i) {
        contacts[i].surface.mu = kGeomObjMu;
        contacts[i].surface.soft_erp = kGeomObjContactErp;
        contacts[i].surface.soft_cfm = kGeomObjContactCfm;
    }
    return 1;
}

int PartWheelContact(Object* part, Object* wheelObject, dContact* contacts, int* count, bool swapped)
{
    PhysicObj* owner = OwnerOf(part);
    Vehicle* partVehicle = AsVehicle(owner);
    const Wheel* wheel =
        wheelObject && wheelObject->IsKindOf(Wheel::StaticClass()) ? static_cast<Wheel*>(wheelObject) : nullptr;
    Vehicle* wheelVehicle = wheel ? wheel->GetVehicle() : nullptr;
    if (IsLiveNetworkGame()) {
        // A loose wheel counts as idle, but a part without an owner does not. Idle meets idle and
        // living meets living, so a loose wheel passes through a living vehicle's part.
        const bool wheelIdle = !wheelVehicle || !wheelVehicle->IsAlive();
        const bool partIdle = owner && !owner->IsAlive();
        if (wheelIdle != partIdle)
            return 0;
    } else if (IsExpiredLooseObject(wheelObject) || IsWreck(wheelVehicle)) {
        // An expired loose wheel or a wreck's wheel lets NPC parts through; the next branch is the
        // mirror case, a wreck's part against an NPC vehicle's wheel.
        if (IsNpcVehicle(owner))
            return 0;
    } else if (IsWreck(partVehicle) && IsNpcVehicle(wheelVehicle)) {
        return 0;
    }
    // A loose wheel has no vehicle to clash with and goes straight to the wheel handler.
    if (wheelVehicle && *count > 0)
        VehicleClash(owner, wheelVehicle, contacts[0], AsPart(part), nullptr);
    // The wheel becomes the first object here, so the order flag turns round: geoms that came as
    // part, wheel are the swapped order for WheelContact.
    return WheelContact(wheelObject, part, contacts, count, !swapped);
}

int PartWaterContact(Object* partObject, Object*, dContact* contacts, int* count, bool)
{
    VehiclePart* part = AsPart(partObject);
    Vehicle* vehicle = AsVehicle(OwnerOf(partObject));
    if (!part || !vehicle)
        return 0;
    const CVector velocity = vehicle->GetLinearVelocity();
    const CVector& size = vehicle->GetSize();
    // Drag against the motion, growing with the speed and with width times height of the whole
    // vehicle, not of the part: velocity (0, 0, 10) and size 2 by 1.5 give a force of (0, 0, -30).
    // It comes before the speed test, so a slow vehicle is braked too, only without a splash.
    vehicle->AddForce(-velocity * (size.x * size.y));
    if (velocity.Length() < kLeastWaterSpeed || *count <= 0)
        return 0;
    const CVector position = ContactPosition(contacts[0]);
    const Quaternion rotation = vehicle->GetRotation();
    // Made at the first fast contact and kept by the part; later contacts only move it.
    if (!part->GetWaterEffect())
        part->SetWaterEffect(CreateSurfaceEffect(kWaterSplashEffect, position, rotation));
    // Asked again because the creation may have left the part without an effect.
    if (SgNode* effect = part->GetWaterEffect()) {
        effect->SetOrigin(position);
        effect->SetRotation(rotation);
    }
    // Repeated at each contact that gets this far; a vehicle that has become too slow returns
    // above and no longer renews its splash.
    part->KeepWaterEffectActive();
    return 0;
}

}  // namespace ai
