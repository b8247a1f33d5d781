// Vehicle: parts set in slots, the re-checks after a cabin or basket change, gadget and bullet
// children, skins and the player's custom skin taken from the cabin.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Guns/RocketVolleyLauncher.h"
#include "GameLogic/Objects/PhysicBodies/PartKinds.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"

#include <algorithm>

namespace ai {

namespace {

// Cabins with skin colouring keep this many last skins for it.
constexpr int kColouringSkins = 10;
// The lock time of a vehicle without a target lock.
constexpr float kNoLockTime = 1000000.0f;

// Asked before gadget modifications are applied, in SetPart and AddChild. Without an object
// container the answer is false, and they are applied.
bool IsSavingGame()
{
    return theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME;
}

// The slot names compare without letter case; the name is given in lower case.
bool SameSlot(const CStr& slot, const char* lowerName)
{
    CStr lower = slot;
    // The given name is compared as it stands, so one with a capital letter would never match.
    lower.MakeLower();
    return lower == lowerName;
}

}  // namespace

// Null both for an empty slot and for a part of another kind.
Basket* Vehicle::GetBasket() const
{
    VehiclePart* part = FindPart("BASKET");
    return part && part->IsKindOf(Basket::StaticClass()) ? static_cast<Basket*>(part) : nullptr;
}

// Puts a part into a slot, or empties it when part is null, then brings up to date what depends on
// it: lock time, fitting of other parts, skin and regeneration. It can call itself through
// RecheckParts, and the base calls it to empty a slot before a replacement.
void Vehicle::SetPart(const CStr& slot, VehiclePart* part, bool noReattach)
{
    // A null part passes these three checks, since emptying is allowed for each slot.
    tkx::Assert(!part || slot != "CHASSIS" || part->IsKindOf(Chassis::StaticClass()),
                "!vehiclePart || partName != CHASSIS || IS_KIND_OF( vehiclePart, Chassis )");
    tkx::Assert(!part || slot != "CABIN" || part->IsKindOf(Cabin::StaticClass()),
                "!vehiclePart || partName != CABIN || IS_KIND_OF( vehiclePart, Cabin )");
    tkx::Assert(!part || slot != "BASKET" || part->IsKindOf(Basket::StaticClass()),
                "!vehiclePart || partName != BASKET || IS_KIND_OF( vehiclePart, Basket )");
    // A part replacing another is attached by the base after it emptied the slot through this
    // operation: that inner call takes the modifications off the old part, once.
    if (!part)
        DetachOldPart(FindPart(slot));
    // The new part gets the modifications of the gadgets already fitted; gadgets added later bring
    // theirs in AddChild. DetachOldPart is the counterpart and takes them off again.
    if (part && !IsSavingGame())
        for (const auto& [number, gadget] : m_gadgets)
            if (IGadget* modifier = AsGadget(gadget))
                modifier->ApplyToPart(part, true);
    const bool dressPart = m_isPlayerVehicle && part && !noReattach;
    // Read before the base call, because afterwards the new part already belongs to the vehicle.
    const int skinBefore = dressPart ? GetSkin() : 0;
    ComplexPhysicObj::SetPart(slot, part, noReattach);
    // Runs after the slot has changed, and for an emptied slot too, so that a vehicle losing its
    // launcher loses the lock.
    UpdateLockTime();
    if (!noReattach) {
        // The cabin and the basket affect what else the vehicle may carry. With noReattach these
        // re-checks are skipped, and the caller gets the bare change of slot.
        if (SameSlot(slot, "cabin")) {
            OnCabinChanged();
        } else if (SameSlot(slot, "basket")) {
            RecheckParts();
            SetupCargoGrid();
        }
    }
    if (m_isPlayerVehicle && part && tkx::APP0)
        tkx::APP0->PostEvent(AE_PLAYER_VEHICLE_PART_SET, part->GetPrototypeId());
    // Waits until the part is in its slot, since ApplyCustomSkin reaches the parts through
    // GetParts.
    if (dressPart)
        DressNewPart(*part, skinBefore);
    if (part)
        if (const VehiclePrototypeInfo* prototype = GetVehiclePrototype())
            SetRegenerationRates(part, prototype->GetKeys().healthRegeneration,
                                 prototype->GetKeys().durabilityRegeneration);
    // Comes last, so that listeners find the vehicle in its finished state.
    NotifyPartSet(slot);
}

// A new part of the player's vehicle wears what the vehicle wore: the player's custom skin, or
// while the player has none the vehicle's skin row from before the part came.
void Vehicle::DressNewPart(VehiclePart& part, int skinBefore)
{
    // A parent that is no player gives null here and leads to the skin row. The custom skin is put
    // on all parts and wheels again, the skin row on the new part alone.
    const auto* player = dynamic_cast<const Player*>(GetParent());
    if (player && player->GetCustomSkin().skin != -1)
        ApplyCustomSkin(player->GetCustomSkin());
    else
        part.SetSkin(skinBefore, true);
}

// Undoes what SetPart gave the part: the modifications of each gadget and the regeneration. An
// empty slot gives null and needs nothing.
void Vehicle::DetachOldPart(VehiclePart* old)
{
    if (!old)
        return;
    for (const auto& [number, gadget] : m_gadgets)
        if (IGadget* modifier = AsGadget(gadget))
            modifier->ApplyToPart(old, false);
    // Without this the part would go on regenerating at the vehicle's rates after it has left.
    SetRegenerationRates(old, 0.0f, 0.0f);
}

// The health rate reaches a chassis only; the durability rate goes to whatever part is given.
void Vehicle::SetRegenerationRates(VehiclePart* part, float healthRate, float durabilityRate)
{
    if (part->IsKindOf(Chassis::StaticClass()))
        static_cast<Chassis*>(part)->GetHealth().Rate().Set(healthRate);
    // For a compound part the rate is set on its sub-parts and not on the compound itself.
    if (const auto* compound = dynamic_cast<const ICompoundPart*>(part)) {
        for (const auto& [name, sub] : compound->GetSubParts())
            if (sub.part)
                sub.part->GetDurability().Rate().Set(durabilityRate);
    } else {
        part->GetDurability().Rate().Set(durabilityRate);
    }
}

void Vehicle::UpdateLockTime()
{
    // The first rocket launcher in slot order that is no volley launcher (a compound part stands
    // for its first sub-part) brings the target lock and its lock time.
    m_playerDuties.smartCursorEnabled = false;
    // The defaults are set first and stay when the loop finds no launcher.
    m_playerDuties.lockTime = kNoLockTime;
    for (const auto& [slot, part] : GetParts()) {
        const VehiclePart* gun = part;
        // A compound part without sub-parts gives null and is passed over.
        if (const auto* compound = dynamic_cast<const ICompoundPart*>(part))
            gun = compound->GetSubParts().empty() ? nullptr : compound->GetSubParts().begin()->second.part;
        if (!gun || !gun->IsKindOf(RocketLauncher::StaticClass()) || gun->IsKindOf(RocketVolleyLauncher::StaticClass()))
            continue;
        m_playerDuties.smartCursorEnabled = true;
        // The cap keeps a launcher's lock time from exceeding the value that stands for no lock.
        m_playerDuties.lockTime = std::min(kNoLockTime, static_cast<const RocketLauncher*>(gun)->GetLockTime());
        return;
    }
}

// Tells the slot name only, and is called for emptied slots as well, so a listener must look up
// what the slot holds now.
void Vehicle::NotifyPartSet(const CStr& slot)
{
    if (m_isPlayerVehicle) {
        tkx::AIParam name;
        name.SetString(slot);
        SendEvent(GE_PLAYER_VEHICLE_PART_CHANGED, 0.0f, name, tkx::AIParam());
    }
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_VEHICLE_PART_SET, GetId(), 0, 0, 0, slot);
}

