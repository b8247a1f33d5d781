// What the contact handlers ask of the two objects of a contact and of the contacts themselves.
// Classes built by later subsystems are found by name: while a class is not registered no object
// is of it. Vehicles answer through IVehicle (ShellTargets.h); effects go through the live
// world's services, so they play only while a level is loaded.
#pragma once
#include "Core/math/CVector.h"

#include <ode/contact.h>

class CStr;
class Object;

namespace ai {

class Obj;
class PhysicObj;
class Vehicle;
class Wheel;
struct SoilProps;

bool IsA(const Object* object, const char* className);
// The object as a PhysicObj; null for null or another kind.
PhysicObj* AsPhysicObj(Object* object);
// The object as a Vehicle; null for null or another kind.
Vehicle* AsVehicle(Object* object);
// The object as a Wheel; null for null or another kind.
Wheel* AsWheel(Object* object);
// The vehicle of a wheel (its parent) or of another vehicle part (its owner), or the object
// itself when it is a vehicle; null otherwise.
Obj* VehicleOf(Object* object);
bool IsPlayerVehicle(const Obj* vehicle);
// A vehicle alive in the world that the player does not drive.
bool IsNpcVehicle(const Obj* object);
// A simple object whose dead timer runs and whose time to collide with NPC vehicles is over.
bool IsExpiredLooseObject(const Object* object);

// A member geometry object of a jointed object that is no longer just created
// (IJointedObject): it meets no wheel or vehicle part.
bool IsSettledJointedMember(const Object* geomObj);
// A member geometry object of debris whose time to collide with NPC vehicles is over
// (IDebrisObject).
bool IsExpiredDebrisMember(const Object* geomObj);
// The live world's soil record of the 32-unit ground tile under the point; the default soil off
// the map or without a level.
const SoilProps& GetSoilAt(const CVector& position);

CVector ContactPosition(const dContact& contact);
CVector ContactNormal(const dContact& contact);
// A one-shot effect at the point: identity rotation, scale 1, removed when finished; nothing
// for an empty name.
void PlayEffect(const CStr& name, const CVector& position);

}  // namespace ai
