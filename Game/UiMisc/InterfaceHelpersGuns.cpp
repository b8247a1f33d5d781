// Interface helpers: the gun queries of gun-like parts (a gun asks itself, a compound gun its own
// operation, anything else gives the default), refilling and repairing.
#include "Game/UiMisc/InterfaceHelpers.h"

#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/BulletLauncher.h"
#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/CompoundVehiclePart.h"
#include "GameLogic/Objects/Vehicle.h"

#include <cmath>

namespace {

// Added to a durability shown, so that a value a hair below a whole number shows as it.
constexpr float kDurabilityShown = 0.001f;
// Indexed directly by the damage type in GetDamageTypeName, so the order must follow the values of
// that enum: type 1 reads "Blast".
const char* const kDamageTypeNames[] = {"Piercing", "Blast", "Energy", "Water"};

// Takes a const part but returns a mutable gun, so that AskGun can serve both the getters and the
// setters. The static_cast relies on the IsKindOf test before it.
ai::Gun* AsGun(const ai::VehiclePart* part)
{
    return part && part->IsKindOf(ai::Gun::StaticClass()) ? const_cast<ai::Gun*>(static_cast<const ai::Gun*>(part))
                                                          : nullptr;
}

ai::CompoundGun* AsCompoundGun(const ai::VehiclePart* part)
{
    return part && part->IsKindOf(ai::CompoundGun::StaticClass())
               ? const_cast<ai::CompoundGun*>(static_cast<const ai::CompoundGun*>(part))
               : nullptr;
}

// The query on the gun or the compound gun; the fallback for any other part.
template <class Result, class Query> Result AskGun(const ai::VehiclePart* part, Result fallback, Query query)
{
    // The query is a generic lambda compiled for both classes, so each must offer the method it
    // calls. The type of the fallback sets the type of the result, and whatever the query returns
    // is converted to it.
    if (ai::Gun* gun = AsGun(part))
        return Result(query(*gun));
    if (ai::CompoundGun* compound = AsCompoundGun(part))
        return Result(query(*compound));
    return fallback;
}

// Only bullet launchers carry an accuracy; other guns count as 0.
float AccuracyOf(const ai::Gun& gun)
{
    return gun.IsKindOf(ai::BulletLauncher::StaticClass()) ? static_cast<const ai::BulletLauncher&>(gun).GetAccuracy()
                                                           : 0.0f;
}

// Two overloads, one for each class, let the generic lambda in GunGetFiringType make the same call
// for both. Each reads its own kind of prototype and gives FT_UNKNOWN when there is none.
int FiringTypeOf(const ai::CompoundGun& compound)
{
    const auto* prototype = dynamic_cast<const ai::CompoundGunPrototypeInfo*>(compound.GetPrototypeInfo());
    return prototype ? prototype->GetFiringType() : ai::FT_UNKNOWN;
}

int FiringTypeOf(const ai::Gun& gun)
{
    return gun.GetGunPrototype() ? gun.GetGunPrototype()->GetFiringType() : ai::FT_UNKNOWN;
}

// A compound part answers with the total over the compound, any other part with its own value.
// MaxDurabilityOf splits the cases the same way, so the two results can be compared.
float DurabilityOf(const ai::VehiclePart& part)
{
    const auto* compound = dynamic_cast<const ai::CompoundVehiclePart*>(&part);
    return compound ? compound->GetTotalDurability() : part.GetDurability().GetValue();
}

float MaxDurabilityOf(const ai::VehiclePart& part)
{
    const auto* compound = dynamic_cast<const ai::CompoundVehiclePart*>(&part);
    return compound ? compound->GetTotalMaxDurability() : part.GetDurability().GetMax();
}

}  // namespace

bool GunIsWithCharging(const ai::VehiclePart* part)
{
    return AskGun(part, false, [](const auto& gun) { return gun.IsWithCharging(); });
}

bool GunIsWithShellsPoolLimit(const ai::VehiclePart* part)
{
    return AskGun(part, false, [](const auto& gun) { return gun.IsWithShellsPoolLimit(); });
}

bool GunIsWithChargingAndPoolLimit(const ai::VehiclePart* part)
{
    return GunIsWithCharging(part) && GunIsWithShellsPoolLimit(part);
}

int GunGetChargeState(const ai::VehiclePart* part)
{
    return AskGun(part, 0, [](const auto& gun) { return gun.GetChargeState(); });
}

void GunSetChargeState(ai::VehiclePart* part, int state)
{
    // AskGun needs a result to convert, so the comma expression makes the setter yield a dummy 0.
    // Parts that are not guns are left alone.
    AskGun(part, 0, [state](auto& gun) { return gun.SetChargeState(state), 0; });
}

int GunGetChargeSize(const ai::VehiclePart* part)
{
    return AskGun(part, 0, [](const auto& gun) { return gun.GetChargeSize(); });
}

int GunGetShellsInCurrentCharge(const ai::VehiclePart* part)
{
    return AskGun(part, 0, [](const auto& gun) { return gun.GetShellsInCurrentCharge(); });
}

void GunSetShellsInCurrentCharge(ai::VehiclePart* part, int shells)
{
    AskGun(part, 0, [shells](auto& gun) { return gun.SetShellsInCurrentCharge(uint32_t(shells)), 0; });
}

int GunGetShellsInPool(const ai::VehiclePart* part)
{
    return AskGun(part, 0, [](const auto& gun) { return gun.GetShellsInPool(); });
}

void GunSetShellsInPool(ai::VehiclePart* part, int shells)
{
    AskGun(part, 0, [shells](auto& gun) { return gun.SetShellsInPool(uint32_t(shells)), 0; });
}

