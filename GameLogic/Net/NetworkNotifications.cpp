// The event senders outside the vehicle streams: a server tells every playing client of the
// damage it applied to a vehicle and of a repair, and tells the driver's client of a part
// replaced in its vehicle and of a gun put into its repository; a client asks the server for a
// shell that the local player's launcher fired.
#include "GameLogic/Net/Network.h"

#include "Core/Assert.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/Shell.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Player.h"

namespace ai {

namespace {

// The slot of the carrier that holds the part; empty when none does.
CStr SlotOfPart(const ComplexPhysicObj& carrier, const Obj& part)
{
    tkx::Vector<CStr> slots;
    carrier.GetPartNames(slots);
    for (const CStr& slot : slots)
        if (carrier.FindPart(slot) == &part)
            return slot;
    return CStr();
}

}  // namespace

void Network::SendVehicleDamage(ObjId vehicle, const CStr& partName, float healthLoss, float durabilityLoss,
                                int damageType, int criticalHitType, int attackerBelong)
{
    if (m_networkMode != SERVER_GAME)
        return;
    tkx::NetPacketDamageVehicle damage;
    damage.vehicleServerId = static_cast<uint32_t>(vehicle);
    damage.partSlotHash = tkx::GetPartSlotHash(partName.c_str());
    damage.healthDamage = healthLoss;
    damage.durabilityDamage = durabilityLoss;
    damage.highNibble = static_cast<uint8_t>(damageType & 0xF);
    damage.lowNibble = static_cast<uint8_t>(criticalHitType & 0xF);
    damage.source = attackerBelong;
    BroadcastToClients(damage.Write(), 0);
}

void Network::SendReplaceVehiclePart(const Obj& vehicle, const CStr& slot, int prototypeId, int oldPrototypeId)
{
    if (!tkx::Assert(m_networkMode == SERVER_GAME, "SERVER_GAME == m_networkMode"))
        return;
    tkx::NetPacketReplaceVehiclePart replace;
    replace.oldPrototypeIndex = static_cast<uint32_t>(oldPrototypeId);
    replace.newPrototypeIndex = static_cast<uint32_t>(prototypeId);
    replace.vehicleServerId = static_cast<uint32_t>(vehicle.GetServerId());
    replace.slotHash = tkx::GetPartSlotHash(slot.c_str());
    SendToDriversOf(vehicle, replace.Write());
}

void Network::SendHealVehicle(ObjId vehicle, const CStr& partName, float maximum, float value)
{
    if (m_networkMode != SERVER_GAME)
        return;
    tkx::NetPacketHealVehicle heal;
    heal.vehicleServerId = static_cast<uint32_t>(vehicle);
    heal.SetPart(partName);
    heal.firstValue = maximum;
    heal.secondValue = value;
    BroadcastToClients(heal.Write(), 0);
}

void Network::SendAddObjToRepository(const Obj& vehicle, int prototypeId)
{
    if (!tkx::Assert(m_networkMode == SERVER_GAME, "SERVER_GAME == m_networkMode"))
        return;
    tkx::NetPacketCreateObject add;
    add.command = tkx::CMD_SRV_ADD_OBJ_TO_REPOSITORY;
    add.object = {CStr(), tkx::kNetNoId, tkx::kNetNoId, static_cast<uint32_t>(prototypeId), 0};
    SendToDriversOf(vehicle, add.Write());
}

void Network::SendToDriversOf(const Obj& vehicle, std::span<const uint8_t> packet)
{
    if (!g_GameLogic)
        return;
    // Connection 0 is the server's own player, whose vehicle has the change already.
    const tkx::Vector<Obj*>& players = g_GameLogic->GetPlayers();
    for (size_t connection = 1; connection < m_connections.size() && connection < players.size(); ++connection) {
        const auto* player = dynamic_cast<const Player*>(players[connection]);
        if (player && player->GetVehicle() == &vehicle)
            SendTo(static_cast<int>(connection), packet);
    }
}

void Network::SendCreateShell(const Obj& shellObj)
{
    if (!tkx::Assert(m_networkMode == CLIENT_GAME, "CLIENT_GAME == m_networkMode"))
        return;
    const auto* shell = dynamic_cast<const Shell*>(&shellObj);
    const Gun* gun = shell ? shell->GetGun() : nullptr;
    const auto* carrier = gun ? dynamic_cast<const ComplexPhysicObj*>(shell->GetGunOwner()) : nullptr;
    const CStr slot = carrier ? SlotOfPart(*carrier, *gun) : CStr();
    if (slot.IsEmpty())
        return;
    tkx::NetPacketCreateShell request;
    request.gunSlotHash = tkx::GetPartSlotHash(slot.c_str());
    request.position = tkx::NetVector(shell->GetPosition());
    request.direction = tkx::NetVector(shell->GetDirection());
    SendTo(0, request.Write());
}

}  // namespace ai
