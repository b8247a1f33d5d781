/*
 * Runs one attack step over a multi-part object by splitting it into reach, aim and trigger.
 * AttackTarget finds the target's aim point, compares its distance with GetMaxFiringRange, turns
 * the guns through AimGuns if it is near enough, and in each case ends in FireGuns, which sets or
 * releases the triggers. Nothing is stored here between calls: the target ids and the firing state
 * are handed to the guns. Parts are told apart by class checks before each cast, and empty slots
 * are passed over.
 */
#include "GameLogic/Objects/Guns/GunHelpers.h"

#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/GunResourceIds.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Roles/VehicleRolePrototypeInfo.h"

#include <algorithm>

namespace ai {

namespace {

Vehicle* AsVehicle(ComplexPhysicObj& object)
{
    return object.IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(&object) : nullptr;
}

const Vehicle* AsVehicle(const ComplexPhysicObj& object)
{
    return object.IsKindOf(Vehicle::StaticClass()) ? static_cast<const Vehicle*>(&object) : nullptr;
}

Gun* AsGun(VehiclePart* part)
{
    return part && part->IsKindOf(Gun::StaticClass()) ? static_cast<Gun*>(part) : nullptr;
}

CompoundGun* AsCompoundGun(VehiclePart* part)
{
    return part && part->IsKindOf(CompoundGun::StaticClass()) ? static_cast<CompoundGun*>(part) : nullptr;
}

// A gun part that is turned to aim: a kind of GUN that is no SPECIAL_WEAPON.
bool IsAimedWeapon(const VehiclePart& part)
{
    IResourceTypes* types = GetObjServices().resourceTypes;
    const PrototypeInfo* prototype = part.GetPrototypeInfo();
    if (!types || !prototype)
        return false;
    const int type = prototype->GetResourceType();
    return type != GetSpecialWeaponResourceId() && types->IsKindOf(type, GetGunResourceId());
}

float RoleFiringRangeCoeff(const Vehicle& vehicle)
{
    const Obj* role = vehicle.GetRole();
    // A vehicle without a role, or with a role whose record is of another class, ends up with null
    // here and so with a factor of 1, which leaves the range unchanged.
    const auto* prototype = role ? dynamic_cast<const VehicleRolePrototypeInfo*>(role->GetPrototypeInfo()) : nullptr;
    return prototype ? prototype->GetFiringRangeCoeff() : 1.0f;
}

// The target and, for a vehicle, its parts: a line of fire through them is clear.
Gun::ObjIds TargetParts(Obj* target)
{
    Gun::ObjIds ids;
    if (!target)
        return ids;
    ids.push_back(target->GetId());
    if (target->IsKindOf(Vehicle::StaticClass()))
        for (const auto& [slot, part] : static_cast<Vehicle*>(target)->GetParts())
            if (part)
                ids.push_back(part->GetId());
    return ids;
}

}  // namespace

GunHelpers& GunHelpers::Instance()
{
    static GunHelpers helpers;
    return helpers;
}

float GunHelpers::GetMaxFiringRange(const ComplexPhysicObj& object)
{
    // Starting from 0 means an object without guns has no reach: the strict comparison in
    // AttackTarget then fails even at distance 0.
    float range = 0.0f;
    for (const auto& [slot, part] : object.GetParts()) {
        if (CompoundGun* compound = AsCompoundGun(part))
            range = std::max(range, compound->GetFiringRange());
        else if (Gun* gun = AsGun(part))
            range = std::max(range, gun->GetFiringRange());
    }
    // The scaling is applied once to the longest range, not to each gun. Ranges of 80 and 120 with
    // a role factor of 1.5 and a global factor of 1 give 180. Objects that are no vehicles keep
    // the plain 120.
    if (const Vehicle* vehicle = AsVehicle(object))
        range *= RoleFiringRangeCoeff(*vehicle) * g_GlobalProperties.m_vehicleAIFiringRangeMult;
    return range;
}

void GunHelpers::AimGuns(ComplexPhysicObj& object, const CVector& point, float dt)
{
    for (const auto& [slot, part] : object.GetParts()) {
        if (!part || !IsAimedWeapon(*part))
            continue;
        if (CompoundGun* compound = AsCompoundGun(part))
            compound->AimAt(point, dt);
        else if (Gun* gun = AsGun(part))
            gun->AimAt(point, dt);
    }
}

void GunHelpers::FireGuns(ComplexPhysicObj* object, bool fire, const CVector& point, Obj* target, float tolerance)
{
    if (!object)
        return;
    const Vehicle* vehicle = AsVehicle(*object);
    // Dropping the flag before the loop sends every gun through the same path as an ordinary order
    // to hold.
    if (vehicle && vehicle->IsInSmokeScreen() && !vehicle->IsPlayerVehicle())
        fire = false;
    const Gun::ObjIds excluded = fire ? TargetParts(target) : Gun::ObjIds();
    for (const auto& [slot, part] : object->GetParts()) {
        if (CompoundGun* compound = AsCompoundGun(part)) {
            // A given target serves as both ids. Without one a vehicle supplies its player aim
            // target and its locked target; any other object leaves the compound gun's ids as they
            // were.
            if (target)
                compound->SetTargetId(target->GetId(), target->GetId());
            else if (vehicle)
                compound->SetTargetId(vehicle->GetPlayerAimTargetId(), vehicle->GetLockedTargetId());
            compound->SetFiring(fire);
        } else if (Gun* gun = AsGun(part)) {
            // The aim test comes first, so the line of fire is traced only for a gun that already
            // points the right way. A gun that fails either test is stopped and keeps its previous
            // target id.
            if (fire && !(gun->IsAimedAt(point, tolerance) && gun->CanHitPoint(point, excluded))) {
                gun->SetFiring(false);
                continue;
            }
            gun->SetTargetId(target ? target->GetId() : vehicle ? vehicle->GetPlayerAimTargetId() : INVALID_ID);
            gun->SetFiring(fire);
        }
    }
}

void GunHelpers::AttackTarget(ComplexPhysicObj* object, bool fire, float dt, Obj* target, float tolerance)
{
    if (!object)
        return;
    // This zero point is never used for aiming or tracing: it reaches FireGuns only with inReach
    // false, and there the point is read only when firing.
    CVector aimPoint(0.0f, 0.0f, 0.0f);
    bool inReach = false;
    if (fire && target && target->IsAlive()) {
        aimPoint = object->GetTargetAimPoint(target, dt);
        if (GetMaxFiringRange(*object) > (object->GetPosition() - aimPoint).Length()) {
            AimGuns(*object, aimPoint, dt);
            inReach = true;
        }
    }
    // Called for a dead, absent or distant target too, because guns that were firing in the last
    // frame would otherwise go on.
    FireGuns(object, inReach, aimPoint, target, tolerance);
}

}  // namespace ai
