// The vehicle state streams: the server sends each playing client the states of the other
// vehicles, a client sends the server the state of its own, each at most once per
// net_broadcastInterval; a teleported vehicle goes at once to everybody.
#include "GameLogic/Net/Network.h"

#include "Core/Assert.h"
#include "Core/cvar/EngineConfig.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetVehicleSync.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/RealTime.h"

#include <algorithm>

namespace ai {

namespace {

// Packs live vehicles into network states and sends them, as deltas against what m_vehicleStates
// holds for each stream. The server makes the states once per call and reuses them for each client
// that is due, while a client sends just its own. Both compare the time since the last send with
// the interval read here, where a negative setting counts as 0 and so sends on each call.
// Teleports skip the interval and then rebase the streams.
uint32_t BroadcastInterval()
{
    return static_cast<uint32_t>(std::max(0, CVAR(net_broadcastInterval).GetI()));
}

// Null for a participant that is not a Player, has no vehicle or has a dead one, so callers need a
// single test.
Vehicle* StreamedVehicleOf(Obj* participant)
{
    auto* player = dynamic_cast<Player*>(participant);
    Vehicle* vehicle = player ? player->GetVehicle() : nullptr;
    return vehicle && vehicle->IsAlive() ? vehicle : nullptr;
}

}  // namespace

// Gives nothing without a multiplayer type, prototypes or a live vehicle. The command is written
// into the state, so the same code serves both directions.
std::optional<tkx::NetVehicleUpdate> Network::MakeVehicleState(Vehicle& vehicle, uint8_t command) const
{
    const MultiplayerType* type = g_GlobalProperties.GetCurrentMultiplayerType();
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!type || !prototypes || !vehicle.IsAlive())
        return std::nullopt;
    tkx::NetPacketUpdateVehicle update;
    update.command = command;
    // The server's clock: a client adds its offset.
    const uint32_t time = RealTime() + static_cast<uint32_t>(m_timeDiff);
    tkx::FillVehicleUpdate(vehicle, time, *type, tkx::MakeNetGunSlotPrototypes(*type, *prototypes), update);
    return update.Write();
}

// Needs a player at index 0, and returns early when no vehicle is alive; in that case no client's
// send time is touched.
void Network::BroadcastVehicleStates()
{
    if (!g_GameLogic || g_GameLogic->GetPlayers().empty() || !g_GameLogic->GetPlayers()[0])
        return;
    const tkx::Vector<Obj*>& players = g_GameLogic->GetPlayers();
    tkx::NetVehicleBases states;
    for (Obj* participant : players)
        if (Vehicle* vehicle = StreamedVehicleOf(participant))
            if (auto state = MakeVehicleState(*vehicle, tkx::CMD_SRV_UPDATE_VEHICLE))
                states.emplace(vehicle->GetServerId(), *state);
    if (states.empty())
        return;
    const uint32_t now = RealTime();
    // Connections and players are read with the same index, so the loop stops at the end of the
    // shorter list. It starts at 1, past the server's own entry.
    const int count = std::min(static_cast<int>(m_connections.size()), static_cast<int>(players.size()));
    for (int d = 1; d < count; ++d) {
        NetConnectionInfo& record = m_connections[d];
        Obj* receiver = players[d];
        // Bots and clients still joining get no stream. With an interval of 50 and a last send at
        // 1000, a call at 1049 skips the client and one at 1050 sends.
        if (record.state != NS_SRV_PLAYING || !receiver || receiver->GetClass() == BotPlayer::StaticClass() ||
            now - record.lastVehicleSend < BroadcastInterval())
            continue;
        record.lastVehicleSend = now;
        const auto* player = dynamic_cast<const Player*>(receiver);
        const Vehicle* own = player ? player->GetVehicle() : nullptr;
        // Each receiver has its own set of bases, because clients join and fall due at different
        // times and so differ in what they were last sent.
        tkx::NetVehicleBases& bases = m_vehicleStates[receiver->GetServerId()];
        // The receiver's own vehicle is left out, since that client is the source of its state.
        // Without a vehicle, INVALID_ID stands in.
        for (const tkx::NetPacketBytes& packet : tkx::BuildVehicleBatch(
                 bases, states, own ? own->GetServerId() : INVALID_ID, tkx::CMD_SRV_UPDATE_VEHICLE_DELTA))
            SendTo(d, packet);
    }
}

void Network::SendOwnVehicleState()
{
    if (!g_GameLogic || g_GameLogic->GetPlayers().empty() || !g_GameLogic->GetPlayers()[0])
        return;
    Obj* local = g_GameLogic->GetPlayers()[0];
    Vehicle* vehicle = StreamedVehicleOf(local);
    if (!vehicle)
        return;
    const uint32_t now = RealTime();
    if (now - m_lastOwnVehicleSend < BroadcastInterval())
        return;
    // Set before the state is built, so a call that yields no state still uses up the interval. A
    // dead vehicle returns earlier and does not.
    m_lastOwnVehicleSend = now;
    const auto state = MakeVehicleState(*vehicle, tkx::CMD_CLT_UPDATE_VEHICLE);
    if (!state)
        return;
    // Connection 0 is the server. The base is in the set that also keeps the received states of
    // the other vehicles; they do not collide, as each is stored under its vehicle's id.
    SendTo(0, tkx::BuildVehicleStatePacket(m_vehicleStates[local->GetServerId()], vehicle->GetServerId(), *state,
                                           tkx::CMD_CLT_UPDATE_VEHICLE_DELTA));
}

// For the server only. It neither checks nor changes the clients' last send times, so their
// regular streams keep their rhythm.
void Network::SendTeleportedVehicle(Vehicle& vehicle)
{
    if (!tkx::Assert(SERVER_GAME == m_networkMode, "SERVER_GAME == m_networkMode"))
        return;
    auto state = MakeVehicleState(vehicle, tkx::CMD_SRV_UPDATE_VEHICLE);
    if (!state)
        return;
    tkx::NetPacketUpdateVehicle update = *tkx::NetPacketUpdateVehicle::Read(*state);
    update.teleporting = true;
    // An exception of 0 leaves out no client. The vehicle's owner has to get this too, as its
    // client accepts a full state of its own vehicle only with the teleport flag.
    BroadcastToClients(update.Write(), 0);
    const Obj* owner = vehicle.GetParent();
    tkx::RebaseTeleportedVehicle(m_vehicleStates, owner ? owner->GetServerId() : INVALID_ID, vehicle.GetServerId(),
                                 *state);
}

}  // namespace ai
