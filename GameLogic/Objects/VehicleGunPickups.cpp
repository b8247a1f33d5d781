// Vehicle: the guns of network games' pick-ups (base guns into the slot or the cargo, the aux gun
// with its countdown, the special gun), the ammunition refill and the switch among the base guns
// in the cargo. The multiplayer type of the global properties names the slots and the guns.
#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Engine/EngineConsole.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

#include <algorithm>

namespace ai {
namespace {

// Turns a picked-up prototype id into a gun on the vehicle or in its cargo. GiveGun classifies the
// prototype by the name lists of the current multiplayer type, refills a gun already held, and
// otherwise hands over to GiveBaseGun or GiveSlotGun. Guns displaced from the base slot go through
// StoreInCargo, and SwitchBaseGun later draws from that same cargo, m_repository. The aux
// countdown and the special-gun flag are kept by the owning Player, so a vehicle with another
// parent gets the gun without them.
constexpr float kDefaultAuxGunTimeOut = 30.0f;
constexpr int kAutoChangeParam = 35;

bool Lists(const tkx::Vector<CStr>& names, const CStr& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsFull(const Gun& gun)
{
    const GunPrototypeInfo* prototype = gun.GetGunPrototype();
    return gun.GetShellsInPool() == prototype->GetShellsPoolSize() &&
           gun.GetShellsInCurrentCharge() == prototype->GetChargeSize();
}

Gun* GunOf(Obj* obj)
{
    return obj && obj->IsKindOf(Gun::StaticClass()) ? static_cast<Gun*>(obj) : nullptr;
}

Gun* GunById(ObjId id)
{
    return GunOf(id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr);
}

int PrototypePrice(const Obj* obj)
{
    const PrototypeInfo* prototype = obj ? obj->GetPrototypeInfo() : nullptr;
    return prototype ? prototype->GetPrice() : 0;
}

bool AutoChangeOn()
{
    const Profile* profile = GetCurrentProfile();
    tkx::AIParam value;
    return profile && profile->GetParam(kAutoChangeParam, value) && value.AsInt() != 0;
}

Player* OwnerPlayer(const Vehicle& vehicle)
{
    Obj* parent = vehicle.GetParent();
    return parent && parent->IsKindOf(Player::StaticClass()) ? static_cast<Player*>(parent) : nullptr;
}

// A time-out of 0 or less is logged as an error and replaced by kDefaultAuxGunTimeOut, so the
// countdown still runs.
void StartAuxGunCountdown(const Vehicle& vehicle, const CStr& name, float timeOut)
{
    if (timeOut <= 0.0f) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Attempting to give aux gun '") + name + "' but timeout is zero!!!");
        timeOut = kDefaultAuxGunTimeOut;
    }
    if (Player* player = OwnerPlayer(vehicle))
        player->StartAuxGunTimeout(timeOut);
}

}  // namespace

// Needs a current multiplayer type. The result is false for a bad id, a prototype in none of the
// three lists, a dead vehicle, or an aux or special gun already in the cargo.
bool Vehicle::GiveGun(int prototypeId, float timeOut)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!prototypes || prototypeId < 0 || prototypeId >= prototypes->GetCount())
        return false;
    const CStr name = prototypes->GetPrototypeName(prototypeId);
    const MultiplayerType& type = *g_GlobalProperties.GetCurrentMultiplayerType();
    const bool base = Lists(type.m_baseGunsPrototypes, name);
    const bool aux = Lists(type.m_auxGunsPrototypes, name);
    if (!base && !aux && !Lists(type.m_specialGunsPrototypes, name))
        return false;
    if (!IsAlive())
        return false;
    // A prototype already in the cargo ends the pick-up before the slots are looked at: a base gun
    // is refilled, an aux or special gun turned down.
    if (m_repository->GetAmountOfPrototype(prototypeId) > 0)
        return base && RefillCargoGun(prototypeId);
    const PrototypeInfo* prototype = prototypes->GetPrototypeInfo(prototypeId);
    if (!prototype || !prototype->IsKindOf(Gun::StaticClass()))
        return false;
    Gun* auxGun = GunOf(GetPartByName(type.m_auxSlotName));
    // The same gun picked up again stays mounted: it is refilled and its countdown started again,
    // with no new object made.
    if (auxGun && auxGun->GetPrototypeId() == prototypeId) {
        if (!IsFull(*auxGun))
            auxGun->Refill();
        if (aux)
            StartAuxGunCountdown(*this, name, timeOut);
        return true;
    }
    if (base) {
        GiveBaseGun(prototypeId, type.m_baseSlotName);
        return true;
    }
    return GiveSlotGun(prototypeId, aux ? type.m_auxSlotName : type.m_specialSlotName, aux, timeOut);
}

// Refills only the first gun of the prototype that is not full, so one pick-up serves one of two
// emptied copies. The result is true even when no copy needed shells.
bool Vehicle::RefillCargoGun(int prototypeId)
{
    for (const GeomRepositoryItem& item : m_repository->GetItems()) {
        Gun* gun = GunById(item.GetObjectId());
        if (gun && gun->GetPrototypeId() == prototypeId && !IsFull(*gun)) {
            gun->Refill();
            break;
        }
    }
    return true;
}