void Vehicle::OnCabinChanged()
{
    // The old sounds go in any case; new ones are made only if there is a chassis.
    RemoveEngineSounds();
    if (GetChassis())
        CreateEngineSounds();
    RecheckParts();
    RecheckGadgets();
}

void Vehicle::RecheckParts()
{
    // The names are copied out first, because SetPart changes the parts while the loop runs.
    tkx::Vector<CStr> slots;
    GetPartNames(slots);
    for (const CStr& slot : slots) {
        // Emptying the basket slot runs this method again from within SetPart, so a slot named in
        // the list may be empty by now.
        VehiclePart* part = FindPart(slot);
        if (!part || CanPartBeAttached(slot))
            continue;
        SetPart(slot, nullptr, false);
        // Another vehicle's part that no longer fits is destroyed. The player keeps theirs: it
        // goes into the vehicle's repository, or into the ground repository if that refuses it.
        if (!m_isPlayerVehicle) {
            part->Remove();
            continue;
        }
        GeomRepositoryItem item = GeomRepositoryItem::MakeObjectItem(part->GetId());
        if (!m_repository->AddItem(item, 0)) {
            item = GeomRepositoryItem::MakeObjectItem(part->GetId());
            m_groundRepository->AddItem(item, 0);
        }
    }
}

