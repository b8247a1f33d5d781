/*
 * Turns the impact speed at a contact into damage for the vehicles involved and delivers it.
 * VehicleClash fills in missing parts and calls ApplyClashDamage, which puts a vehicle first in
 * the pair, lets ComputeClashDamage work out both shares and then calls TakeDamage on the
 * vehicles. Both shares rest on the same speed and angle factors and are fixed before either side
 * is damaged. The tuning values come from g_GlobalProperties at the time of the call.
 */
#include "GameLogic/Colliders/ClashDamage.h"

#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Vehicle.h"

#include <cmath>
#include <utility>

namespace ai {
namespace {

// About the cosine of 45 degrees: between unit vectors, a hit within that angle of the object's
// direction counts as frontal.
constexpr float kFrontCosine = 0.707f;
// Above this impact speed a crash leaves a clash decal.
constexpr float kDecalSpeed = 20.0f;
constexpr float kLeastThrowForce = 0.01f;

float RammingCoeff(const PhysicObj& object, bool isVehicle)
{
    // The flag is tested before the class, so an object the caller does not treat as a vehicle
    // gets the neutral factor 1.
    return isVehicle && object.IsKindOf(Vehicle::StaticClass()) ? static_cast<const Vehicle&>(object).GetRammingCoeff()
                                                                : 1.0f;
}

bool IsPhysicsActive(const PhysicObj& object)
{
    return (object.GetState() & PS_BODY_AWAKE) != 0;
}

// The pusher's ThrowForce throws the other away from it, harder head-on.
void Throw(const Vehicle& pusher, Vehicle& other)
{
    const CVector away = (other.GetPosition() - pusher.GetPosition()).Normalized();
    const float factor = GetClashAngleCoeff(pusher.GetDirection().Dot(away));
    other.AddImpulse(away * (pusher.GetThrowForce() * factor));
}

}  // namespace

float HitForce(const PhysicObj& object)
{
    const auto* prototype = dynamic_cast<const PhysicObjPrototypeInfo*>(object.GetPrototypeInfo());
    return prototype ? prototype->GetHitForce() : 0.0f;
}

int GetClashDecal(float impactSpeed)
{
    return impactSpeed > kDecalSpeed && gDynamicScene ? gDynamicScene->GetClashDecalIndex() : -1;
}

float GetClashDamage(float impactSpeed)
{
    const GlobalProperties& properties = g_GlobalProperties;
    if (impactSpeed < properties.m_minHitVelocity)
        return 0.0f;
    // Linear in the speed: with a GlobalClashCoeff of 2 and a UnitClashVelocity of 10, an impact
    // at 15 gives 3.
    return properties.m_globalClashCoeff / properties.m_unitClashVelocity * impactSpeed;
}

float GetClashAngleCoeff(float cosine)
{
    const GlobalProperties& properties = g_GlobalProperties;
    return cosine > kFrontCosine ? properties.m_frontClashCoeff : properties.m_sideClashCoeff;
}

float GetClashAngleFactor(const PhysicObj& object, const CVector& point)
{
    return GetClashAngleCoeff(object.GetDirection().Dot((point - object.GetPosition()).Normalized()));
}

float ComputeClashDamage(PhysicObj& a, PhysicObj* b, const CVector& point, const CVector& normal, float& speed,
                         DamageInfo& damageOfA, bool aIsVehicle, bool bIsVehicle)
{
    const CVector towardPoint = (point - a.GetPosition()).Normalized();
    // Without b the relative velocity is a's own velocity at the point, as against something
    // standing still.
    CVector relative = a.GetPointVelocity(point);
    if (b)
        relative -= b->GetPointVelocity(point);
    CVector n = normal.Normalized();
    // The contact normal may point either way, so it is turned to lead from a's centre towards the
    // point. This lets callers swap the pair without touching the contact.
    if (n.Dot(towardPoint) < 0.0f)
        n = -n;
    speed = std::fabs(n.Dot(relative));
    const float speedFactor = GetClashDamage(speed);
    // An object's own angle factor divides the damage it takes and multiplies the damage it deals.
    // With hit forces 10 for a and 20 for b, factors 2 and 1 and all else 1, a takes 20 * 1 / 2 =
    // 10 and b takes 10 * 2 / 1 = 20.
    const float factorA = GetClashAngleFactor(a, point);
    const float factorB = b && bIsVehicle ? GetClashAngleFactor(*b, point) : 1.0f;
    const float rammingA = RammingCoeff(a, aIsVehicle);
    const float rammingB = b ? RammingCoeff(*b, bIsVehicle) : 1.0f;
    const float hitForceB = b ? HitForce(*b) : HitForce(a) * g_GlobalProperties.m_staticClashCoeff;
    damageOfA.damage = hitForceB * rammingB * factorB / factorA * speedFactor;
    damageOfA.damageType = DT_BLAST;
    damageOfA.hitPoint = point;
    damageOfA.direction = n;
    damageOfA.secondDirection = n;
    damageOfA.decal = GetClashDecal(speed);
    return HitForce(a) * rammingA * factorA / factorB * speedFactor;
}

float ApplyClashDamage(PhysicObj* a, PhysicObj* b, const dContact& contact, bool aIsVehicle, bool bIsVehicle,
                       VehiclePart* partA, VehiclePart* partB)
{
    // After the swap a is a vehicle whenever either object is one, so the code below needs to
    // treat only b as optional.
    if (!aIsVehicle && bIsVehicle) {
        std::swap(a, b);
        std::swap(partA, partB);
        std::swap(aIsVehicle, bIsVehicle);
    }
    // The flag must go together with the pointer, since the later branches test bIsVehicle alone
    // before they use b.
    if (b && !IsPhysicsActive(*b)) {
        b = nullptr;
        partB = nullptr;
        bIsVehicle = false;
    }
    if (!a || (!aIsVehicle && !bIsVehicle))
        return 0.0f;
    DamageInfo damage;
    float speed = 0.0f;
    // A b that is not a vehicle is passed as null, so its velocity and hit force play no part even
    // when it is moving.
    const float damageOfB = ComputeClashDamage(*a, bIsVehicle ? b : nullptr, ContactPosition(contact),
                                               ContactNormal(contact), speed, damage, aIsVehicle, bIsVehicle);
    if (aIsVehicle) {
        damage.partName = partA ? partA->GetPartName() : CStr();
        if (bIsVehicle)
            damage.source = damage.second = b->GetId();
        a->TakeDamage(damage);
    }
    if (bIsVehicle) {
        // The record filled for a is reused for b: point, type and decal stay, while part, amount
        // and directions are replaced. The directions are reversed because they led away from a's
        // centre.
        damage.partName = partB ? partB->GetPartName() : CStr();
        damage.direction = -damage.direction;
        damage.secondDirection = -damage.secondDirection;
        damage.damage = damageOfB;
        if (aIsVehicle)
            damage.source = damage.second = a->GetId();
        b->TakeDamage(damage);
    }
    return speed;
}

void VehicleClash(Obj* a, Obj* b, const dContact& contact, VehiclePart* partA, VehiclePart* partB)
{
    Vehicle* vehicleA = AsVehicle(a);
    Vehicle* vehicleB = AsVehicle(b);
    // The assignment inside the condition is intended: it stores the chassis as the missing part,
    // and the crash is dropped only if that lookup gives null too.
    if (vehicleA && !partA && !(partA = vehicleA->GetPartByName("CHASSIS")))
        return;
    if (vehicleB && !partB && !(partB = vehicleB->GetPartByName("CHASSIS")))
        return;
    ApplyClashDamage(AsPhysicObj(a), AsPhysicObj(b), contact, vehicleA != nullptr, vehicleB != nullptr, partA, partB);
    if (!vehicleA || !vehicleB)
        return;
    // At most one throw happens per call, and vehicleA is tested first.
    if (vehicleA->IsPlayerVehicle() && vehicleA->GetThrowForce() > kLeastThrowForce)
        Throw(*vehicleA, *vehicleB);
    else if (vehicleB->IsPlayerVehicle() && vehicleB->GetThrowForce() > kLeastThrowForce)
        Throw(*vehicleB, *vehicleA);
}

}  // namespace ai
