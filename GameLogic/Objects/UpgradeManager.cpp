// UpgradeManager: levels, prices and what each level does to the player's vehicle. The saved
// state: UpgradeManagerData.cpp.
#include "GameLogic/Objects/UpgradeManager.h"

#include "Core/Assert.h"
#include "Engine/tkxapp.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

// The creator entry is CannotCreateDirectly because a manager needs its prototype for start
// levels, prices and parts.
tkx::Class UpgradeManager::s_class = {"UpgradeManager", sizeof(UpgradeManager), &CannotCreateDirectly,
                                      &Obj::StaticClass};

namespace {

void ApplyToVehicle(Vehicle& vehicle, const char* property, int operation, float value)
{
    Modifier modifier;
    modifier.Init(property, operation, tkx::AIParam(value));
    vehicle.ApplyModifier(modifier);
}

// The value moved with its maximum so that their ratio stays.
void KeepRatio(BoundedValue& bounded, float oldMax)
{
    // Call this after the maximum has changed, with the maximum from before: 60 of 100 becomes 150
    // / 100 * 60 = 90 when the maximum rises to 150. An old maximum of 0 has no ratio, so the
    // value is left alone.
    if (oldMax > 0.0f)
        bounded.Value().Set(bounded.GetMax() / oldMax * bounded.GetValue());
}

}  // namespace

UpgradeManager::UpgradeManager(const UpgradeManagerPrototypeInfo* prototype) : Obj(prototype)
{
    // Without a prototype every kind starts at 0, even those whose minimum level is 1.
    for (int kind = 0; kind < kUpgradeKindCount; ++kind)
        m_levels[size_t(kind)] = prototype ? prototype->GetStartLevel(kind) : 0;
    m_intermissionLevels = m_levels;
}

Object* UpgradeManager::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

const UpgradeManagerPrototypeInfo* UpgradeManager::Prototype() const
{
    return static_cast<const UpgradeManagerPrototypeInfo*>(GetPrototypeInfo());
}

bool UpgradeManager::IsValid() const
{
    const UpgradeManagerPrototypeInfo* prototype = Prototype();
    return prototype && prototype->IsValid();
}

CStr UpgradeManager::GetMainGunSlot() const
{
    return Prototype() ? Prototype()->GetMainGunSlot() : CStr();
}

CStr UpgradeManager::GetAuxGunSlot() const
{
    return Prototype() ? Prototype()->GetAuxGunSlot() : CStr();
}

Player* UpgradeManager::LocalPlayer()
{
    // The service is a function pointer that may be unset, and its object is only known as an Obj.
    // A missing service, a missing player and an object of another class all end as null, so
    // callers need one test.
    Obj* (*localPlayer)() = GetLiveWorldServices().localPlayer;
    Obj* player = localPlayer ? localPlayer() : nullptr;
    return player && player->IsKindOf(Player::StaticClass()) ? static_cast<Player*>(player) : nullptr;
}

Vehicle* UpgradeManager::LocalVehicle()
{
    Player* player = LocalPlayer();
    return player ? player->GetVehicle() : nullptr;
}

int UpgradeManager::GetMinimumLevel(int kind)
{
    // Level 1 of HEALTH and SPEED is the floor: it cannot be sold and does not count as installed.
    return kind == UPGRADE_HEALTH || kind == UPGRADE_SPEED ? 1 : 0;
}

int UpgradeManager::GetLevel(int kind) const
{
    return IsKind(kind) ? m_levels[size_t(kind)] : 0;
}

int UpgradeManager::GetIntermissionLevel(int kind) const
{
    return IsKind(kind) ? m_intermissionLevels[size_t(kind)] : 0;
}

bool UpgradeManager::IsInstalled(int kind) const
{
    return IsValid() && IsKind(kind) && m_levels[size_t(kind)] > GetMinimumLevel(kind);
}

int UpgradeManager::GetNextLevelPrice(int kind) const
{
    const UpgradeManagerPrototypeInfo* prototype = Prototype();
    if (!prototype || !IsKind(kind))
        return 0;
    // Prices are indexed from 0, so the current level is the index of the next level's price: at
    // level 1, entry 1 is what level 2 costs. At level 3 there is no such entry.
    const int level = m_levels[size_t(kind)];
    return level >= 0 && level < kUpgradeLevelCount ? prototype->GetPrice(kind, level) : 0;
}