void Vehicle::RecheckGadgets()
{
    // The loop walks a copy, since m_gadgets is changed inside it.
    for (const auto& [slot, gadget] : Gadgets(m_gadgets)) {
        // The gadget's own entry does not count as taken.
        m_gadgets.erase(slot);
        const int fitting = GetGadgetSlot(gadget);
        // The entry is put back before the result is judged, because RemoveChild expects the
        // gadget to be registered and erases the entry itself.
        m_gadgets[slot] = gadget;
        if (fitting == slot)
            continue;
        // This also takes the gadget's modifications off the vehicle, through RemoveFromVehicle.
        RemoveChild(gadget);
        GeomRepositoryItem item = GeomRepositoryItem::MakeObjectItem(gadget->GetId());
        if (!m_repository->AddItem(item, 0)) {
            item = GeomRepositoryItem::MakeObjectItem(gadget->GetId());
            m_groundRepository->AddItem(item, 0);
        }
    }
}

// Finds the slot number the present cabin offers a gadget, or -1. No cabin, no resource types or a
// gadget without a resource type all give -1.
int Vehicle::GetGadgetSlot(Obj* gadget) const
{
    const IGadget* asGadget = AsGadget(gadget);
    const Cabin* cabin = GetCabin();
    const auto* cabinPrototype = cabin ? static_cast<const CabinPrototypeInfo*>(cabin->GetPartPrototype()) : nullptr;
    IResourceTypes* types = GetObjServices().resourceTypes;
    if (!asGadget || !cabinPrototype || !types || asGadget->GetGadgetResourceType() == -1)
        return -1;
    // The first range whose type matches decides; later ranges are not tried even if this one is
    // full.
    for (const auto& [typeName, range] : cabinPrototype->GetGadgetSlots()) {
        if (!types->IsKindOf(asGadget->GetGadgetResourceType(), types->GetResourceId(typeName.c_str())))
            continue;
        const int own = asGadget->GetSlot();
        // A gadget that has a slot keeps it or gets none: with a range of 4 to 7, slot 9 gives -1.
        // One without a slot takes the lowest free number, 5 if 4 is taken.
        if (own != -1)
            return !m_gadgets.count(own) && own >= range.first && own <= range.last ? own : -1;
        for (int number = range.first; number <= range.last; ++number)
            if (!m_gadgets.count(number))
                return number;
        return -1;
    }
    return -1;
}

bool Vehicle::CanAddChild(const tkx::Class* cl) const
{
    return ComplexPhysicObj::CanAddChild(cl) || cl->IsKindOfName("Bullet") || cl->IsKindOfName("Gadget");
}

bool Vehicle::AddChild(Obj* child)
{
    // The base's answer is returned as it is, also when the child is a bullet or gadget taken in
    // below.
    const bool added = ComplexPhysicObj::AddChild(child);
    if (!child)
        return added;
    if (child->IsKindOf("Bullet")) {
        child->SetParent(GetId(), false);
    } else if (IGadget* gadget = AsGadget(child)) {
        // The gadget must have its slot number before it is added, as that is its key. A second
        // gadget with the same number would replace the first one's entry.
        m_gadgets[gadget->GetSlot()] = child;
        if (tkx::APP0)
            tkx::APP0->PostEvent(AE_VEHICLE_GADGET_CHANGED, GetId(), gadget->GetSlot());
        child->SetParent(GetId(), false);
        // The parts of a saved game carry the gadget's modifications already.
        if (!IsSavingGame())
            gadget->AddToVehicle(this);
    }
    return added;
}

