// Vehicle: the chest a vehicle leaves at its death in single player. A "vanishingChest" is thrown
// up behind the wreck with a share of the vehicle's price: money, wares picked by price among the
// three dearest affordable ones, the wreck's guns by value, or a drop gadget. The kind comes from
// the global drop weights and the local player's LootChance and MoneyToWaresRatio; a kind that
// leaves more than a tenth of the share passes the rest on, and the chain ends in money.
#include "Core/Assert.h"
#include "Core/Random.h"
#include "Core/math/MathUtil.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Chest.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Perks/PerkProps.h"
#include "GameLogic/WareDropList.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ai {

namespace {

constexpr float kHalfPi = 1.5707964f;

// Truncated toward zero into an amount; negative and NaN give 0, too large saturates.
uint32_t ToAmount(double value)
{
    // Written as a negated comparison so that NaN, which compares false, also lands here. Both
    // limits come before the cast because converting an out-of-range double to an integer is
    // undefined.
    if (!(value > 0.0))
        return 0;
    if (value >= double(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return uint32_t(value);
}

// An unknown prototype costs 0, so PickWare counts it as affordable.
uint32_t PriceOf(int prototypeId)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(prototypeId) : nullptr;
    return prototype ? uint32_t(prototype->GetPrice()) : 0u;
}

// The container hands back an id, which is resolved to the object at once. Callers must be ready
// for null.
Obj* CreateItem(int prototypeId)
{
    return theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototypeId, "", INVALID_ID, -1));
}

void AddItem(Chest& chest, int prototypeId)
{
    if (Obj* item = CreateItem(prototypeId))
        chest.AddChild(item);
}

// The chest that fills: the rest to give and the threshold under which the drop ends.
struct ChestFill {
    // A reference: the fill does not own the chest, and DropChest decides whether it stays.
    Chest& chest;
    uint32_t rest = 0;
    // Fixed at a tenth of the starting share, while rest shrinks as things are added.
    uint32_t threshold = 0;
};

// The index of the pick among the last three affordable wares, by price; -1 for none.
int PickWare(const tkx::Vector<int>& wares, uint32_t budget)
{
    // Counting stops at the first ware over the budget, so the list must be sorted by rising
    // price. A cheaper ware after a dearer one would not be reached.
    size_t affordable = 0;
    while (affordable < wares.size() && PriceOf(wares[affordable]) <= budget)
        ++affordable;
    // -2 means that nothing is affordable and ends the caller's loop, while -1 below means that
    // the draw hit no ware, as when all the prices are 0.
    if (affordable == 0)
        return -2;
    const size_t first = affordable > 3 ? affordable - 3 : 0;
    uint64_t sum = 0;
    for (size_t i = first; i < affordable; ++i)
        sum += PriceOf(wares[i]);
    // Draws from 1 to sum, so a ware's chance grows with its price. With prices 10, 20 and 30 and
    // a Rand of 16384, r is 31; taking off 10 and 20 leaves 1, which picks the third. The product
    // is 64-bit because it can outgrow 32 bits.
    uint64_t r = ((uint64_t(tkx::Rand()) * sum) >> 15) + 1;
    for (size_t i = first; i < affordable; ++i) {
        const uint32_t price = PriceOf(wares[i]);
        if (r <= price)
            return int(i);
        r -= price;
    }
    return -1;
}

// Wares: false ends the drop, true passes the rest to money.
bool FillWares(ChestFill& fill)
{
    const GlobalProperties& properties = g_GlobalProperties;
    // A coefficient of zero or less switches wares off, and the whole rest goes on to money. The
    // check also guards the division below.
    const float coeff = properties.m_warePriceCoeffForDrop;
    if (!(coeff > 0.0f))
        return true;
    const tkx::Vector<int>& wares = GetAllowedWaresForDrop();
    // The budget is in list prices, the rest in share value. With a coefficient of 0.5, a rest of
    // 1000 buys wares for 2000, and 300 left unspent turns back into 150.
    uint32_t budget = ToAmount(double(fill.rest) / coeff);
    for (int i = 0; i < properties.m_maxWaresToDrop; ++i) {
        const int pick = PickWare(wares, budget);
        if (pick == -2)
            break;
        if (!tkx::Assert(pick >= 0, "indexOfDesiredPrototype < maxAllowedPrototypeIndex"))
            continue;
        // This cannot wrap below zero, since PickWare offers only wares priced within the current
        // budget.
        budget -= PriceOf(wares[size_t(pick)]);
        AddItem(fill.chest, wares[size_t(pick)]);
    }
    fill.rest = ToAmount(double(budget) * coeff);
    return fill.rest > fill.threshold;
}

