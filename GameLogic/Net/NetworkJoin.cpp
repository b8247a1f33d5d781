// The join and the play step of an admitted participant. The server copies its live world to a
// newcomer (the rotate manager, then every playing participant with its vehicle, the vehicle's
// parts, health, wheels and skin) and, when asked to play, respawns the newcomer's player. The
// client puts the vehicle the server made for it into its world.
//
// A joining client's logo byte is peer data: out of range it is logged and left unset. A play
// packet names a prototype: only an existing vehicle prototype is made.
#include "GameLogic/Net/Network.h"

#include "Core/Assert.h"
#include "Engine/tkxapp.h"
#include "GameLogic/CustomSkinInfo.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetBelong.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/SpawnManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

// Turns the server's live objects into packets for one newcomer, and gives a client the vehicle it
// will drive. A join packet marks the connection as playing, announces its player to the other
// clients and then copies the world to the newcomer through SendWorldTo and SendParticipantTo. A
// play request on the server ends in RespawnPlayer; on the client, OnServerPlay makes the named
// vehicle, ties it to the local player and aims the camera along it. A connection's index is also
// its player's index in the players list, so the two lists must stay parallel.
constexpr int kBrokenWheelBits = 8;
// The chase camera, which a player entering play looks through: it takes the driving keys (the
// orbiting camera takes none, and the camera key cycles nothing while g_switchCameraAllow is off).
constexpr int kPlayCameraMode = 6;

// Maps the engine's INVALID_ID to the format's own "no object" value, so that a missing id is not
// sent as a plain cast of INVALID_ID.
uint32_t NetId(ObjId id)
{
    return id == INVALID_ID ? tkx::kNetNoId : static_cast<uint32_t>(id);
}

platform::CodePageInfo JoinCodePage()
{
    return tkx::APP0 ? tkx::APP0->GetCodePageInfo() : platform::CodePageInfo{};
}

// The prototype id of the slot's default part in the vehicle's prototype; -1 without one.
int DefaultPartPrototype(const Vehicle& vehicle, const CStr& slot)
{
    const auto* prototype = dynamic_cast<const VehiclePrototypeInfo*>(vehicle.GetPrototypeInfo());
    // An empty slot name, a prototype of another kind and a slot without a default all give -1.
    // SendParticipantTo uses -1 for an absent part too, so "no default" and "no part" compare as
    // equal.
    if (!prototype || slot.IsEmpty())
        return -1;
    const auto& ids = prototype->GetPartPrototypeIds();
    const auto it = ids.find(slot);
    return it == ids.end() ? -1 : it->second;
}

tkx::NetPacketInitVehicle InitVehicleOf(const Vehicle& vehicle)
{
    tkx::NetPacketInitVehicle init;
    init.vehicleServerId = NetId(vehicle.GetServerId());
    // The packet holds seven parts: a larger vehicle's later slots keep their full state.
    for (const auto& [slot, part] : vehicle.GetParts()) {
        if (!part || init.numParts == tkx::NetPacketInitVehicle::kMaxParts)
            continue;
        // Parts are keyed by the hash of their slot name, not by position, so the receiver finds
        // each one whatever order its own parts are in.
        init.parts[init.numParts++] = {tkx::GetPartSlotHash(slot.c_str()), part->GetDurability().GetValue()};
    }
    init.chassisHealth = vehicle.GetHealthValue().GetValue();
    // Bit j stands for wheel j: with wheels 0 and 3 broken the byte is 1 + 8 = 9. Wheels from
    // index 8 on have no bit and are not reported.
    for (int j = 0; j < kBrokenWheelBits && j < vehicle.GetNumWheels(); ++j)
        if (const Wheel* wheel = vehicle.GetWheel(j); wheel && wheel->IsBroken())
            init.brokenWheels |= static_cast<uint8_t>(1u << j);
    return init;
}

}  // namespace