bool UpgradeManager::CanBuyNextLevel(int kind) const
{
    // The level limit is tested apart from the price, because GetNextLevelPrice gives 0 at level 3
    // and a price of 0 would look affordable.
    const Player* player = LocalPlayer();
    return IsValid() && IsKind(kind) && player && m_levels[size_t(kind)] < kUpgradeLevelCount &&
           player->GetMoney() >= GetNextLevelPrice(kind);
}

bool UpgradeManager::CanSellLevel(int kind) const
{
    return IsKind(kind) && m_levels[size_t(kind)] > GetMinimumLevel(kind);
}

float UpgradeManager::GetValue(int kind, int level) const
{
    const UpgradeManagerPrototypeInfo* prototype = Prototype();
    if (!prototype || !IsKind(kind) || level < 1 || level > kUpgradeLevelCount)
        return 0.0f;
    // Levels run from 1 and the prototype's values from 0, so level 3 reads entry 2.
    return prototype->GetValue(kind, level - 1);
}

void UpgradeManager::AnnounceChange(int kind) const
{
    // The level is read from m_levels, so this must come after ChangeLevel has stored the new one.
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_UPGRADE_CHANGED, kind, m_levels[size_t(kind)]);
}

void UpgradeManager::BuyNextLevel(int kind)
{
    if (!CanBuyNextLevel(kind))
        return;
    // The price is taken before the level changes, since GetNextLevelPrice goes by the stored
    // level: buying level 2 costs entry 1, but asked afterwards it would give entry 2.
    // CanBuyNextLevel has already made sure that there is a local player.
    const int price = GetNextLevelPrice(kind);
    ChangeLevel(kind, m_levels[size_t(kind)] + 1);
    LocalPlayer()->AddMoney(-price, false);
    AnnounceChange(kind);
}

void UpgradeManager::SellLevel(int kind)
{
    Player* player = LocalPlayer();
    if (!IsValid() || !IsKind(kind) || !player || m_levels[size_t(kind)] <= GetMinimumLevel(kind))
        return;
    // The old level is kept for the refund. Selling level 2 pays back entry 1, the same entry that
    // buying level 2 charged.
    const int old = m_levels[size_t(kind)];
    ChangeLevel(kind, old - 1);
    player->AddMoney(Prototype()->GetPrice(kind, old - 1), false);
    AnnounceChange(kind);
}

void UpgradeManager::ResetUpgrade(int kind)
{
    Player* player = LocalPlayer();
    if (!IsValid() || !IsKind(kind) || !player)
        return;
    const int minimum = GetMinimumLevel(kind);
    const int old = m_levels[size_t(kind)];
    // At the minimum there is nothing to refund, and no event is posted.
    if (old == minimum)
        return;
    int refund = 0;
    // SPEED at level 3 has minimum 1, so levels 2 and 3 are refunded with entries 1 and 2. The
    // level 1 it cannot lose is not paid for.
    for (int level = minimum + 1; level <= old; ++level)
        refund += Prototype()->GetPrice(kind, level - 1);
    if (kind == UPGRADE_HEALTH) {
        // The maximum comes down by the value of each level in turn, as selling does.
        while (m_levels[size_t(kind)] > minimum)
            ChangeLevel(kind, m_levels[size_t(kind)] - 1);
    } else {
        ChangeLevel(kind, minimum);
    }
    player->AddMoney(refund, false);
    AnnounceChange(kind);
}

void UpgradeManager::ChangeLevel(int kind, int level)
{
    if (UpgradeManagerPrototypeInfo::IsWeaponKind(kind)) {
        // Any change of a weapon kind makes it the current one, selling included. m_weapon counts
        // from the first weapon kind, so the later kind sums add kFirstWeaponKind back.
        m_weapon = kind - kFirstWeaponKind;
        ApplyWeapon(m_weapon, level);
    } else {
        ApplyUpgrade(kind, level);
    }
    // The new level is stored last, because ApplyHealth compares it with the stored one to tell
    // buying from selling. Stored earlier, a step from 1 to 2 would no longer look like a rise.
    m_levels[size_t(kind)] = level;
}

void UpgradeManager::ApplyAll()
{
    for (int kind = 0; kind < kFirstWeaponKind; ++kind)
        if (m_levels[size_t(kind)] > Prototype()->GetStartLevel(kind))
            ApplyUpgrade(kind, m_levels[size_t(kind)]);
    // Only the current weapon is mounted. The weapon kinds share the main gun slot, so applying
    // each of them would leave the last one there instead of the player's choice.
    const int kind = m_weapon + kFirstWeaponKind;
    const int level = m_levels[size_t(kind)];
    if (level > Prototype()->GetStartLevel(kind)) {
        m_intermissionLevels[size_t(kind)] = level;
        ApplyWeapon(m_weapon, level);
    }
}

