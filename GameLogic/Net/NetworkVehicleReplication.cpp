// Received vehicle states. A client queues the server's states of the other vehicles and takes a
// teleport of its own at once; the server queues each client's state of its own vehicle only.
// Each side keeps what it received as the delta base under its local player's server id.
#include "GameLogic/Net/Network.h"

#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "Engine/net/NetQuantized.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Net/NetVehicleSync.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/RealTime.h"

namespace ai {

namespace {

// Turns vehicle packets from the network into queued states, full ones directly and deltas by way
// of the last state kept for that vehicle. Both kinds end in the same two steps: the state goes to
// the vehicle's queue and its bytes become the base for the next delta. On the server a client's
// state must first pass the level and distance checks, and a refused one changes neither queue nor
// base. Client input takes a separate path, straight to the vehicle's control flags and the
// player's control input.
constexpr int AE_TELEPORT_SOUND = 66577;
// How far outside the level's square a client's vehicle may be (a wreck flung over the edge).
constexpr float kLevelMargin = 100.0f;
// A client's vehicle goes at most this fast (units a second, well beyond any vehicle's top speed
// or a blast's throw) and this far more (the server's copy lags the newest state by the replay's
// latency and a lost state or two).
constexpr float kGreatestSpeed = 150.0f;
constexpr float kMoveSlack = 30.0f;

// Gives an empty mapping when the multiplayer type or the prototype manager is absent, so callers
// need no test of their own.
tkx::NetGunSlotPrototypes ReceivedGunSlots()
{
    const MultiplayerType* type = g_GlobalProperties.GetCurrentMultiplayerType();
    const PrototypeManager* prototypes = GetPrototypeManager();
    return type && prototypes ? tkx::MakeNetGunSlotPrototypes(*type, *prototypes) : tkx::NetGunSlotPrototypes{};
}

// The id comes from a packet and may name nothing, or an object of another class. The class is
// checked before the static cast, and both cases give null.
Vehicle* VehicleByServerId(uint32_t serverId)
{
    Obj* obj = theObjects ? theObjects->GetServerObjects().Get(static_cast<ObjId>(serverId)) : nullptr;
    return obj && obj->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(obj) : nullptr;
}

// Appends the state to the vehicle's queue instead of applying it. It takes the written form, the
// same one kept as the delta base.
void QueueReceivedState(Vehicle& vehicle, const tkx::NetVehicleUpdate& update)
{
    VehicleNetState state;
    tkx::UnpackVehicleUpdate(update, ReceivedGunSlots(), state);
    vehicle.AddServerState(state);
}

// Drops the height component, so that the angle between two directions is a pure turn about the
// vertical axis.
CVector2 FlatDirection(const Vehicle& vehicle)
{
    const CVector direction = vehicle.GetDirection();
    return CVector2(direction.x, direction.z);
}

}  // namespace

// Finds the set of bases for received states, creating an empty one on first use. The result
// points into m_vehicleStates and is null without a local player.
tkx::NetVehicleBases* Network::ReceivedVehicleBases()
{
    const Obj* local = g_GameLogic && !g_GameLogic->GetPlayers().empty() ? g_GameLogic->GetPlayers()[0] : nullptr;
    return local ? &m_vehicleStates[local->GetServerId()] : nullptr;
}

// Full state from the server. An unreadable packet or an unknown vehicle is dropped in silence, as
// an update can name a vehicle this client does not have.
void Network::OnServerVehicleUpdate(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto update = tkx::NetPacketUpdateVehicle::Read(packet);
    Vehicle* vehicle = update ? VehicleByServerId(update->vehicleServerId) : nullptr;
    tkx::NetVehicleBases* bases = network.ReceivedVehicleBases();
    if (!vehicle || !bases)
        return;
    Player* local = network.LocalPlayer();
    if (local && local->GetVehicle() == vehicle) {
        // The client steers its own vehicle and reports its state to the server, so only a
        // teleport may overwrite it.
        if (!update->teleporting) {
            network.ReportRefusal("full update of the own vehicle without the teleport flag: ignored", connection);
            return;
        }
        // The direction has to be taken before the update is applied. The difference turns the
        // camera along with the vehicle: with a camera yaw of 0.5 and a vehicle turned by 1.0, the
        // yaw becomes 1.5 and the view relative to the vehicle stays as it was.
        const CVector2 before = FlatDirection(*vehicle);
        tkx::ApplyVehicleUpdate(*update, ReceivedGunSlots());
        const float angle = GetSignedAngle2D(before, FlatDirection(*vehicle));
        if (tkx::APP0) {
            CameraParams& camera = tkx::APP0->GetCamera();
            camera.RotYaw += angle;
            local->SetControlInput(camera);
            tkx::APP0->PostEvent(AE_TELEPORT_SOUND);
        }
        return;
    }
    // States queued before a teleport belong to the old place and would be replayed after it, so
    // they are cleared and the new state is applied at once. Either way the state becomes the base
    // for later deltas.
    if (update->teleporting) {
        vehicle->ClearServerStates();
        tkx::ApplyVehicleUpdate(*update, ReceivedGunSlots());
    } else {
        QueueReceivedState(*vehicle, update->Write());
    }
    (*bases)[vehicle->GetServerId()] = update->Write();
}

// The vehicle's id is peeked first, because the rest of a delta can be decoded only with that
// vehicle's base.
void Network::OnServerVehicleDelta(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto id = tkx::PeekVehicleDeltaId(packet);
    tkx::NetVehicleBases* bases = network.ReceivedVehicleBases();
    if (!id || !bases) {
        network.ReportRefusal("malformed vehicle delta packet ignored", connection);
        return;
    }
    Vehicle* vehicle = VehicleByServerId(*id);
    // Forgets the base of a vehicle that is not here. If one turns up later under the same id, its
    // first delta is decoded against the default state and not against a stale one.
    if (!vehicle) {
        bases->erase(static_cast<ObjId>(*id));
        return;
    }
    network.TakeVehicleDelta(*vehicle, *bases, packet, connection);
}

// Shared by both sides: decodes the delta, has the server check the result, then queues and keeps
// it. The base is replaced only at the end, so a failure on the way leaves the old one in place.
void Network::TakeVehicleDelta(Vehicle& vehicle, tkx::NetVehicleBases& bases, std::span<const uint8_t> packet,
                               int connection)
{
    // With no base yet, the delta is read against a default state made for the packet's command
    // byte.
    const auto found = bases.find(vehicle.GetServerId());
    const tkx::NetVehicleUpdate base =
        found != bases.end() ? found->second : tkx::MakeDefaultVehicleUpdate(packet.size() > 1 ? packet[1] : 0);
    const std::optional<tkx::NetVehicleUpdate> result = tkx::ReadVehicleDeltaPacket(base, packet);
    std::optional<tkx::NetPacketUpdateVehicle> update = result ? tkx::NetPacketUpdateVehicle::Read(*result) : std::nullopt;
    if (!update) {
        ReportRefusal(CStr("vehicle delta packet of kind ") + CStr(unsigned(packet.empty() ? 0 : packet[0])) +
                             " ignored",
                         connection);
        return;
    }
    if (m_networkMode == SERVER_GAME && !TakesClientState(vehicle, found != bases.end() ? &found->second : nullptr,
                                                          *update, connection))
        return;
    // The id is set from the vehicle already found, since a default base does not carry it.
    update->vehicleServerId = static_cast<uint32_t>(vehicle.GetServerId());
    const tkx::NetVehicleUpdate bytes = update->Write();
    QueueReceivedState(vehicle, bytes);
    bases[vehicle.GetServerId()] = bytes;
}

// Notes the time only for accepted states. While states are refused, the time since the last good
// one grows, and with it the distance IsReachable allows, so a client that was cut off for a while
// can be accepted again.
bool Network::TakesClientState(const Vehicle& vehicle, const tkx::NetVehicleUpdate* base,
                               const tkx::NetPacketUpdateVehicle& update, int connection)
{
    if (!IsInsideLevel(update, connection) || !IsReachable(vehicle, base, update, connection))
        return false;
    if (connection >= 0 && connection < static_cast<int>(m_connections.size()))
        m_connections[connection].stateTakenAt = RealTime();
    return true;
}

bool Network::IsReachable(const Vehicle& vehicle, const tkx::NetVehicleUpdate* base,
                          const tkx::NetPacketUpdateVehicle& update, int connection)
{
    const std::optional<uint32_t> takenAt = connection >= 0 && connection < static_cast<int>(m_connections.size())
                                                ? m_connections[connection].stateTakenAt
                                                : std::nullopt;
    // No state has been accepted on this connection yet, so there is no time to measure from and
    // the first one passes.
    if (!takenAt)
        return true;
    // The allowed distance grows with the milliseconds since the last accepted state: after 200 ms
    // it is 150 * 0.2 + 30 = 60 units, after a second 180.
    const float reach = kGreatestSpeed * static_cast<float>(RealTime() - *takenAt) * 0.001f + kMoveSlack;
    const CVector position = update.position.ToVector();
    // Near where the server has the vehicle (it may have moved it: a teleport, a new vehicle) or
    // near the client's last state.
    if ((position - vehicle.GetPosition()).Length() <= reach)
        return true;
    const std::optional<tkx::NetPacketUpdateVehicle> last = base ? tkx::NetPacketUpdateVehicle::Read(*base) : std::nullopt;
    if (last && (position - last->position.ToVector()).Length() <= reach)
        return true;
    ReportRefusal(CStr("client ") + CStr(connection) + " moved its vehicle to (" + CStr(position.x) + ", " +
                      CStr(position.z) + "), farther than it can go; the state is refused",
                  connection);
    return false;
}

// Checks x and z only; height is free. Without a known level size there is nothing to compare
// with, and the state passes.
bool Network::IsInsideLevel(const tkx::NetPacketUpdateVehicle& update, int connection)
{
    const float size = g_GameLogic ? g_GameLogic->GetLevelSize() : 0.0f;
    const CVector position = update.position.ToVector();
    // For a level of size 1000 the accepted range is -100 to 1100 on both axes, ends included.
    const auto inside = [size](float coordinate) {
        return coordinate >= -kLevelMargin && coordinate <= size + kLevelMargin;
    };
    if (size <= 0.0f || (inside(position.x) && inside(position.z)))
        return true;
    ReportRefusal(CStr("client ") + CStr(connection) + " placed its vehicle at (" + CStr(position.x) + ", " +
                         CStr(position.z) + "), outside the level; the state is refused",
                     connection);
    return false;
}

// Relies on connections and players sharing one index. Gives null when the list is shorter or the
// object there is not a Player.
Player* Network::SenderPlayer(int connection) const
{
    if (!g_GameLogic || connection < 0 || connection >= static_cast<int>(g_GameLogic->GetPlayers().size()))
        return nullptr;
    return dynamic_cast<Player*>(g_GameLogic->GetPlayers()[connection]);
}

Vehicle* Network::SenderVehicle(int connection) const
{
    Player* player = SenderPlayer(connection);
    return player ? player->GetVehicle() : nullptr;
}

// Full state from a client. The checks run from format to ownership to plausibility; a sender
// without a vehicle is dropped without a report.
void Network::OnClientVehicleUpdate(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto update = tkx::NetPacketUpdateVehicle::Read(packet);
    Vehicle* vehicle = network.SenderVehicle(connection);
    tkx::NetVehicleBases* bases = network.ReceivedVehicleBases();
    if (!update) {
        network.ReportRefusal(CStr("client ") + CStr(connection) + " sent a vehicle state past the format's range", connection);
        return;
    }
    if (!vehicle || !bases)
        return;
    // The vehicle is found through the connection, not through the packet's id. The id only has to
    // agree with it, so a client cannot move another player's vehicle.
    if (static_cast<ObjId>(update->vehicleServerId) != vehicle->GetServerId()) {
        network.ReportRefusal(CStr("client ") + CStr(connection) + " sent the state of vehicle " +
                             CStr(static_cast<ObjId>(update->vehicleServerId)) + ", which is not its own",
                         connection);
        return;
    }
    const auto base = bases->find(vehicle->GetServerId());
    if (!network.TakesClientState(*vehicle, base != bases->end() ? &base->second : nullptr, *update, connection))
        return;
    const tkx::NetVehicleUpdate bytes = update->Write();
    QueueReceivedState(*vehicle, bytes);
    (*bases)[vehicle->GetServerId()] = bytes;
}

// An id that is not the sender's current vehicle is ignored without a report, unlike in the full
// update, because it is normal around a respawn.
void Network::OnClientVehicleDelta(Network& network, std::span<const uint8_t> packet, int connection)
{
    Vehicle* vehicle = network.SenderVehicle(connection);
    tkx::NetVehicleBases* bases = network.ReceivedVehicleBases();
    const auto id = tkx::PeekVehicleDeltaId(packet);
    if (!id) {
        network.ReportRefusal("malformed vehicle delta packet ignored", connection);
        return;
    }
    // Around a respawn the client still sends deltas of the vehicle it drove before: against the
    // new vehicle's base they would decode to nonsense.
    if (vehicle && bases && static_cast<ObjId>(*id) == vehicle->GetServerId())
        network.TakeVehicleDelta(*vehicle, *bases, packet, connection);
}

// Applies a client's controls to its vehicle on the server. Unreadable input or a sender without a
// vehicle is dropped in silence.
void Network::OnClientInput(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto input = tkx::NetPacketClientInput::Read(packet);
    Vehicle* vehicle = network.SenderVehicle(connection);
    if (!input || !vehicle)
        return;
    vehicle->SetControlFlags(input->controlFlags);
    CameraParams control;
    // The aim is carried over as an offset from the vehicle, since the server's copy may stand
    // elsewhere. If the client has its vehicle at x 100 and aims at 140 while the server has it at
    // 97, the target becomes 137.
    control.WorldOrigin = vehicle->GetPosition() + input->targetPoint.ToVector() - input->vehiclePosition.ToVector();
    control.RotYaw = tkx::DecodeAngle16(input->firstAngle);
    control.RotPitch = tkx::DecodeAngle16(input->secondAngle);
    // The player needs no null test here: SenderVehicle found the vehicle through this same
    // player.
    network.SenderPlayer(connection)->SetControlInput(control);
}

}  // namespace ai