int GunGetShellsPoolSize(const ai::VehiclePart* part)
{
    return AskGun(part, 0, [](const auto& gun) { return gun.GetShellsPoolSize(); });
}

float GunGetRechargeDuration(const ai::VehiclePart* part)
{
    return AskGun(part, 0.0f, [](const auto& gun) { return gun.GetRechargeDuration(); });
}

float GunGetRechargeTime(const ai::VehiclePart* part)
{
    return AskGun(part, 0.0f, [](const auto& gun) { return gun.GetRechargeTime(); });
}

float GunGetDamage(const ai::VehiclePart* part)
{
    return AskGun(part, 0.0f, [](const auto& gun) { return gun.GetDamage(); });
}

int GunGetDamageType(const ai::VehiclePart* part)
{
    return AskGun(part, int(ai::DT_UNKNOWN), [](const auto& gun) { return gun.GetDamageType(); });
}

int GunGetFiringType(const ai::VehiclePart* part)
{
    return AskGun(part, int(ai::FT_UNKNOWN), [](const auto& gun) { return FiringTypeOf(gun); });
}

float GunGetAccuracy(const ai::VehiclePart* part)
{
    // Compound guns are handled here instead of through AskGun because their accuracy is that of
    // their first gun, or 0 when they hold none.
    if (ai::CompoundGun* compound = AsCompoundGun(part))
        return compound->GetFirstGun() ? AccuracyOf(*compound->GetFirstGun()) : 0.0f;
    const ai::Gun* gun = AsGun(part);
    return gun ? AccuracyOf(*gun) : 0.0f;
}

int GunGetBulletPrototypeId(const ai::VehiclePart* part)
{
    return AskGun(part, -1, [](const auto& gun) { return gun.GetShellPrototypeId(); });
}

float GunGetDurability(const ai::VehiclePart* part)
{
    return AskGun(part, 0.0f, [](const auto& gun) { return DurabilityOf(gun) + kDurabilityShown; });
}

int GunGetMaxDurability(const ai::VehiclePart* part)
{
    // The long from lround is narrowed to int by AskGun, because the fallback 0 is an int.
    return AskGun(part, 0, [](const auto& gun) { return std::lround(MaxDurabilityOf(gun)); });
}

bool GunCanFire(const ai::VehiclePart* part)
{
    return AskGun(part, false, [](const auto& gun) { return gun.CanFire(); });
}

bool GunIsIntact(const ai::VehiclePart* part)
{
    if (!AsGun(part) && !AsCompoundGun(part))
        return false;
    // A gun mounted inside a compound is judged by the total durability of its parent, not by its
    // own.
    const ai::VehiclePart* asked = part->GetCompoundParent() ? part->GetCompoundParent() : part;
    return std::lround(DurabilityOf(*asked)) > 0;
}

// The target is the one chosen by the player's vehicle, whichever vehicle the part belongs to.
// With no vehicle, no target or a dead target the answer is false before the gun is asked.
bool GunCanHitPlayerTarget(const ai::VehiclePart* part)
{
    const ai::Vehicle* vehicle = GetPlayerVehicle();
    const ai::ObjId target = vehicle ? vehicle->GetPlayerTargetId() : ai::INVALID_ID;
    const ai::Obj* targetObj = ai::theObjects ? ai::theObjects->GetEntityByObjId(target) : nullptr;
    if (!targetObj || !targetObj->IsAlive())
        return false;
    return AskGun(part, false, [target](const auto& gun) { return gun.IsTargetInLineOfFire(target); });
}

// Types outside the table, such as a negative one, give an empty string.
CStr GetDamageTypeName(int type)
{
    return type >= 0 && type < int(std::size(kDamageTypeNames)) ? CStr(kDamageTypeNames[type]) : CStr();
}

void RefillGun(ai::VehiclePart* part)
{
    // A compound has no ammunition set on itself here; each sub-part that is a gun is refilled in
    // turn, and other sub-parts are skipped.
    if (ai::CompoundGun* compound = AsCompoundGun(part)) {
        for (const auto& [id, sub] : compound->GetSubParts())
            if (AsGun(sub.part))
                RefillGun(sub.part);
        return;
    }
    if (ai::Gun* gun = AsGun(part)) {
        // Fills the current charge to its full size, then the pool to its limit, and puts the
        // charge state back to 0.
        gun->SetShellsInCurrentCharge(gun->GetChargeSize());
        gun->SetShellsInPool(gun->GetShellsPoolSize());
        gun->SetChargeState(0);
    }
}

void RepairVehiclePart(ai::VehiclePart* part)
{
    if (!part)
        return;
    // A compound is repaired through its total durability; a plain part gets its own maximum
    // written straight into its value.
    if (auto* compound = dynamic_cast<ai::CompoundVehiclePart*>(part))
        compound->SetTotalDurability(compound->GetTotalMaxDurability());
    else
        part->GetDurability().Value().Set(part->GetDurability().GetMax());
    // Called for every kind of part, since RefillGun does nothing for one that is not a gun.
    RefillGun(part);
}

// Restores the vehicle's own health first, then repairs and refills each mounted part. Slots
// holding a null part are passed over by the check in RepairVehiclePart.
void RepairVehicle(ai::Vehicle* vehicle)
{
    if (!vehicle)
        return;
    ai::RatedValue& health = vehicle->GetHealthValue();
    health.Value().Set(health.GetMax());
    for (const auto& [slot, part] : vehicle->GetParts())
        RepairVehiclePart(part);
}
