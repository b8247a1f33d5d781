// BlastWave::Apply: what a blast wave does to one object its sphere touches.
#include "Core/cvar/EngineConfig.h"
#include "Core/Kernel.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/BlastWavePrototypeInfo.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/Mine.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"

#include <cmath>

namespace ai {
namespace {

// The bonus kind a breakable pays the player.
constexpr int kBreakableBonus = 6;
// The float 2^-23, under the square root of each normalisation.
constexpr float kEpsilon = 1.1920929e-7f;
// Added to a direction of unit length, this tilts a level push upward by about 6 degrees.
constexpr float kLift = 0.1f;

CVector Normalised(const CVector& v)
{
    // The epsilon keeps the divisor above zero, so a zero vector stays zero and does not turn into
    // NaN.
    return v / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + kEpsilon);
}

// Away from the centre and a little up; coincident points give straight up.
CVector PushDirection(const CVector& centre, const CVector& position)
{
    // The inner normalisation makes the lift independent of distance. An object level with the
    // centre along x gives (1, 0.1, 0), scaled to about (0.995, 0.0995, 0).
    return Normalised(Normalised(position - centre) + CVector(0.0f, kLift, 0.0f));
}

Obj* SourceOf(const BlastWave& wave)
{
    return wave.GetSourceId() != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(wave.GetSourceId()) : nullptr;
}

// The owner of a gun source, for scenery also a vehicle source; the wave itself otherwise.
ObjId CreditedId(const BlastWave& wave, bool vehicleSourceCounts)
{
    // The source may have gone since the wave was made; the result is then the wave's own id.
    Obj* source = SourceOf(wave);
    if (source && source->IsKindOf(Gun::StaticClass()) && static_cast<Gun*>(source)->GetOwner())
        return static_cast<Gun*>(source)->GetOwner()->GetId();
    if (vehicleSourceCounts && source && source->IsKindOf(Vehicle::StaticClass()))
        return source->GetId();
    return wave.GetId();
}

// Runs for each contact of the wave with a vehicle part, so damage and push are shares of the
// owner's total and not the whole blast.
void HitVehiclePart(const BlastWave& wave, PhysicBody& part, const dContact& contact, const CVector& push,
                    float distance)
{
    PhysicObj* owner = part.GetOwner();
    if (!owner)
        return;
    const auto* complex = owner->IsKindOf(ComplexPhysicObj::StaticClass()) ? static_cast<ComplexPhysicObj*>(owner)
                                                                             : nullptr;
    // With 5 parts a damage of 100 at the part's distance becomes 20 for each contact. The divisor
    // is the number of parts the owner has, not the number touched. It stays at least 1, which
    // avoids a division by zero.
    const float parts = complex && !complex->GetParts().empty() ? float(complex->GetParts().size()) : 1.0f;
    // A network client deals no damage here, but still goes on to the impulse below.
    if (!IsLiveNetworkClient()) {
        DamageInfo damage;
        // With false, a vehicle as source is not credited and the wave's id goes in.
        damage.source = CreditedId(wave, false);
        damage.second = wave.GetId();
        damage.hurtsFriends = true;
        damage.damage = wave.GetDamageAt(distance) / parts;
        damage.damageType = DT_BLAST;
        if (part.IsKindOf(VehiclePart::StaticClass()))
            damage.partName = static_cast<VehiclePart&>(part).GetPartName();
        damage.hitPoint = ContactPosition(contact);
        damage.direction = ContactNormal(contact);
        damage.secondDirection = damage.direction;
        owner->TakeDamage(damage);
    }
    if (!owner->IsKindOf(Vehicle::StaticClass()))
        return;
    // In a network game the push goes to the local player's vehicle alone. Stopping is the
    // reverse: it spares the local vehicle, which is pushed instead.
    const Obj* localVehicle = GetLivePlayerVehicle();
    const auto* prototype = static_cast<const BlastWavePrototypeInfo*>(wave.GetPrototypeInfo());
    // The impulse takes away one share of the momentum: mass 1000 at speed 10 with 5 parts gives
    // 2000 against the motion.
    if (prototype && prototype->StopsTargetVehicle() && owner != localVehicle)
        owner->AddImpulse(owner->GetLinearVelocity() * (-owner->GetMass() / parts));
    else if (owner == localVehicle || !IsLiveNetworkGame())
        owner->AddImpulse(push * (wave.GetForceAt(distance) / parts));
}

void HitBreakable(const BlastWave& wave, BreakableObject& breakable, float distance)
{
    // Breaking is decided by the force curve; the damage intensity plays no part.
    const float energy = wave.GetForceAt(distance);
    const float threshold = breakable.GetCriticalHitEnergy() * CVAR(ai_bo_activate_coeff).GetF();
    // A hit equal to the threshold does not break the object. With critical energy 50 and a
    // coefficient of 2, energy 100 is still too weak, though an accumulating object is worn down
    // by it and may give way to a later wave.
    if (energy <= threshold) {
        if (breakable.IsAccumulatingHitEnergy())
            breakable.DecreaseCriticalHitEnergy(energy);
        return;
    }
    // Either the hit data or the effect name is set before the change to BS_DESTROYED, so it is in
    // place when the state changes.
    if (breakable.IsDestroyable()) {
        breakable.SetBlastHit(true);
        breakable.SetBlastHitPoint(wave.GetPosition());
        breakable.SetBlastHitEnergy(energy);
    } else if (gDynamicScene) {
        breakable.SetDestroyEffectName(
            gDynamicScene->GetSurfaceEffectName(breakable.GetDestroyEffectType(), wave.GetExplosionKind()));
    }
    breakable.SetState(BS_DESTROYED);
    const Obj* localVehicle = GetLivePlayerVehicle();
    // Here a vehicle source counts too, so the player is paid for blasts from the vehicle itself
    // as well as from its guns.
    if (localVehicle && localVehicle->GetId() == CreditedId(wave, true) && breakable.GivesBonus()) {
        const LiveWorldServices& services = GetLiveWorldServices();
        Obj* player = services.localPlayer ? services.localPlayer() : nullptr;
        if (player && player->IsKindOf(Player::StaticClass()))
            static_cast<Player*>(player)->GiveBonus(kBreakableBonus);
    }
}

}  // namespace