uint32_t GunValue(const VehiclePart* gun)
{
    return uint32_t(gun->GetSchwarzScaled(nullptr));
}

}  // namespace

void Vehicle::DropChest()
{
    const GlobalProperties& properties = g_GlobalProperties;
    if (IsLiveNetworkGame() || !properties.m_vehiclesDropChests || !GetVehiclePrototype()->GetKeys().canDropChests ||
        !theObjects)
        return;
    // Without a local player both perk values stay at 1.
    float lootChance = 1.0f, moneyToWares = 1.0f;
    const LiveWorldServices& services = GetLiveWorldServices();
    if (auto* player = dynamic_cast<Player*>(services.localPlayer ? services.localPlayer() : nullptr)) {
        lootChance = player->GetPerks().GetValues().lootChance;
        moneyToWares = player->GetPerks().GetValues().moneyToWaresRatio;
    }
    int kind = properties.ChooseDropType(lootChance, moneyToWares);
    if (kind == DROP_NOTHING)
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int chestPrototype = prototypes ? prototypes->FindPrototypeId(CStr("vanishingChest")) : -1;
    if (chestPrototype < 0 || !prototypes->GetPrototypeInfo(chestPrototype))
        return;
    Obj* made = CreateItem(chestPrototype);
    auto* chest = dynamic_cast<Chest*>(made);
    // An object that was created but is not a chest is removed again, or it would stay in the
    // world with nobody using it.
    if (!chest) {
        if (made)
            made->Remove();
        return;
    }
    ThrowChest(*chest);
    // Done before GetPrice and the gun values are read, so that the share is worked out after the
    // queued modifiers are in.
    for (const auto& [slot, part] : GetParts())
        part->ApplyQueuedModifiers();

    const float dispersion = properties.m_partOfEnemySchwarzToDropDispersion;
    const float factor = tkx::RandomInRange(1.0f - dispersion, 1.0f + dispersion);
    ChestFill fill{*chest};
    // A price of 5000, a factor of 1 and a part of 0.1 give a share of 500 and a threshold of 50.
    // A dispersion of 0.2 lets the factor range from 0.8 to 1.2.
    fill.rest = ToAmount(double(uint32_t(GetPrice())) * factor * properties.m_partOfEnemySchwarzToDrop);
    fill.threshold = fill.rest / 10;
    // Each pass either ends the drop or moves on, from gun or gadget to wares or money and from
    // wares to money, so there are at most three passes.
    for (;;) {
        if (kind == DROP_MONEY) {
            // Capped before the cast, as SetMoney is given an int and a larger unsigned amount
            // would turn negative.
            chest->SetMoney(int(std::min<uint32_t>(fill.rest, uint32_t(std::numeric_limits<int>::max() - 5))));
            break;
        }
        if (kind == DROP_WARES) {
            if (!FillWares(fill))
                break;
            kind = DROP_MONEY;
        } else if (kind == DROP_GUN) {
            FillGuns(fill.chest, fill.rest);
            if (fill.rest <= fill.threshold)
                break;
            kind = tkx::Rand() < 16384 ? DROP_WARES : DROP_MONEY;
        } else {
            FillGadget(fill.chest, fill.rest, kind == DROP_GADGET_WEAPON);
            if (fill.rest <= fill.threshold)
                break;
            // An even split, like the one after guns: a Rand of 16383 gives 32766 / 32768 = 0 and
            // wares, 16384 gives 1 and money.
            kind = tkx::Rand() * 2 / 32768 == 0 ? DROP_WARES : DROP_MONEY;
        }
    }
    // A share of 0 can end the chain with nothing added, and an empty chest is not left behind.
    if (chest->IsEmpty())
        chest->Remove();
}