bool Vehicle::RemoveChild(Obj* child)
{
    ComplexPhysicObj::RemoveChild(child);
    // A child whose parent is another object is refused before anything of this vehicle is
    // changed.
    if (!child || child->GetParentId() != GetId())
        return false;
    // Losing its parent asks this vehicle again.
    if (child == m_childLeaving)
        return true;
    if (child->IsKindOf("Bullet")) {
        ReleaseChild(child);
        return true;
    }
    IGadget* gadget = AsGadget(child);
    if (!gadget)
        return false;
    m_gadgets.erase(gadget->GetSlot());
    if (tkx::APP0)
        tkx::APP0->SendEvent(AE_VEHICLE_GADGET_CHANGED, GetId(), gadget->GetSlot());
    // The gadget undoes its effect while this vehicle is still its parent; the link is cut
    // afterwards.
    gadget->RemoveFromVehicle(this);
    ReleaseChild(child);
    return true;
}

void Vehicle::ReleaseChild(Obj* child)
{
    // Clearing the parent calls RemoveChild again for the same child. The mark makes that inner
    // call return at once, so the gadget's modifications are not taken off twice.
    m_childLeaving = child;
    child->SetParent(INVALID_ID, false);
    m_childLeaving = nullptr;
}

void Vehicle::SetSkin(int skin)
{
    ComplexPhysicObj::SetSkin(skin);
    // The wheels are kept apart from the parts in slots, so the base call does not stand in for
    // this loop.
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->SetSkin(skin);
    if (m_isPlayerVehicle)
        GiveCabinSkinToPlayer(skin);
}

void Vehicle::GiveCustomSkinToPlayer()
{
    // Without a cabin or on a dead vehicle the player's stored skin is left alone.
    // GiveCabinSkinToPlayer itself would overwrite it with the defaults.
    if (const Cabin* cabin = GetCabin(); cabin && IsAlive())
        GiveCabinSkinToPlayer(cabin->GetSkin());
}

void Vehicle::GiveCabinSkinToPlayer(int row)
{
    auto* player = dynamic_cast<Player*>(GetParent());
    if (!player)
        return;
    // Stays at its defaults when there is no cabin or the vehicle is dead, and is handed to the
    // player even so.
    CustomSkinInfo skin;
    if (Cabin* cabin = GetCabin(); cabin && IsAlive())
        cabin->GetSkinColorInfo(row, skin);
    player->SetCustomSkin(skin.mask, skin.colors[0], skin.colors[1], skin.colors[2]);
}

int Vehicle::GetCabinGadgetSlotCount(const char* resourceType) const
{
    const Cabin* cabin = GetCabin();
    const auto* prototype = cabin ? static_cast<const CabinPrototypeInfo*>(cabin->GetPartPrototype()) : nullptr;
    return prototype ? prototype->GetGadgetSlotCount(resourceType) : 0;
}

void Vehicle::ApplyCustomSkin(const CustomSkinInfo& skin)
{
    for (const auto& [slot, part] : GetParts())
        part->ApplySkinColor(skin);
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel)
            info.wheel->ApplySkinColors(skin);
}

void Vehicle::SetRandomSkin()
{
    const Cabin* cabin = GetCabin();
    const tkx::AnimatedModel* model = cabin ? GetItemModel(GetModelItem(cabin->GetModelName())) : nullptr;
    if (!model)
        return;
    // The choice below counts the model's skins, so it needs them all to be loaded.
    if (!model->m_LoadAllSkins) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: all skins must be loaded!");
        tkx::Assert(false, kCriticalError);
        return;
    }
    const int count = int(model->m_Skins.size());
    const auto* prototype = cabin->GetPartPrototype();
    // The last rows are kept out of the draw: ten if the cabin has skin masks, otherwise one.
    const int kept = prototype && !prototype->GetSkinMasks().empty() ? kColouringSkins : 1;
    // With masks, 14 skins draw below 4, and 11 or fewer give row 0. Without masks, 5 skins draw
    // below 4. The test also keeps the bound of the draw from being zero or negative.
    SetSkin(count <= kept + 1 ? 0 : tkx::RandomBelow(count - kept));
}

}  // namespace ai
