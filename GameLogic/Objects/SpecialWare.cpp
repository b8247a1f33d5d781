// SpecialWare: its prototype record and the aids it gives the local player's vehicle.
#include "GameLogic/Objects/SpecialWare.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/SpecialWarePrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"

#include <algorithm>

namespace ai {

namespace {

// Without an application object the event is dropped, so an aid still counts as given when nobody
// can hear it.
void Post(int event)
{
    if (tkx::APP0)
        tkx::APP0->PostEvent(event);
}

void AddToVehicle(Vehicle& vehicle, const char* property, float amount)
{
    Modifier modifier;
    modifier.Init(property, MO_ADD, tkx::AIParam(amount));
    vehicle.ApplyModifier(modifier);
}

bool GiveFuel(Vehicle& vehicle, float percent)
{
    // Without a chassis, or with the whole-number fuel already at its maximum, nothing is added
    // and no event is posted.
    if (!vehicle.GetChassis() || vehicle.GetIntFuel() >= vehicle.GetIntMaxFuel())
        return false;
    // The 0.01 turns percent into a fraction: 25 percent of a maximum of 200 adds 50, whatever the
    // vehicle holds now.
    AddToVehicle(vehicle, "fuel", percent * vehicle.GetFuelValue().GetMax() * 0.01f);
    Post(AE_FUEL_ADDED);
    return true;
}

bool GiveHealth(Vehicle& vehicle, float percent)
{
    if (!vehicle.GetChassis() || vehicle.GetIntHealth() >= vehicle.GetIntMaxHealth())
        return false;
    AddToVehicle(vehicle, "hp", percent * vehicle.GetHealthValue().GetMax() * 0.01f);
    Post(AE_HEALTH_ADDED);
    return true;
}

float DurabilityOf(const VehiclePart* part)
{
    return part ? part->GetDurability().GetValue() : 0.0f;
}

float MaxDurabilityOf(const VehiclePart* part)
{
    return part ? part->GetDurability().GetMax() : 0.0f;
}

void SetDurability(VehiclePart* part, float durability)
{
    if (part)
        part->GetDurability().Value().Set(durability);
}

// The cabin and the basket gain the percentage of their summed maxima, each in proportion to its
// own; what overflows one goes to the other. Without either maximum there is nothing to share.
void RepairCabinAndBasket(VehiclePart* cabin, VehiclePart* basket, float percent)
{
    // Absent parts count as 0 of 0, so a vehicle with only one of the two gives that part the
    // whole amount.
    const float c = DurabilityOf(cabin), b = DurabilityOf(basket);
    const float cMax = MaxDurabilityOf(cabin), bMax = MaxDurabilityOf(basket);
    const float sum = cMax + bMax;
    // Both shares below divide by this sum. The negated test also stops on a sum that is not a
    // number.
    if (!(sum > 0.0f))
        return;
    const float total = percent * sum * 0.01f;
    float cabinValue = c + total * cMax / sum;
    float basketValue = b + total * bMax / sum;
    // With cabin 90 of 100, basket 20 of 50 and 20 percent, the total is 30: the cabin reaches
    // 110, the basket 30. The extra 10 moves over, giving 100 and 40.
    if (cabinValue > cMax) {
        basketValue += cabinValue - cMax;
        cabinValue = cMax;
    } else if (basketValue > bMax) {
        cabinValue += basketValue - bMax;
        basketValue = bMax;
    }
    // The part that receives the overflow may pass its own maximum, so both are clamped here and
    // the rest is lost.
    SetDurability(cabin, std::clamp(cabinValue, 0.0f, cMax));
    SetDurability(basket, std::clamp(basketValue, 0.0f, bMax));
}

void GiveDurability(Vehicle& vehicle, float percent)
{
    VehiclePart* cabin = vehicle.GetCabin();
    VehiclePart* basket = vehicle.GetBasket();
    RepairCabinAndBasket(cabin, basket, percent);
    // The cabin and the basket already had their shares above and would gain twice if this loop
    // did not pass over them. Slots without a part are skipped too.
    for (const auto& [slot, part] : vehicle.GetParts())
        if (part && part != cabin && part != basket)
            SetDurability(part, DurabilityOf(part) + percent * MaxDurabilityOf(part) * 0.01f);
    Post(AE_DURABILITY_ADDED);
}

}  // namespace

// The class record names CannotCreateDirectly as its creator; instances come from
// SpecialWarePrototypeInfo::CreateObject.
tkx::Class SpecialWare::s_class = {"SpecialWare", sizeof(SpecialWare), &CannotCreateDirectly, &Ware::StaticClass};

bool SpecialWarePrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!WarePrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadIntAttribute(m_swareType, node, "SwareType");
    ReadIntAttribute(m_aidPercent, node, "AidPercent");
    return true;
}

Obj* SpecialWarePrototypeInfo::CreateObject() const
{
    return new SpecialWare(this);
}

SpecialWare::SpecialWare(const SpecialWarePrototypeInfo* prototype) : Ware(prototype) {}

SpecialWare::~SpecialWare() = default;

Object* SpecialWare::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const SpecialWarePrototypeInfo* SpecialWare::GetSpecialWarePrototype() const
{
    // The cast holds because the constructor accepts no other prototype type. A null record stays
    // null, which ApplyToPlayerVehicle checks.
    return static_cast<const SpecialWarePrototypeInfo*>(GetPrototypeInfo());
}

bool SpecialWare::ApplyToPlayerVehicle() const
{
    const SpecialWarePrototypeInfo* prototype = GetSpecialWarePrototype();
    const Player* player = Player::GetLocal();
    Vehicle* vehicle = player ? player->GetVehicle() : nullptr;
    if (!prototype || !vehicle)
        return false;
    const float percent = float(prototype->GetAidPercent());
    switch (prototype->GetSwareType()) {
    case SWARE_FUEL: return GiveFuel(*vehicle, percent);
    case SWARE_HEALTH: return GiveHealth(*vehicle, percent);
    // Durability reports success even if every part was already full, unlike the two cases above,
    // which pass on a refusal.
    case SWARE_DURABILITY: GiveDurability(*vehicle, percent); return true;
    default: return false;
    }
}

}  // namespace ai