void Network::OnClientJoin(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto join = tkx::NetPacketJoinGame::Read(packet, JoinCodePage());
    // The index is checked against the players list before it is used, since both the connection
    // record and the player are looked up with it.
    if (!join || !g_GameLogic || connection >= static_cast<int>(g_GameLogic->GetPlayers().size()))
        return;
    network.m_connections[connection].state = NS_SRV_PLAYING;
    Obj* joining = g_GameLogic->GetPlayers()[connection];
    if (auto* player = dynamic_cast<Player*>(joining))
        player->SetNetName(join->playerName);
    // Valid logos run from 0 to m_skinCount - 1: with 6 skins, 5 is taken and 6 is refused. A
    // reserved byte other than 0 refuses the logo as well, but the join itself goes on.
    if (joining && join->logo < network.m_skinCount && join->reserved == 0)
        joining->SetLogo(join->logo);
    else
        network.ReportRefusal(CStr("client ") + tkx::PrintableText(join->playerName) + " sent logo " +
                                  CStr(unsigned(join->logo)) + " of " + CStr(network.m_skinCount) + "; its logo stays",
                              connection);
    // Sent after the name and logo are set, because SendPlayer copies both into its packet. With
    // true, the connection is the one left out.
    if (const auto* player = dynamic_cast<const Player*>(joining))
        network.SendPlayer(*player, true, connection);
    network.m_bStatsDirty = true;
    network.SendWorldTo(connection);
}

void Network::SendWorldTo(int connection)
{
    if (Obj* rotateManager = theObjects ? theObjects->GetEntityByObjId(m_rotateManagerId) : nullptr) {
        tkx::Assert(rotateManager->GetServerId() != INVALID_ID, "rotateManager->GetServerId() != INVALID_ID");
        tkx::NetPacketCreateObject create;
        create.object = {rotateManager->GetName(), NetId(rotateManager->GetServerId()), tkx::kNetNoId,
                         static_cast<uint32_t>(rotateManager->GetPrototypeId()), ToNetBelong(rotateManager->GetBelong())};
        SendTo(connection, create.Write());
    }
    if (auto* spawner = dynamic_cast<SpawnManager*>(theObjects ? theObjects->GetEntityByObjId(m_spawnManagerId) : nullptr)) {
        tkx::Vector<int> pickups;
        spawner->GetSpawneeIds(pickups);
        for (const int pickup : pickups)
            SendCreateObject(pickup, connection);
    }
    // The newcomer is skipped by index, since its state is already NS_SRV_PLAYING by now.
    // Participants that are not playing are left out.
    for (int i = 0; i < static_cast<int>(m_connections.size()); ++i)
        if (i != connection && IsClientPlaying(i))
            SendParticipantTo(i, connection);
}

// Sends one participant in dependent steps: the player, its vehicle with the player as parent, the
// parts that differ from the prototype, then the vehicle's state and skin. A participant without a
// vehicle gets only the player packets.
void Network::SendParticipantTo(int participant, int connection)
{
    const tkx::Vector<Obj*>& players = g_GameLogic->GetPlayers();
    Obj* obj = participant < static_cast<int>(players.size()) ? players[participant] : nullptr;
    auto* player = dynamic_cast<Player*>(obj);
    if (!player)
        return;
    SendPlayer(*player, false, connection);
    Vehicle* vehicle = player->GetVehicle();
    if (!vehicle)
        return;
    tkx::NetPacketCreatePhysicObject create;
    create.object = {vehicle->GetName(), NetId(vehicle->GetServerId()), NetId(player->GetServerId()),
                     static_cast<uint32_t>(vehicle->GetPrototypeId()), ToNetBelong(vehicle->GetBelong())};
    create.position = tkx::NetVector(vehicle->GetPosition());
    create.rotation = tkx::NetQuaternion(vehicle->GetRotation());
    SendTo(connection, create.Write());

    const MultiplayerType* type = g_GlobalProperties.GetCurrentMultiplayerType();
    // The new vehicle is made from its prototype, so only these two slots are compared with their
    // defaults. With default 12 and current part 15 a replacement 12 to 15 is sent; with 12 and no
    // part, the new index is -1 cast to unsigned; with equal ids nothing is sent.
    for (const CStr* slot : {&type->m_auxSlotName, &type->m_specialSlotName}) {
        const int initial = DefaultPartPrototype(*vehicle, *slot);
        const VehiclePart* part = slot->IsEmpty() ? nullptr : vehicle->GetPartByName(*slot);
        const int current = part ? part->GetPrototypeId() : -1;
        if (initial == current)
            continue;
        tkx::NetPacketReplaceVehiclePart replace;
        replace.vehicleServerId = NetId(vehicle->GetServerId());
        replace.oldPrototypeIndex = static_cast<uint32_t>(initial);
        replace.newPrototypeIndex = static_cast<uint32_t>(current);
        replace.slotHash = tkx::GetPartSlotHash(slot->c_str());
        SendTo(connection, replace.Write());
    }
    // Has to follow the replacements: durability is set on whichever part is in the slot when the
    // packet is handled, so an earlier one would go to the default part.
    SendTo(connection, InitVehicleOf(*vehicle).Write());
    SendTo(connection, MakeSkinPacket(*player, tkx::CMD_SRV_CHANGE_VEHICLE_SKIN).Write());
}

