// Vehicle: the guns it carries and the weapon groups' firing of them.
#include "GameLogic/Objects/Base/GunResourceIds.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {
namespace {

// How close a plain gun must be aimed at the aim point before a weapon group starts it.
constexpr float kGroupAimTolerance = 0.05f;

bool IsGunPart(const VehiclePart* part)
{
    IResourceTypes* types = GetObjServices().resourceTypes;
    const PrototypeInfo* prototype = part ? part->GetPrototypeInfo() : nullptr;
    return types && prototype && types->IsKindOf(prototype->GetResourceType(), GetGunResourceId());
}

}  // namespace

void Vehicle::GetGuns(tkx::Vector<VehiclePart*>& guns) const
{
    guns.clear();
    for (const auto& [slot, part] : GetParts())
        if (IsGunPart(part))
            guns.push_back(part);
}

bool Vehicle::SetGunFiring(const CStr& slotName, bool firing)
{
    VehiclePart* part = slotName.IsEmpty() ? nullptr : GetPartByName(slotName);
    if (!part)
        return false;
    if (!part->IsKindOf(Gun::StaticClass()))
        return true;
    auto* gun = static_cast<Gun*>(part);
    if (gun->IsKindOf("RocketLauncher")) {
        gun->SetTargetId(m_playerDuties.lockedTargetId);
        return gun->SetFiring(firing);
    }
    gun->SetTargetId(m_playerDuties.aimTargetId);
    if (!firing || gun->IsAimedAt(m_playerDuties.aimPoint, kGroupAimTolerance))
        return gun->SetFiring(firing);
    return true;
}

tkx::Vector<ObjId> Vehicle::TakeOffAllGuns()
{
    tkx::Vector<ObjId> ids;
    tkx::Vector<CStr> slots;
    for (const auto& [slot, part] : GetParts())
        if (part && (part->IsKindOf(Gun::StaticClass()) || part->IsKindOf("CompoundGun"))) {
            ids.push_back(part->GetId());
            slots.push_back(slot);
        }
    for (const CStr& slot : slots)
        SetPart(slot, nullptr, false);
    return ids;
}

bool Vehicle::IsAnyGunFiring() const
{
    for (const auto& [slot, part] : GetParts())
        if (part && part->IsKindOf(Gun::StaticClass()) && static_cast<const Gun*>(part)->IsFiring())
            return true;
    return false;
}

}  // namespace ai
