#include "GameLogic/Colliders/ContactObjects.h"

#include "Core/Kernel.h"
#include "Core/stringtkx.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"

namespace ai {

bool IsA(const Object* object, const char* className)
{
    const tkx::Class* cl = tkx::g_Kernel->FindClass(className);
    return object && cl && object->IsKindOf(cl);
}

PhysicObj* AsPhysicObj(Object* object)
{
    return object && object->IsKindOf(PhysicObj::StaticClass()) ? static_cast<PhysicObj*>(object) : nullptr;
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
    return IsA(vehicle, "Vehicle") ? vehicle : nullptr;
}

bool IsPlayerVehicle(const Obj* vehicle)
{
    const auto* answer = dynamic_cast<const IVehicle*>(vehicle);
    return answer && answer->IsPlayerVehicle();
}

bool IsNpcVehicle(const Obj* object)
{
    return IsA(object, "Vehicle") && object->IsAlive() && !IsPlayerVehicle(object);
}

bool IsExpiredLooseObject(const Object* object)
{
    if (!object || !object->IsKindOf(SimplePhysicObj::StaticClass()))
        return false;
    const auto* loose = static_cast<const SimplePhysicObj*>(object);
    return loose->IsDeadTimeActive() && loose->GetTimeToCollideWithNpc() <= 0.0f;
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