void Network::OnClientPlay(Network& network, std::span<const uint8_t> packet, int connection)
{
    if (tkx::NetPacketSimple::Read(packet))
        network.RespawnPlayer(connection);
}

void Network::OnServerPlay(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto play = tkx::NetPacketCreatePhysicObject::Read(packet);
    Player* local = network.LocalPlayer();
    if (!play) {
        network.ReportRefusal("a play packet is short or places the vehicle past the format's range", connection);
        return;
    }
    if (!theObjects)
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const uint32_t prototype = play->object.prototypeIndex;
    // The comparison is unsigned and comes before the cast to int, so an index such as 0xFFFFFFFF
    // fails it instead of turning into -1.
    const PrototypeInfo* info = prototypes && prototype < static_cast<uint32_t>(prototypes->GetCount())
                                    ? prototypes->GetPrototypeInfo(static_cast<int>(prototype))
                                    : nullptr;
    if (!local || !info || !info->IsKindOf(Vehicle::StaticClass())) {
        network.ReportRefusal(CStr("play packet names prototype ") + CStr(unsigned(prototype)) + ", which is no vehicle",
                              connection);
        return;
    }
    const auto serverId = static_cast<ObjId>(play->object.serverId);
    // The id is tested before the vehicle is made, so a refusal leaves no new object behind.
    if (!theObjects->GetServerObjects().CanAddAt(serverId)) {
        network.ReportRefusal(CStr("play packet names server id ") + CStr(serverId) + ", which is not free",
                              connection);
        return;
    }
    Obj* made = theObjects->GetEntityByObjId(
        theObjects->CreateNewObject(static_cast<int>(prototype), play->object.name.c_str(), INVALID_ID, -1));
    auto* vehicle = dynamic_cast<Vehicle*>(made);
    if (!vehicle)
        return;
    local->SetBelong(FromNetBelong(play->object.netBelong));
    theObjects->AddServerObject(vehicle, serverId);
    local->AddChild(vehicle);
    vehicle->SetPosition(play->position.ToVector());
    vehicle->SetRotation(play->rotation.ToQuaternion());
    // Comes after SetRotation, because the camera's yaw is taken from the vehicle's direction.
    TakePlayCamera(*local, *vehicle);
    network.m_connections[0].state = NS_CLT_PLAYING;
}

// Puts the camera behind the vehicle's heading and hands the same camera to the player as control
// input. Without an application there is no camera, and nothing is done.
void Network::TakePlayCamera(Player& local, const Vehicle& vehicle)
{
    if (!tkx::APP0)
        return;
    tkx::APP0->SetCameraMode(kPlayCameraMode);
    CameraParams& camera = tkx::APP0->GetCamera();
    const CVector direction = vehicle.GetDirection();
    // The yaw is in radians and is 0 along +z: a direction of (0, 0, 1) gives 0, and (1, 0, 0)
    // gives atan2(-1, 0), about -1.57.
    camera.RotYaw = std::atan2(-direction.x, direction.z);
    local.SetControlInput(camera);
}

tkx::NetPacketChangeVehicleSkin Network::MakeSkinPacket(const Player& player, uint8_t command)
{
    tkx::NetPacketChangeVehicleSkin skin;
    skin.command = command;
    skin.playerServerId = NetId(player.GetServerId());
    const CustomSkinInfo& custom = player.GetCustomSkin();
    skin.maskIndex = static_cast<uint8_t>(custom.mask);
    // The length is that of the player's color array; the packet's array must be at least as long.
    std::copy(std::begin(custom.colors), std::end(custom.colors), skin.colors.begin());
    return skin;
}

}  // namespace ai
