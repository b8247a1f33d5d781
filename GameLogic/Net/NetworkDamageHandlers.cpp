// What a client learns of the vehicles from the server outside the vehicle streams: damage
// applied, a repair, a part replaced in a slot, a gun put into the local vehicle's repository. A server is
// a peer too: every value is checked before anything changes, and a refused packet leaves a
// "net_err: " line within the network's bound on refusal lines.
#include "GameLogic/Net/Network.h"

#include "Engine/tkxapp.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/SpecialWare.h"
#include "GameLogic/Objects/Vehicle.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr int AE_GUN_IN_SLOT = 66578;

// Null when there is no object container or when what the id finds is not a Vehicle. The three
// handlers that call this then drop the packet without a refusal line. A non-null result also
// tells them that theObjects exists, so they use it without a second check.
Vehicle* NotifiedVehicle(uint32_t serverId)
{
    return theObjects ? dynamic_cast<Vehicle*>(theObjects->GetServerObjects().Get(static_cast<ObjId>(serverId)))
                      : nullptr;
}

// The first of the vehicle prototype's slots with the hash; empty when none has it.
CStr SlotOfHash(const Vehicle& vehicle, uint16_t hash)
{
    const ComplexPhysicObjPrototypeInfo* prototype = vehicle.GetComplexPrototype();
    if (!prototype)
        return CStr();
    const tkx::Vector<CStr>& slots = prototype->GetSlotNames();
    // The hash cannot be turned back into a name, so each slot name of the prototype is hashed and
    // compared in turn. Two names may share a 16-bit hash; the earlier one in the prototype's list
    // then wins.
    const auto slot = std::find_if(slots.begin(), slots.end(),
                                   [hash](const CStr& name) { return ComplexPhysicObj::SlotNameHash(name) == hash; });
    return slot == slots.end() ? CStr() : *slot;
}

// The prototype fits the slot: one of the prototypes of the slot's part resource type.
bool FitsSlot(const Vehicle& vehicle, const CStr& slot, int prototypeId)
{
    const ComplexPhysicObjPrototypeInfo* prototype = vehicle.GetComplexPrototype();
    const ComplexPhysicObjPartDescription* description =
        prototype && prototype->GetMainPartDescription() ? prototype->GetMainPartDescription()->FindByName(slot)
                                                         : nullptr;
    const PrototypeManager* prototypes = GetPrototypeManager();
    // A vehicle without a prototype, a slot without a part description or an absent manager counts
    // as "does not fit", so the caller refuses the packet.
    if (!description || !prototypes)
        return false;
    tkx::Vector<int32_t> candidates;
    prototypes->GetPrototypeIdsByResourceType(description->GetPartResourceType(), candidates);
    // This membership test is also the range check for an id taken from the network: an index of
    // 0x80000000 or more has become a negative int by now, and passes only if the manager listed
    // it for the resource type.
    return std::find(candidates.begin(), candidates.end(), prototypeId) != candidates.end();
}

}  // namespace

void Network::SetNotificationPacketHandlers()
{
    // These commands travel from server to client, so a server registers none of them. On a client
    // they are tied to NS_CLT_PLAYING, the state EnterLoadedGame sets once the level is loaded and
    // the local player has its name.
    if (m_networkMode == SERVER_GAME)
        return;
    SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_DAMAGE_VEHICLE, &Network::OnDamageVehicle);
    SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_HEAL_VEHICLE, &Network::OnHealVehicle);
    SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_REPLACE_VEHICLE_PART, &Network::OnReplaceVehiclePart);
    SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_ADD_OBJ_TO_REPOSITORY, &Network::OnAddObjToRepository);
}

void Network::OnDamageVehicle(Network& network, std::span<const uint8_t> bytes, int connection)
{
    const std::optional<tkx::NetPacketDamageVehicle> packet = tkx::NetPacketDamageVehicle::Read(bytes);
    if (!packet) {
        network.ReportRefusal("a vehicle damage packet is too short", connection);
        return;
    }
    Vehicle* vehicle = NotifiedVehicle(packet->vehicleServerId);
    if (!vehicle)
        return;
    // A NaN compares false with everything, so it would slip through later range comparisons and
    // spread through the health arithmetic; both values are tested before either is used.
    if (!std::isfinite(packet->healthDamage) || !std::isfinite(packet->durabilityDamage)) {
        network.ReportRefusal("a vehicle damage packet carries a value that is not finite", connection);
        return;
    }
    if (VehiclePart* part = vehicle->GetPartByNameHash(packet->partSlotHash)) {
        vehicle->AddDamageModifiers(packet->healthDamage, packet->durabilityDamage, part, packet->highNibble,
                                    INVALID_ID, packet->source, packet->lowNibble);
        return;
    }
    // A vehicle that is dead, removed or stored has lost its parts already.
    if (!vehicle->IsAlive())
        return;
    network.ReportRefusal(CStr("Error: damaging valid vehicle, but no vehicle part exists, hash = ") +
                              CStr(int(packet->partSlotHash)) + ", vehicle = " + vehicle->Describe(),
                          connection);
    // Despite the refusal line the health damage still counts. With no part to wear down, the part
    // is null and the durability damage zero: a packet with 30 health and 5 durability damage is
    // applied as 30 and 0.
    vehicle->AddDamageModifiers(packet->healthDamage, 0.0f, nullptr, packet->highNibble, INVALID_ID, packet->source,
                                packet->lowNibble);
}