// -1 is also what SetSlotWeapon takes as the order to empty a slot, so selling a part kind from
// level 1 to 0 unmounts it without a case of its own.
int UpgradeManager::PartOfLevel(const UpgradeParts& parts, int level)
{
    switch (level) {
    case 1: return parts.baseId;
    case 2: return parts.extraId;
    case 3: return parts.superiorId;
    default: return -1;
    }
}

void UpgradeManager::ApplyUpgrade(int kind, int level)
{
    const UpgradeParts& parts = Prototype()->GetParts(kind);
    switch (kind) {
    case UPGRADE_HEALTH:
        ApplyHealth(level);
        break;
    case UPGRADE_SPEED:
        ApplySpeed(level);
        break;
    // Levels 1 and 2 mount a part, and level 0 empties the slot. Level 3 mounts nothing: it sets
    // the vehicle's throw force from the Superior value and leaves the part in the slot.
    case UPGRADE_THORNS:
        if (level < kUpgradeLevelCount)
            SetSlotWeapon(PartOfLevel(parts, level), parts.slot);
        else if (Vehicle* vehicle = LocalVehicle())
            vehicle->SetThrowForce(parts.superiorValue);
        break;
    default:
        SetSlotWeapon(PartOfLevel(parts, level), parts.slot);
        break;
    }
}

void UpgradeManager::ApplyHealth(int level)
{
    Vehicle* vehicle = LocalVehicle();
    Chassis* chassis = vehicle ? vehicle->GetChassis() : nullptr;
    if (level <= 0 || level > kUpgradeLevelCount || !chassis)
        return;
    // Both directions of a step must use the same entry, so that selling undoes buying. From 1 to
    // 2 the maximum is multiplied by entry 1 (level - 1); from 2 to 1 it is divided by entry 1
    // again (level). This holds for single steps only, which is why ResetUpgrade walks health down
    // level by level.
    const bool up = level > m_levels[UPGRADE_HEALTH];
    // Going down takes off the value of the level being left.
    const int index = up ? level - 1 : level;
    if (index >= kUpgradeLevelCount)
        return;
    RatedValue& health = chassis->GetHealth();
    // The maximum has to be read before the modifier changes it, or KeepRatio would find no
    // difference. With half the health left, the vehicle still has half of the new maximum.
    const float oldMax = health.GetMax();
    ApplyToVehicle(*vehicle, "maxhp", up ? MO_MULT : MO_DIV, Prototype()->GetValue(UPGRADE_HEALTH, index));
    KeepRatio(health, oldMax);
    Cabin* cabin = vehicle->GetCabin();
    const VehiclePartPrototypeInfo* cabinPrototype = cabin ? cabin->GetPartPrototype() : nullptr;
    if (!cabinPrototype)
        return;
    RatedValue& durability = cabin->GetDurability();
    const float oldDurability = durability.GetMax();
    // The cabin's maximum is computed afresh from its prototype's durability and the value of the
    // new level, so it does not depend on the steps before. The health maximum, in contrast, is
    // scaled from what it currently is.
    durability.Max().Set(GetValue(UPGRADE_HEALTH, level) * cabinPrototype->GetDurability());
    KeepRatio(durability, oldDurability);
}

void UpgradeManager::ApplySpeed(int level)
{
    Vehicle* vehicle = LocalVehicle();
    if (level > 0 && vehicle)
        ApplyToVehicle(*vehicle, "speed", MO_MULT, GetValue(UPGRADE_SPEED, level));
}

