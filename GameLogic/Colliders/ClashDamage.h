// The damage of a crash between two objects, at least one of them a vehicle: the impact speed
// along the contact normal, the speed factor of the global clash properties, each object's angle
// factor (front or side hit), the hit forces and the vehicles' ramming coefficients. An object
// that is not a vehicle or whose physics is not active counts as static scenery: the vehicle's own
// hit force times StaticClashCoeff hits it back. The wheel and part contacts (WheelContacts.h,
// PartContacts.h) deal it through the
// vehicles' TakeDamage.
#pragma once
#include "Core/math/CVector.h"

#include <ode/contact.h>

namespace ai {

class Obj;
class PhysicObj;
class VehiclePart;
struct DamageInfo;

// The HitForce of the object's prototype; 0 without one.
float HitForce(const PhysicObj& object);
// The live world's clash decal above impact speed 20, else -1.
int GetClashDecal(float impactSpeed);
// 0 below MinHitVelocity, else GlobalClashCoeff / UnitClashVelocity x the impact speed.
float GetClashDamage(float impactSpeed);
// FrontClashCoeff for a cosine above 0.707, else SideClashCoeff.
float GetClashAngleCoeff(float cosine);
// The angle coefficient of the cosine between the object's direction and the way from its
// position to the point.
float GetClashAngleFactor(const PhysicObj& object, const CVector& point);
// The damage that b (null: static scenery) takes; a's record is filled (amount, type 1, point,
// both directions the normal turned away from a's centre, the clash decal above speed 20) and
// speed set to the impact speed.
float ComputeClashDamage(PhysicObj& a, PhysicObj* b, const CVector& point, const CVector& normal, float& speed,
                         DamageInfo& damageOfA, bool aIsVehicle, bool bIsVehicle);
// Both vehicles of the pair take their share at the first contact (named by their parts' slots);
// the impact speed, 0 when neither is a vehicle.
float ApplyClashDamage(PhysicObj* a, PhysicObj* b, const dContact& contact, bool aIsVehicle, bool bIsVehicle,
                       VehiclePart* partA, VehiclePart* partB);
// A crash of two objects, either a vehicle (a missing part is the vehicle's CHASSIS; none, no
// crash): the damage, then the player's vehicle pushes the other with its ThrowForce.
void VehicleClash(Obj* a, Obj* b, const dContact& contact, VehiclePart* partA, VehiclePart* partB);

}  // namespace ai
