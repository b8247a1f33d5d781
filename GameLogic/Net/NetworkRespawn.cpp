// A server puts a participant's new vehicle into the world: at a free multiplayer respawn
// location facing one of its out directions (any of them when all are taken), or at a random
// point of the level without such locations; the clients are told, the owner with CMD_SRV_PLAY.
#include "GameLogic/Net/Network.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Random.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetBelong.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"

#include <cmath>

namespace ai {

namespace {

// The location property of the first out direction; a respawn uses one of the first three.
constexpr int kFirstOutDirection = 58;
// Compared with a squared length, so it refuses a horizontal length of 0.01 or less.
constexpr float kSmallestFacing = 1e-4f;

// Flattens the vector in place and scales it to length 1: (3, 7, 4) has the squared horizontal
// length 25 and becomes (0.6, 0, 0.8). On false the vector is already flattened but not scaled, so
// the caller has to replace it.
bool MakeHorizontalUnit(CVector& direction)
{
    direction.y = 0.0f;
    const float lengthSquared = direction.x * direction.x + direction.z * direction.z;
    // Keeps the division below away from zero and from lengths too short to give a meaningful
    // direction.
    if (lengthSquared <= kSmallestFacing)
        return false;
    direction = direction * (1.0f / std::sqrt(lengthSquared));
    return true;
}

// Draws points in a square around the origin until one is far enough from the centre to be
// normalized; a redraw is very rare.
CVector RandomHorizontalFacing()
{
    CVector facing;
    do
        facing = CVector(tkx::RandomInRange(-1.0f, 1.0f), 0.0f, tkx::RandomInRange(-1.0f, 1.0f));
    while (!MakeHorizontalUnit(facing));
    return facing;
}

}  // namespace

// Both results are set whenever it returns true: the facing is horizontal with length 1, and the
// position is not yet fitted to the ground, which RespawnPlayer does.
bool Network::ChooseSpawnPoint(CVector& position, CVector& facing)
{
    if (m_playerSpawnLocations.empty()) {
        const float size = g_GameLogic ? g_GameLogic->GetLevelSize() : 0.0f;
        position = CVector(tkx::RandomInRange(0.0f, size), 0.0f, tkx::RandomInRange(0.0f, size));
        facing = RandomHorizontalFacing();
        return true;
    }
    std::vector<Location*> free;
    for (Location* location : m_playerSpawnLocations) {
        // Refreshed first, so that the test below sees the objects inside now and not those of an
        // earlier check.
        location->UpdateIntersections();
        if (!location->HasObjectsInside())
            free.push_back(location);
    }
    // Never empty, since a level without locations returned above. When every location is
    // occupied, the vehicle is placed in an occupied one rather than the player being kept
    // waiting.
    const std::vector<Location*>& candidates = free.empty() ? m_playerSpawnLocations : free;
    Location* location = candidates[tkx::RandomBelow(static_cast<int>(candidates.size()))];
    if (!tkx::Assert(location != nullptr, "respawnLocation"))
        return false;
    position = location->GetPosition();
    tkx::AIParam out;
    location->GetPropertyByIndex(kFirstOutDirection + tkx::RandomBelow(3), out);
    // The property holds a point of the world, not a vector: a location at (10, 0, 10) with the
    // out point (10, 5, 30) gives (0, 5, 20), which becomes the facing (0, 0, 1).
    facing = out.AsVector() - position;
    // An out direction on the location itself points nowhere.
    if (!MakeHorizontalUnit(facing))
        facing = RandomHorizontalFacing();
    return true;
}

void Network::RespawnPlayer(int connection)
{
    // One index serves both the connections and the players, so it must lie within both lists
    // before either is read. A player inside the wait after a team change gets nothing and has to
    // ask again.
    if (m_networkMode != SERVER_GAME || !g_GameLogic || !theObjects || connection < 0 ||
        connection >= static_cast<int>(m_connections.size()) ||
        connection >= static_cast<int>(g_GameLogic->GetPlayers().size()) || InRespawnWait(connection))
        return;
    auto* player = dynamic_cast<Player*>(g_GameLogic->GetPlayers()[connection]);
    if (!player || player->GetVehicle())
        return;
    // UpdateGameStatsAt lists only connections in this state. It is set before the vehicle exists
    // and stays set if the creation below fails.
    m_connections[connection].state = NS_SRV_PLAYING;
    CVector position, facing;
    if (!ChooseSpawnPoint(position, facing))
        return;
    PrototypeManager* prototypes = GetPrototypeManager();
    const int prototype = prototypes ? prototypes->GetPrototypeId(m_vehiclePrototype) : -1;
    const CStr name = player->GetName() + "car";
    // The cast gives null for a missing object as well as for one that is no Vehicle, so the
    // single check below covers both.
    auto* vehicle = dynamic_cast<Vehicle*>(
        theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototype, name.c_str(), INVALID_ID, -1)));
    if (!vehicle) {
        NetReportError(CStr("cannot create vehicle ") + m_vehiclePrototype + " for " + player->GetName());
        return;
    }
    theObjects->AddServerObject(vehicle, -1);
    vehicle->SetDirection(facing);
    vehicle->SetGamePositionOnGround(position);
    player->AddChild(vehicle);
    CreateOrientedEffect(CStr("ET_PS_VEH_PLACE"), vehicle->GetPosition(), vehicle->GetRotation(), true, 1.0f);

    // Only a player still without a team gets a random one. The notification has to go out before
    // the creation packet: OnJoinTeamNotify ends the player's current vehicle on the client, which
    // would otherwise be the new one.
    if (m_teamCount > 1 && player->GetBelong() == kNoTeamBelong) {
        const int team = tkx::RandomBelow(m_teamCount);
        // Belongs count downwards from the first team: team 2 has kFirstTeamBelong - 2.
        player->SetBelong(kFirstTeamBelong - team);
        BroadcastToClients(tkx::NetPacketJoinTeam{tkx::CMD_SRV_JOIN_TEAM_NOTIFY, static_cast<uint8_t>(team),
                                                  static_cast<uint32_t>(player->GetServerId())}
                               .Write(),
                           0);
    }

    tkx::NetPacketCreatePhysicObject created;
    created.object.name = name;
    created.object.serverId = static_cast<uint32_t>(vehicle->GetServerId());
    created.object.parentServerId = static_cast<uint32_t>(player->GetServerId());
    created.object.prototypeIndex = static_cast<uint32_t>(prototype);
    created.object.netBelong = ToNetBelong(vehicle->GetBelong());
    // Read back from the vehicle, because placing it on the ground can change the chosen point.
    created.position = tkx::NetVector(vehicle->GetPosition());
    created.rotation = tkx::NetQuaternion(vehicle->GetRotation());
    BroadcastToClients(created.Write(), connection);
    // Connection 0 is the server's own player, who already has the vehicle in this world and needs
    // no packet.
    if (connection != 0) {
        created.command = tkx::CMD_SRV_PLAY;
        SendTo(connection, created.Write());
    }
    theObjects->SetObjFullName(name, player->GetNetName());
    m_bStatsDirty = true;
}

}  // namespace ai