void UpgradeManager::ApplyWeapon(int weapon, int level)
{
    const UpgradeManagerPrototypeInfo* prototype = Prototype();
    const int kind = weapon + kFirstWeaponKind;
    const UpgradeParts& parts = prototype->GetParts(kind);
    // Both slot names come from the prototype, which must exist here; the weapon kinds do not use
    // the slot of their own parts record.
    const CStr& main = prototype->GetMainGunSlot();
    if (kind != UPGRADE_BASE_GUN) {
        SetSlotWeapon(PartOfLevel(parts, level), main);
        return;
    }
    const CStr& aux = prototype->GetAuxGunSlot();
    switch (level) {
    // ResetUpgrade can come here straight from level 3, so the aux slot has to be looked at too.
    // It is emptied only if it holds BASE_GUN's own Superior gun; any other part there stays.
    case 0: {
        SetSlotWeapon(-1, main);
        Vehicle* vehicle = LocalVehicle();
        const VehiclePart* auxGun = vehicle ? vehicle->GetPartByName(aux) : nullptr;
        if (auxGun && auxGun->GetPrototypeId() == parts.superiorId)
            SetSlotWeapon(-1, aux);
        break;
    }
    case 1:
    case 2:
        SetSlotWeapon(PartOfLevel(parts, level), main);
        break;
    case 3:
        if (m_levels[UPGRADE_BASE_GUN] < 2)
            SetSlotWeapon(parts.extraId, main);
        // The Superior gun goes beside the main gun, into the aux slot. For the other weapon kinds
        // the level 3 part replaces the one in the main slot.
        SetSlotWeapon(parts.superiorId, aux);
        break;
    default:
        break;
    }
}

void UpgradeManager::SetSlotWeapon(int prototypeId, const CStr& slot)
{
    if (Vehicle* vehicle = LocalVehicle())
        SetSlotWeapon(*vehicle, prototypeId, slot);
}

void UpgradeManager::SetSlotWeapon(Vehicle& vehicle, int prototypeId, const CStr& slot)
{
    // The old part is fetched first, because after SetPart the slot no longer leads to it and it
    // could not be removed.
    VehiclePart* old = vehicle.GetPartByName(slot);
    if (prototypeId == -1) {
        vehicle.SetPart(slot, nullptr, false);
    } else {
        // With the right part already mounted nothing is created, so the part keeps its present
        // condition and repeated calls are harmless.
        if (old && old->GetPrototypeId() == prototypeId)
            return;
        // The new part takes the vehicle's side. Without the object container the id stays
        // invalid, and the slot is left as it was.
        const ObjId id = theObjects ? theObjects->CreateNewObject(prototypeId, "", INVALID_ID, vehicle.GetBelong())
                                    : INVALID_ID;
        Obj* created = id != INVALID_ID ? theObjects->GetEntityByObjId(id) : nullptr;
        if (!created || !created->IsKindOf(VehiclePart::StaticClass())) {
            // An object that is not a vehicle part cannot be mounted, so it is removed at once
            // instead of being left in the world. The old part keeps its slot.
            if (created)
                created->Remove();
            return;
        }
        vehicle.SetPart(slot, static_cast<VehiclePart*>(created), false);
    }
    // A part taken out of its slot would stay in the world without an owner.
    if (old && !old->GetOwner())
        old->Remove();
}

void UpgradeManager::RestoreMainGun(Vehicle& vehicle)
{
    const UpgradeManagerPrototypeInfo* prototype = Prototype();
    const int kind = m_weapon + kFirstWeaponKind;
    // The weapon number is checked before it indexes the levels. Nothing here touches levels or
    // money; only the given vehicle changes, which need not be the local player's.
    if (!prototype || !UpgradeManagerPrototypeInfo::IsWeaponKind(kind))
        return;
    const int level = m_levels[size_t(kind)];
    const UpgradeParts& parts = prototype->GetParts(kind);
    // At level 3 BASE_GUN's Superior gun is the aux slot's; the main slot keeps the Extra one.
    const bool superiorBase = kind == UPGRADE_BASE_GUN && level == kUpgradeLevelCount;
    // PartOfLevel would give the Superior gun for BASE_GUN at level 3, hence the exception. At
    // level 0 it gives -1, which empties the slot and removes the gun there.
    SetSlotWeapon(vehicle, superiorBase ? parts.extraId : PartOfLevel(parts, level), prototype->GetMainGunSlot());
}

void UpgradeManager::RestoreAuxGun(Vehicle& vehicle)
{
    const UpgradeManagerPrototypeInfo* prototype = Prototype();
    if (!prototype)
        return;
    // Weapon number 0 is BASE_GUN. Its level alone is not enough: while another weapon is current,
    // the aux slot is emptied even with BASE_GUN at 3.
    if (m_weapon == 0 && m_levels[UPGRADE_BASE_GUN] == kUpgradeLevelCount) {
        SetSlotWeapon(vehicle, prototype->GetParts(UPGRADE_BASE_GUN).superiorId, prototype->GetAuxGunSlot());
        return;
    }
    // SetPart is called directly because SetSlotWeapon with -1 would also remove the part once it
    // has no owner. Here it is only taken out of the slot.
    vehicle.SetPart(prototype->GetAuxGunSlot(), nullptr, false);
}

}  // namespace ai
