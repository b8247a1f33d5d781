// Team choices and the tables a client receives: a player asks the server for a team or to
// watch; the server answers the requester alone when it refuses and everyone when it accepts,
// and every team change ends the player's vehicle, so that it comes back with its new belong.
// A server grants a player no change of team, and no new vehicle, within the respawn wait of its
// last change (at least a second), so that a player switching as fast as it can send costs the
// server one wreck a wait.
// A client keeps the server's teams and its last statistics table.
#include "GameLogic/Net/Network.h"

#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/RealTime.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr uint8_t kTeamSpectate = tkx::NetPacketJoinTeam::kSpectate;
constexpr uint8_t kTeamRefused = tkx::NetPacketJoinTeam::kRefused;
// Seconds: the bounds of the respawn wait after a team change taken from the game's properties.
// The shortest keeps the wrecks of a player's changes, which go after LifeTimeAfterDestroy, to a
// few dozen however the properties are set.
constexpr float kShortestRespawnWait = 1.0f;
constexpr float kLongestRespawnWait = 60.0f;

Player* PlayerByServerId(uint32_t serverId)
{
    Obj* obj = theObjects ? theObjects->GetServerObjects().Get(static_cast<ObjId>(serverId)) : nullptr;
    return dynamic_cast<Player*>(obj);
}

// The vehicle goes (the player comes back through Play with its new belong).
void EndVehicleForTeamChange(Player& player)
{
    if (Vehicle* vehicle = player.GetVehicle()) {
        vehicle->SoftDeath(true);
        player.RemoveChild(vehicle);
    }
}

void PostTeamEvent(uint8_t team)
{
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_NETWORK_TEAM_JOINED, team);
}

}  // namespace

void Network::OnJoinTeamNotify(Network& network, std::span<const uint8_t> bytes, int connection)
{
    const std::optional<tkx::NetPacketJoinTeam> packet = tkx::NetPacketJoinTeam::Read(bytes);
    Player* player = packet ? PlayerByServerId(packet->playerServerId) : nullptr;
    if (!player)
        return;
    const bool local = player == network.LocalPlayer();
    if (packet->team == kTeamRefused && local) {
        NetReportError("cannot join specified team!");
        PostTeamEvent(kTeamRefused);
        return;
    }
    int belong = kNoTeamBelong;
    if (packet->team != kTeamSpectate) {
        const NetTeamManager& teams = *network.m_teamManager;
        if (network.m_teamCount == 1 || packet->team >= network.m_teamCount || packet->team >= teams.GetTeamCount()) {
            network.ReportRefusal(CStr("team ") + CStr(int(packet->team)) + " of a team notification is out of range",
                             connection);
            return;
        }
        belong = teams.GetTeam(packet->team).belong;
    }
    player->SetBelong(belong);
    EndVehicleForTeamChange(*player);
    if (local)
        PostTeamEvent(packet->team);
}

void Network::OnUpdateTeams(Network& network, std::span<const uint8_t> bytes, int)
{
    const platform::CodePageInfo codePage = tkx::APP0 ? tkx::APP0->GetCodePageInfo() : platform::CodePageInfo{};
    if (const std::optional<tkx::NetPacketTeamsInfo> packet = tkx::NetPacketTeamsInfo::Read(bytes, codePage))
        network.GetTeamManager().ReadTeamsInfo(*packet);
}

void Network::OnUpdateGameStats(Network& network, std::span<const uint8_t> bytes, int)
{
    if (const std::optional<tkx::NetPacketGameStats> packet = tkx::NetPacketGameStats::Read(bytes))
        network.m_gameStats = *packet;
}