void Vehicle::GiveBaseGun(int prototypeId, const CStr& slot)
{
    VehiclePart* current = GetPartByName(slot);
    const PrototypeInfo* prototype = GetPrototypeManager()->GetPrototypeInfo(prototypeId);
    // The new gun goes straight to the slot only if auto change is on, the slot is occupied and
    // the new price is strictly higher. With a 500 gun mounted, another at 500 goes to the cargo,
    // while one at 600 is mounted and the old gun stored.
    if (!AutoChangeOn() || !current || PrototypePrice(current) >= prototype->GetPrice()) {
        m_repository->AddPrototypeObjects(prototypeId, 1);
        return;
    }
    const ObjId made = theObjects ? theObjects->CreateNewObject(prototypeId, "", INVALID_ID, -1) : INVALID_ID;
    Gun* gun = GunById(made);
    if (!gun)
        return;
    SetPart(slot, gun, false);
    StoreInCargo(current);
}

bool Vehicle::GiveSlotGun(int prototypeId, const CStr& slot, bool aux, float timeOut)
{
    const CStr name = GetPrototypeManager()->GetPrototypeName(prototypeId);
    const ObjId made = theObjects ? theObjects->CreateNewObject(prototypeId, "", INVALID_ID, GetBelong()) : INVALID_ID;
    Gun* gun = GunById(made);
    if (!gun) {
        const CStr text = CStr("Couldn't create ") + (aux ? "aux" : "special") + " gun of prototype " + name;
        tkx::LogLine(tkx::LOG_ERROR, CStr("net: ") + text);
        if (tkx::IConsole* console = tkx::EngineConsole())
            console->Print(CStr("net_err: ") + text + "\n");
        tkx::Assert(false, kCriticalError);
        return false;
    }
    // Read before SetPart, since afterwards the slot's name yields the new gun. The old part is
    // removed, not stored in the cargo as a base gun is.
    VehiclePart* old = GetPartByName(slot);
    SetPart(slot, gun, false);
    if (old)
        old->Remove();
    if (aux)
        StartAuxGunCountdown(*this, name, timeOut);
    else if (Player* player = OwnerPlayer(*this))
        player->SetSpecialGunGiven(true);
    return true;
}

void Vehicle::StoreInCargo(VehiclePart* part)
{
    GeomRepositoryItem item = GeomRepositoryItem::MakeObjectItem(part->GetId());
    if (m_repository->AddItem(item, 0))
        return;
    // A full cargo: the gun goes into a chest beside the vehicle instead of being lost.
    GeomRepositoryItem dropped = GeomRepositoryItem::MakeObjectItem(part->GetId());
    if (m_groundRepository && m_groundRepository->AddItem(dropped, 0))
        m_groundRepository->ReturnItemsToChests(GetPosition());
}

// The slot names come from the local player's upgrade manager, the guns from this vehicle. The
// result tells whether a pool was below its size before the refill; shells missing only from the
// charge do not count.
bool Vehicle::RefillPlayerGuns()
{
    Obj* (*localPlayer)() = GetLiveWorldServices().localPlayer;
    Obj* local = localPlayer ? localPlayer() : nullptr;
    Obj* upgrades = local && local->IsKindOf(Player::StaticClass()) ? static_cast<Player*>(local)->GetUpgradeManager()
                                                                    : nullptr;
    IUpgradeSlots* slots = AsUpgradeSlots(upgrades);
    if (!slots)
        return false;
    bool below = false;
    for (const CStr& slot : {slots->GetMainGunSlot(), slots->GetAuxGunSlot()}) {
        Gun* gun = GunOf(GetPartByName(slot));
        if (!gun)
            continue;
        below = below || gun->GetShellsInPool() < gun->GetGunPrototype()->GetShellsPoolSize();
        gun->Refill();
    }
    return below;
}

void Vehicle::SwitchBaseGun(bool previous)
{
    if (!IsLiveNetworkGame())
        return;
    tkx::Vector<Gun*> guns;
    for (const GeomRepositoryItem& item : m_repository->GetItems())
        if (Gun* gun = GunById(item.GetObjectId()))
            guns.push_back(gun);
    if (guns.empty())
        return;
    const CStr& slot = g_GlobalProperties.GetCurrentMultiplayerType()->m_baseSlotName;
    Gun* current = GunOf(GetPartByName(slot));
    if (current)
        guns.push_back(current);
    // The cast makes the comparison unsigned, so a negative price sorts as the dearest. Equal
    // prices keep the cargo's order, with the mounted gun, appended last, behind them.
    std::stable_sort(guns.begin(), guns.end(), [](const Gun* a, const Gun* b) {
        return uint32_t(PrototypePrice(a)) < uint32_t(PrototypePrice(b));
    });
    const int count = int(guns.size());
    // With no gun mounted, at equals count: previous then takes the dearest and next the cheapest.
    // For prices 100, 200 and 300 with 200 mounted, at is 1, so previous gives 100 and next 300;
    // with 300 mounted, next wraps to 100.
    const int at = current ? int(std::find(guns.begin(), guns.end(), current) - guns.begin()) : count;
    int chosen;
    if (previous)
        chosen = at == 0 || at == count ? count - 1 : at - 1;
    else
        chosen = at >= count - 1 ? 0 : at + 1;
    Gun* gun = guns[size_t(chosen)];
    if (gun == current)
        return;
    // The chosen gun leaves the cargo before it is mounted, so that it is not held in both places.
    // Each switch also restores its full durability.
    m_repository->RemoveObject(gun->GetId());
    gun->GetDurability().Value().Set(gun->GetDurability().GetMax());
    SetPart(slot, gun, false);
    if (current)
        StoreInCargo(current);
}

}  // namespace ai
