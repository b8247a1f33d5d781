// The weapons of a network game outside the vehicle streams: the local player's fire buttons go
// out on the server's clock; a client queues the relayed buttons of the other players for their
// replay; the server takes a client's own buttons (queued, and relayed to every playing client,
// the sender too) and its shell requests (queued on the gun of the sender's own vehicle that
// fires them). A client acts only on its own player and vehicle; a refused packet leaves one
// "net_err: " line.
#include "GameLogic/Net/Network.h"

#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/RealTime.h"

#include <vector>

namespace ai {

namespace {

// A shell flies along a direction of at least this length.
constexpr float kShortestShellDirection = 1e-3f;
// A client's shell starts at most this far from the server's copy of its gun: the copy follows
// the client's vehicle a latency late, and no further may a client place shells.
constexpr float kFarthestShellStart = 30.0f;

// The input record of the packet: the fire buttons, bit 15 the reload flag.
InputRecord RecordOf(const tkx::NetPacketUpdateWeapon& update)
{
    return {static_cast<int32_t>(update.time),
            uint32_t(update.fireMask) | (update.fire ? uint32_t(tkx::NetPacketUpdateWeapon::kFireFlagBit) : 0u)};
}

}  // namespace

void Network::SendWeaponUpdate(uint16_t fireMask, bool reload)
{
    if (m_networkMode == NO_NETWORK_GAME || !g_GameLogic || g_GameLogic->GetPlayers().empty() ||
        m_connections.empty())
        return;
    if (m_connections[0].state != NS_CLT_PLAYING && m_connections[0].state != NS_SRV_PLAYING)
        return;
    const Player* local = LocalPlayer();
    if (!local || !local->GetVehicle())
        return;
    tkx::NetPacketUpdateWeapon update;
    update.time = RealTime() + static_cast<uint32_t>(GetClockOffset());
    update.playerServerId = static_cast<uint32_t>(local->GetServerId());
    update.fireMask = fireMask;
    update.fire = reload;
    if (m_networkMode == SERVER_GAME) {
        update.command = tkx::CMD_SRV_UPDATE_WEAPON;
        BroadcastToClients(update.Write(), 0);
    } else {
        update.command = tkx::CMD_CLT_UPDATE_WEAPON;
        SendTo(0, update.Write());
    }
}

void Network::OnServerUpdateWeapon(Network& network, std::span<const uint8_t> bytes, int connection)
{
    const std::optional<tkx::NetPacketUpdateWeapon> update = tkx::NetPacketUpdateWeapon::Read(bytes);
    if (!update) {
        network.ReportRefusal("a weapon update packet is too short", connection);
        return;
    }
    auto* player =
        theObjects ? dynamic_cast<Player*>(theObjects->GetServerObjects().Get(static_cast<ObjId>(update->playerServerId)))
                   : nullptr;
    // The local player's own buttons come back with the relay; it fires by its own input.
    if (player && player != network.LocalPlayer())
        player->PushInputRecord(RecordOf(*update));
}

void Network::OnClientUpdateWeapon(Network& network, std::span<const uint8_t> bytes, int connection)
{
    const std::optional<tkx::NetPacketUpdateWeapon> update = tkx::NetPacketUpdateWeapon::Read(bytes);
    if (!update) {
        network.ReportRefusal("a weapon update packet is too short", connection);
        return;
    }
    network.m_connections[connection].latency = static_cast<int32_t>(RealTime() - update->time);
    Player* sender = network.SenderPlayer(connection);
    if (!sender || static_cast<ObjId>(update->playerServerId) != sender->GetServerId()) {
        network.ReportRefusal(CStr("client ") + CStr(connection) + " sent the weapons of player " +
                             CStr(static_cast<ObjId>(update->playerServerId)) + ", which is not its own",
                         connection);
        return;
    }
    sender->PushInputRecord(RecordOf(*update));
    std::vector<uint8_t> relay(bytes.begin(), bytes.end());
    relay[1] = tkx::CMD_SRV_UPDATE_WEAPON;
    network.BroadcastToClients(relay, 0);
}

void Network::OnClientCreateShell(Network& network, std::span<const uint8_t> bytes, int connection)
{
    const std::optional<tkx::NetPacketCreateShell> request = tkx::NetPacketCreateShell::Read(bytes);
    if (!request) {
        network.ReportRefusal("a shell request packet is short or past the format's range", connection);
        return;
    }
    Vehicle* vehicle = network.SenderVehicle(connection);
    VehiclePart* part = vehicle ? vehicle->GetPartByNameHash(request->gunSlotHash) : nullptr;
    if (!part)
        return;
    auto* gun = dynamic_cast<Gun*>(part);
    if (!gun || !gun->ShootsOnRequests()) {
        network.ReportRefusal(CStr("client ") + CStr(connection) + " asked for a shell of " + part->Describe() +
                             ", whose shells the server does not make on request",
                         connection);
        return;
    }
    // A NetVector always decodes to finite numbers; a direction of length 0 points nowhere.
    const NetShellRequest shell{request->position.ToVector(), request->direction.ToVector()};
    if (shell.direction.Length() < kShortestShellDirection) {
        network.ReportRefusal(CStr("client ") + CStr(connection) + " asked for a shell without a direction", connection);
        return;
    }
    if ((shell.position - gun->GetFirePoint()).Length() > kFarthestShellStart) {
        network.ReportRefusal(CStr("client ") + CStr(connection) + " asked for a shell far from its gun", connection);
        return;
    }
    gun->QueueShellRequest(shell);
}

}  // namespace ai