void Network::OnJoinTeamRequest(Network& network, std::span<const uint8_t> bytes, int connection)
{
    std::optional<tkx::NetPacketJoinTeam> packet = tkx::NetPacketJoinTeam::Read(bytes);
    Player* player = packet ? PlayerByServerId(packet->playerServerId) : nullptr;
    const tkx::Vector<Obj*>* players = g_GameLogic ? &g_GameLogic->GetPlayers() : nullptr;
    if (!player || !players || connection < 0 || connection >= static_cast<int>(players->size()) ||
        (*players)[connection] != player) {
        network.ReportRefusal(CStr("a team request of connection ") + CStr(connection) + " names another player; ignored",
                         connection);
        return;
    }
    packet->command = tkx::CMD_SRV_JOIN_TEAM_NOTIFY;
    if (!network.GrantsTeam(connection, packet->team)) {
        // A byte no team can have is the peer's fault; a team the game lacks is a plain refusal.
        if (packet->team >= NetTeamManager::kMaxTeams)
            network.ReportRefusal(CStr("team ") + CStr(int(packet->team)) + " of a team request is out of range", connection);
        packet->team = kTeamRefused;
        network.SendTo(connection, packet->Write());
        return;
    }
    if (packet->team == kTeamSpectate) {
        EndVehicleForTeamChange(*player);
        player->SetBelong(kNoTeamBelong);
    } else {
        player->SetBelong(network.m_teamManager->GetTeam(packet->team).belong);
        EndVehicleForTeamChange(*player);
    }
    network.m_connections[connection].teamChangedAt = RealTime();
    network.BroadcastToClients(packet->Write(), 0);
}

bool Network::AcceptsTeam(uint8_t team) const
{
    return team == kTeamSpectate || (m_teamCount > 1 && team < m_teamCount && team < m_teamManager->GetTeamCount());
}

bool Network::InRespawnWait(int connection) const
{
    if (connection < 0 || connection >= static_cast<int>(m_connections.size()))
        return false;
    const std::optional<uint32_t>& changedAt = m_connections[connection].teamChangedAt;
    const float wait = g_GlobalProperties.m_timeBeforeRespawn;
    const float seconds = std::isfinite(wait) ? std::clamp(wait, kShortestRespawnWait, kLongestRespawnWait)
                                              : kShortestRespawnWait;
    const auto waitMs = static_cast<uint32_t>(seconds * 1000.0f);
    return changedAt && RealTime() - *changedAt < waitMs;
}

bool Network::GrantsTeam(int connection, uint8_t team) const
{
    return AcceptsTeam(team) && !InRespawnWait(connection);
}

bool Network::JoinTeam(int team)
{
    const Player* local = LocalPlayer();
    if (team < 0 || team >= m_teamCount || !local || local->GetServerId() == INVALID_ID ||
        (team < m_teamManager->GetTeamCount() && local->GetBelong() == m_teamManager->GetTeam(team).belong))
        return false;
    RequestTeam(*local, static_cast<uint8_t>(team));
    return true;
}

bool Network::JoinSpectators()
{
    const Player* local = LocalPlayer();
    if (!local || local->GetServerId() == INVALID_ID)
        return false;
    RequestTeam(*local, kTeamSpectate);
    return true;
}

void Network::RequestTeam(const Player& local, uint8_t team)
{
    const tkx::NetPacketJoinTeam request{tkx::CMD_CLT_JOIN_TEAM_REQUEST, team,
                                         static_cast<uint32_t>(local.GetServerId())};
    if (m_networkMode == SERVER_GAME) {
        // Answered as a client's request is: a refusal is no team joined.
        const bool accepted = GrantsTeam(0, team);
        OnJoinTeamRequest(*this, request.Write(), 0);
        if (!accepted)
            NetReportError("cannot join specified team!");
        PostTeamEvent(accepted ? team : kTeamRefused);
    } else if (m_networkMode == CLIENT_GAME) {
        if (m_teamCount < 2)
            NetReportError("no teams to join!");
        else
            SendTo(0, request.Write());
    }
}

void Network::SetTeamPacketHandlers()
{
    if (m_networkMode == SERVER_GAME) {
        SetPacketHandler(NS_SRV_PLAYING, tkx::CMD_CLT_JOIN_TEAM_REQUEST, &Network::OnJoinTeamRequest);
    } else if (m_networkMode == CLIENT_GAME) {
        SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_JOIN_TEAM_NOTIFY, &OnJoinTeamNotify);
        SetPacketHandler(NS_CLT_GOT_HELLO, tkx::CMD_SRV_UPDATE_TEAMS, &OnUpdateTeams);
        SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_UPDATE_GAME_STATS, &OnUpdateGameStats);
    }
}

}  // namespace ai