// Sorts the touched object by class and hands it to the matching reaction. Bodies are dealt with
// first and return early, so the later branches see whole objects. Other classes are left alone.
int BlastWave::Apply(Object* waveObject, Object* other, dContact* contacts, int* count, bool)
{
    auto* wave = dynamic_cast<BlastWave*>(waveObject);
    // The count check also guards the use of contacts[0] below.
    if (!wave || !other || !contacts || !count || *count <= 0)
        return 0;
    const CVector centre = wave->GetPosition();
    if (other->IsKindOf(PhysicBody::StaticClass())) {
        auto* part = static_cast<PhysicBody*>(other);
        // Distance and direction are taken from the part's geom, not the vehicle's position, so
        // parts nearer the centre get a stronger hit.
        const CVector position = part->GetGeomPosition();
        if (part->IsKindOf(VehiclePart::StaticClass()))
            HitVehiclePart(*wave, *part, contacts[0], PushDirection(centre, position), (position - centre).Length());
        return 0;
    }
    PhysicObj* target = AsPhysicObj(other);
    if (!target)
        return 0;
    const CVector position = target->GetPosition();
    const float distance = (position - centre).Length();
    if (target->IsKindOf(BreakableObject::StaticClass())) {
        HitBreakable(*wave, *static_cast<BreakableObject*>(target), distance);
    } else if (target->IsKindOf(GeomObj::StaticClass()) || target->IsKindOf(DummyObject::StaticClass())) {
        // These objects take the full force in one impulse, with no division by parts.
        target->AddImpulse(PushDirection(centre, position) * wave->GetForceAt(distance));
    } else if (target->IsKindOf(Mine::StaticClass())) {
        // Distance does not matter for a mine: being touched is enough.
        static_cast<Mine*>(target)->GoOff();
    }
    return 0;
}

}  // namespace ai
