// Workshop: the buy and sell prices of objects and articles, repairs and health.
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Gadget.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Ware.h"
#include "GameLogic/Objects/Workshop.h"
#include "GameLogic/Perks/PerkProps.h"
#include "GameLogic/Utils.h"

namespace ai {

namespace {

Player* LocalPlayer()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    // Gives null when the service is not set, when it returns null and when its object is not a
    // Player. The prices below then go without perks, except the health price, which needs the
    // player's vehicle.
    return dynamic_cast<Player*>(services.localPlayer ? services.localPlayer() : nullptr);
}

// The durability left as a fraction of the maximum: a ware's, a part's, a vehicle's cabin and
// basket together; a gadget does not wear (1); anything else counts as worn out (0).
float GetDurabilityFraction(const Obj* obj)
{
    if (!obj)
        return 0.0f;
    if (obj->IsKindOf(Ware::StaticClass())) {
        const BoundedValue& durability = static_cast<const Ware*>(obj)->GetDurability();
        return GetDurabilityRatio(durability.GetValue(), durability.GetMax());
    }
    if (obj->IsKindOf(VehiclePart::StaticClass())) {
        const BoundedValue& durability = static_cast<const VehiclePart*>(obj)->GetDurability();
        return GetDurabilityRatio(durability.GetValue(), durability.GetMax());
    }
    if (obj->IsKindOf(Vehicle::StaticClass())) {
        const auto* vehicle = static_cast<const Vehicle*>(obj);
        return GetDurabilityRatio(vehicle->GetCabinAndBasketDurability(), vehicle->GetCabinAndBasketMaxDurability());
    }
    return obj->IsKindOf(Gadget::StaticClass()) ? 1.0f : 0.0f;
}

}  // namespace

float Workshop::GetPriceCoefficient(const Obj* obj) const
{
    // A workshop whose parent is no town prices everything at its plain value.
    const auto* town = dynamic_cast<const Town*>(GetParent());
    // The parent is looked up at every call, so the price follows the town the workshop belongs to
    // at that moment.
    return town ? town->GetResourceCoeff(obj) : 1.0f;
}

int Workshop::GetArticleBuyPrice(int prototypeId)
{
    // Ensuring the article first means the lookup below cannot give null. It also means that
    // asking for a price can add an article to the workshop, after which GetBuyPrice and
    // GetSellPrice use article prices for that prototype.
    EnsureArticle(prototypeId);
    return GetArticle(prototypeId)->GetBuyPrice();
}

int Workshop::GetArticleSellPrice(int prototypeId)
{
    EnsureArticle(prototypeId);
    return GetArticle(prototypeId)->GetSellPrice();
}

int Workshop::GetBuyPrice(const Obj* obj)
{
    if (!obj)
        return -1;
    // HasArticle is tested first, so this query never adds an article itself; an object without
    // one keeps its scaled value as the price.
    return HasArticle(obj->GetPrototypeId()) ? GetArticleBuyPrice(obj->GetPrototypeId()) : GetPriceWithoutArticle(obj);
}

int Workshop::GetSellPrice(const Obj* obj)
{
    if (!obj)
        return -1;
    return HasArticle(obj->GetPrototypeId()) ? GetObjectArticleSellPrice(obj) : GetHalfScaledPrice(obj);
}

int Workshop::GetPriceWithoutArticle(const Obj* obj) const
{
    const int scaled = obj->GetSchwarzScaled(GetPriceCoefficientProvider());
    Player* player = LocalPlayer();
    if (!player || !obj->IsKindOf(Gun::StaticClass()))
        return scaled;
    // The perk applies to guns only, and the cast drops the fraction: a scaled value of 150 with a
    // weaponCost of 0.75 gives 112.5, so 112. The object must not be null here; GetBuyPrice checks
    // it beforehand.
    return int(float(scaled) * player->GetPerks().GetValues().weaponCost);
}

int Workshop::GetHalfScaledPrice(const Obj* obj) const
{
    // The town's coefficient is applied before the halving: a scaled value of 200 gives 100. No
    // perk enters, not even for guns.
    return RoundToPositiveInt(0.5f * float(obj->GetSchwarzScaled(GetPriceCoefficientProvider())));
}

int Workshop::GetObjectArticleBuyPrice(const Obj* obj)
{
    return obj ? GetArticleBuyPrice(obj->GetPrototypeId()) : -1;
}

int Workshop::GetObjectArticleSellPrice(const Obj* obj)
{
    if (!obj)
        return -1;
    // At half durability an article sell price of 300 gives 150. Classes that
    // GetDurabilityFraction does not know bring a factor of 0.
    return RoundToPositiveInt(GetDurabilityFraction(obj) * float(GetArticleSellPrice(obj->GetPrototypeId())));
}

int Workshop::GetRepairPrice(const Obj* obj) const
{
    if (!obj)
        return 0;
    if (obj->IsKindOf(Vehicle::StaticClass())) {
        // Each part is priced and rounded by its own recursive call, so the sum can differ
        // slightly from rounding the total once. An empty slot adds 0, because a null object costs
        // 0 here and not -1 as in the trade prices.
        int sum = 0;
        for (const auto& [slot, part] : static_cast<const Vehicle*>(obj)->GetParts())
            sum += GetRepairPrice(part);
        return sum;
    }
    if (!obj->IsKindOf(VehiclePart::StaticClass()))
        return 0;
    Player* player = LocalPlayer();
    const float perk = player ? player->GetPerks().GetValues().repairCost : 1.0f;
    // A part's repair price of 40 with a town coefficient of 1.5 and a perk of 0.5 gives 30.
    // Without a local player the perk factor is 1.
    return RoundNonNegative(GetPriceCoefficient(obj) * float(static_cast<const VehiclePart*>(obj)->GetRepairPrice()) *
                            perk);
}

float Workshop::GetHealthUnitPrice() const
{
    Player* player = LocalPlayer();
    const Vehicle* vehicle = player ? player->GetVehicle() : nullptr;
    // A vehicle is found only through a player, so this one test also covers the use of player in
    // the result.
    if (!vehicle)
        return -1.0f;
    const Chassis* chassis = vehicle->GetChassis();
    const VehiclePartPrototypeInfo* chassisPrototype = chassis ? chassis->GetPartPrototype() : nullptr;
    // A vehicle without a chassis, or a chassis without a prototype, is priced with a neutral
    // coefficient of 1.
    const float repairCoef = chassisPrototype ? chassisPrototype->GetRepairCoef() : 1.0f;
    // The product is returned unrounded, so a caller can multiply it by the missing health before
    // rounding. A coefficient of 1.5, a unit price of 2, a perk of 0.5 and a repair coefficient of
    // 1 give 1.5 for one unit.
    return GetPriceCoefficient(vehicle) * g_GlobalProperties.m_healthUnitPrice *
           player->GetPerks().GetValues().repairCost * repairCoef;
}

}  // namespace ai