void Vehicle::ThrowChest(Chest& chest)
{
    // The chest starts behind the centre by 0.6 of the vehicle's length plus 1, clear of the hull:
    // for a length of 5 that is 4 units.
    const CVector back = GetDirection() * (m_size.z * 0.6f + 1.0f);
    CVector position = GetPosition() - back;
    if (SimplePhysicBody* body = chest.GetPhysicBody(); body && body->GetNumGeoms() > 0) {
        CVector minimum, maximum;
        // Only the height of the first geom's bounds is used, so it does not matter that the chest
        // has not been placed yet.
        body->GetGeom(0)->GetAABB(minimum, maximum);
        position.y += maximum.y - minimum.y;
    }
    chest.SetPosition(position);
    chest.SetLinearVelocity(RandomDirectionInCone(CVector(0.0f, 1.0f, 0.0f), kHalfPi) * tkx::RandomInRange(2.0f, 7.0f));
    chest.SetAutoDisable(true, 0.1f, 0.1f, 5);
}

// Whatever is not spent stays in rest. With guns switched off by the coefficient, rest is
// unchanged and DropChest moves on to wares or money.
void Vehicle::FillGuns(Chest& chest, uint32_t& rest)
{
    const float coeff = g_GlobalProperties.m_gunPriceCoeffForDrop;
    if (!(coeff > 0.0f))
        return;
    tkx::Vector<VehiclePart*> guns;
    GetGuns(guns);
    std::erase_if(guns, [](const VehiclePart* gun) {
        const PrototypeInfo* prototype = gun->GetPrototypeInfo();
        return !prototype || !prototype->CanBeDroppedFromEnemies();
    });
    std::stable_sort(guns.begin(), guns.end(),
                     [](const VehiclePart* a, const VehiclePart* b) { return GunValue(a) > GunValue(b); });
    uint32_t budget = ToAmount(double(rest) / coeff);
    // Guns are sorted dearest first. The first one that fits is taken, then its successors until
    // one does not fit. With a budget of 100 and guns worth 120, 70, 40 and 20, just the 70 is
    // dropped.
    auto gun = std::find_if(guns.begin(), guns.end(), [budget](const VehiclePart* g) { return GunValue(g) <= budget; });
    for (; gun != guns.end() && GunValue(*gun) <= budget; ++gun) {
        budget -= GunValue(*gun);
        // The gun leaves its slot before it becomes the chest's child, so that it does not belong
        // to both. The loop runs over a separate list, so emptying slots does not disturb it.
        SetPart((*gun)->GetPartName(), nullptr, false);
        chest.AddChild(*gun);
    }
    rest = ToAmount(double(budget) * coeff);
}

// Every early return leaves rest as it was, so a missing, forbidden or too dear gadget passes the
// full share on.
void Vehicle::FillGadget(Chest& chest, uint32_t& rest, bool weapon)
{
    const VehicleKeys& keys = GetVehiclePrototype()->GetKeys();
    const int prototypeId = weapon ? keys.gadgetWeaponForDropId : keys.gadgetVehicleForDropId;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const PrototypeInfo* gadget = prototypes ? prototypes->GetPrototypeInfo(prototypeId) : nullptr;
    if (!gadget || !gadget->CanBeDroppedFromEnemies())
        return;
    // The coefficient scales the price here rather than the budget, so cost and rest are in the
    // same units and can be subtracted directly.
    const uint32_t cost = ToAmount(double(uint32_t(gadget->GetPrice())) * g_GlobalProperties.m_gadgetPriceCoeffForDrop);
    if (cost > rest)
        return;
    rest -= cost;
    AddItem(chest, prototypeId);
}

}  // namespace ai