// The packet carries absolute values, not increments: the first becomes the maximum and the second
// the current value, so applying the same packet twice gives the same result as once.
void Network::OnHealVehicle(Network& network, std::span<const uint8_t> bytes, int connection)
{
    const std::optional<tkx::NetPacketHealVehicle> packet = tkx::NetPacketHealVehicle::Read(bytes);
    if (!packet) {
        network.ReportRefusal("a vehicle repair packet is too short", connection);
        return;
    }
    Vehicle* vehicle = NotifiedVehicle(packet->vehicleServerId);
    if (!vehicle)
        return;
    if (!std::isfinite(packet->firstValue) || !std::isfinite(packet->secondValue)) {
        network.ReportRefusal("a vehicle repair packet carries a value that is not finite", connection);
        return;
    }
    // The chassis' health, or the durability of the cabin or the basket: the maximum first.
    BoundedValue* repaired = nullptr;
    int sound = AE_HEALTH_ADDED;
    if (packet->part == tkx::NetPacketHealVehicle::kCabin || packet->part == tkx::NetPacketHealVehicle::kBasket) {
        // Cabin and basket are different classes, and the conditional operator needs one common
        // pointer type, hence the casts.
        VehiclePart* part = packet->part == tkx::NetPacketHealVehicle::kCabin
                                ? static_cast<VehiclePart*>(vehicle->GetCabin())
                                : static_cast<VehiclePart*>(vehicle->GetBasket());
        repaired = part ? &part->GetDurability() : nullptr;
        sound = AE_DURABILITY_ADDED;
    } else if (vehicle->GetChassis()) {
        // Any part code other than cabin or basket lands here. The chassis is only tested for
        // presence; the health that changes is the vehicle's own.
        repaired = &vehicle->GetHealthValue();
    }
    if (!repaired)
        return;
    // The value is set when its own maximum is already in place: for a packet of 150 and 140 on a
    // part whose maximum was 100, the 140 meets the bound 150 and not the old 100.
    repaired->Max().Set(packet->firstValue);
    repaired->Value().Set(packet->secondValue);
    // The parent is tested for null first because LocalPlayer() may be null too, and two nulls
    // would compare equal for a vehicle without an owner. Repairs of other players' vehicles
    // change the values but post no event.
    if (tkx::APP0 && vehicle->GetParent() && vehicle->GetParent() == network.LocalPlayer())
        tkx::APP0->PostEvent(sound);
}

void Network::OnReplaceVehiclePart(Network& network, std::span<const uint8_t> bytes, int connection)
{
    const std::optional<tkx::NetPacketReplaceVehiclePart> packet = tkx::NetPacketReplaceVehiclePart::Read(bytes);
    if (!packet) {
        network.ReportRefusal("a part replacement packet is too short", connection);
        return;
    }
    Vehicle* vehicle = NotifiedVehicle(packet->vehicleServerId);
    if (!vehicle)
        return;
    const CStr slot = SlotOfHash(*vehicle, packet->slotHash);
    if (slot.IsEmpty()) {
        network.ReportRefusal(CStr("a part replacement names no slot of ") + vehicle->Describe(), connection);
        return;
    }
    // kNetNoId in place of a prototype means "empty the slot". The cast id below is then never
    // used, since both the fit check and the creation are skipped.
    const bool removes = packet->newPrototypeIndex == tkx::kNetNoId;
    const int prototypeId = static_cast<int>(packet->newPrototypeIndex);
    // The fit is checked before the old part is touched, so a refused packet leaves the vehicle as
    // it was.
    if (!removes && !FitsSlot(*vehicle, slot, prototypeId)) {
        network.ReportRefusal(CStr("a part replacement names prototype ") + CStr(prototypeId) + ", which slot " +
                                  slot + " does not take",
                              connection);
        return;
    }
    // The slot is cleared before the old part is removed, so the vehicle does not keep pointing at
    // a part on its way out. An already empty slot goes straight on to the new part.
    if (VehiclePart* old = vehicle->FindPart(slot)) {
        vehicle->SetPart(slot, nullptr, false);
        old->Remove();
    }
    if (removes)
        return;
    auto* part = dynamic_cast<VehiclePart*>(
        theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototypeId, "", INVALID_ID, -1)));
    // The part gets no server id here; damage packets reach it through its vehicle's id and its
    // slot hash. If no VehiclePart was made, the slot stays empty, as the old part has gone.
    if (part)
        vehicle->SetPart(slot, part, false);
}

void Network::OnAddObjToRepository(Network& network, std::span<const uint8_t> bytes, int connection)
{
    const std::optional<tkx::NetPacketCreateObject> packet = tkx::NetPacketCreateObject::Read(bytes);
    if (!packet) {
        network.ReportRefusal("a repository packet is too short", connection);
        return;
    }
    Player* local = network.LocalPlayer();
    // The packet has the layout of an object creation, but only its prototype index is read. The
    // receiver is always the local player's current vehicle, and without one the packet is dropped
    // silently.
    Vehicle* vehicle = local ? local->GetVehicle() : nullptr;
    if (!vehicle)
        return;
    const int prototypeId = static_cast<int>(packet->object.prototypeIndex);
    const PrototypeManager* prototypes = GetPrototypeManager();
    // An index of 0x80000000 or more turns negative in the cast and is stopped here, before the
    // lookup.
    const PrototypeInfo* prototype =
        prototypes && prototypeId >= 0 ? prototypes->GetPrototypeInfo(prototypeId) : nullptr;
    if (!prototype || !prototype->IsKindOf(Gun::StaticClass())) {
        network.ReportRefusal(CStr("a repository packet names prototype ") + CStr(prototypeId) + ", which is no gun",
                              connection);
        return;
    }
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_GUN_IN_SLOT);
    vehicle->GiveGun(prototypeId, 0.0f);
}

}  // namespace ai
