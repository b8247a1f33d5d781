/*
 * Tells the contact handlers what the two objects of a contact are and what lies at its point. The
 * casts test the kernel class first and give null on a mismatch, so handlers can chain them and
 * check once at the end. Roles such as jointed object, debris or player's vehicle are asked
 * through interfaces with dynamic_cast, where a missing interface means no. Soil and effects
 * depend on the loaded level and fall back to a default or to nothing without one.
 */
#include "GameLogic/Colliders/ContactObjects.h"

#include "Core/Kernel.h"
#include "Core/math/MathUtil.h"
#include "Core/stringtkx.h"
#include "Engine/world/World.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Wheel.h"

namespace ai {

bool IsA(const Object* object, const char* className)
{
    // Looked up at each call and not kept in a static, so a class registered after the first
    // contact is still found.
    const tkx::Class* cl = tkx::g_Kernel->FindClass(className);
    return object && cl && object->IsKindOf(cl);
}

PhysicObj* AsPhysicObj(Object* object)
{
    return object && object->IsKindOf(PhysicObj::StaticClass()) ? static_cast<PhysicObj*>(object) : nullptr;
}

Vehicle* AsVehicle(Object* object)
{
    return object && object->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(object) : nullptr;
}

Wheel* AsWheel(Object* object)
{
    return object && object->IsKindOf(Wheel::StaticClass()) ? static_cast<Wheel*>(object) : nullptr;
}

Obj* VehicleOf(Object* object)
{
    Obj* vehicle = nullptr;
    if (IsA(object, "Wheel"))
        vehicle = static_cast<Obj*>(object)->GetParent();
    else if (object && object->IsKindOf(PhysicBody::StaticClass()))
        vehicle = static_cast<PhysicBody*>(object)->GetOwner();
    else if (object && object->IsKindOf(Obj::StaticClass()))
        vehicle = static_cast<Obj*>(object);
    // A parent or owner may be null or of another kind: a body owned by a loose object gives null
    // here, not that object.
    return IsA(vehicle, "Vehicle") ? vehicle : nullptr;
}

bool IsPlayerVehicle(const Obj* vehicle)
{
    // A null pointer passes through dynamic_cast as null, so it counts as not the player's, like a
    // vehicle without the interface.
    const auto* answer = dynamic_cast<const IVehicle*>(vehicle);
    return answer && answer->IsPlayerVehicle();
}

bool IsNpcVehicle(const Obj* object)
{
    // IsA is false for null, which guards the IsAlive call after it.
    return IsA(object, "Vehicle") && object->IsAlive() && !IsPlayerVehicle(object);
}

bool IsExpiredLooseObject(const Object* object)
{
    if (!object || !object->IsKindOf(SimplePhysicObj::StaticClass()))
        return false;
    const auto* loose = static_cast<const SimplePhysicObj*>(object);
    return loose->IsDeadTimeActive() && loose->GetTimeToCollideWithNpc() <= 0.0f;
}

bool IsSettledJointedMember(const Object* geomObj)
{
    // The state belongs to the parent, so the member is only the way to it; an object that is no
    // Obj ends as a null parent and the answer false.
    const Obj* parent = geomObj && geomObj->IsKindOf(Obj::StaticClass()) ? static_cast<const Obj*>(geomObj)->GetParent()
                                                                         : nullptr;
    const auto* jointed = dynamic_cast<const IJointedObject*>(parent);
    return jointed && !jointed->IsJustCreated();
}

bool IsExpiredDebrisMember(const Object* geomObj)
{
    const Obj* parent = geomObj && geomObj->IsKindOf(Obj::StaticClass()) ? static_cast<const Obj*>(geomObj)->GetParent()
                                                                         : nullptr;
    const auto* debris = dynamic_cast<const IDebrisObject*>(parent);
    return debris && debris->IsExpiredForNpcVehicles();
}

const SoilProps& GetSoilAt(const CVector& position)
{
    // Static because the function returns a reference, which must outlive the call.
    static const SoilProps kNoSoil;
    if (!gDynamicScene)
        return kNoSoil;
    World* world = g_GameLogic ? g_GameLogic->GetWorld() : nullptr;
    const int grid = world ? world->GetLandscape().GetCollisionGridSize() : 0;
    const float levelSize = g_GameLogic ? g_GameLogic->GetLevelSize() : 0.0f;
    // Keeps the division below from a zero grid or step.
    if (grid <= 0 || levelSize <= 0.0f)
        return gDynamicScene->GetSoilProps(-1, -1);
    // Rounds to the nearest grid point: with level size 1024 and grid 32 the step is 32, so x = 40
    // gives 1.75 and tile 1, while x = 50 gives 2.06 and tile 2.
    const float step = levelSize / float(grid);
    return gDynamicScene->GetSoilProps(tkx::TruncateToInt(double(position.x / step + 0.5f)),
                                       tkx::TruncateToInt(double(position.z / step + 0.5f)));
}

CVector ContactPosition(const dContact& contact)
{
    const dReal* p = contact.geom.pos;
    return {float(p[0]), float(p[1]), float(p[2])};
}

CVector ContactNormal(const dContact& contact)
{
    const dReal* n = contact.geom.normal;
    return {float(n[0]), float(n[1]), float(n[2])};
}

void PlayEffect(const CStr& name, const CVector& position)
{
    const LiveWorldServices& services = GetLiveWorldServices();
    if (!name.IsEmpty() && services.createOrientedEffect)
        services.createOrientedEffect(name, position);
}

}  // namespace ai
