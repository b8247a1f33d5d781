// The rules of a network game: the local player entering play, the start bots, the kill and
// death table the server sends to every client, and the end of the game at its time or frag
// limit.
#include "GameLogic/Net/Network.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/CameraParams.h"
#include "Engine/net/NetPeer.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/RealTime.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"

#include <algorithm>

namespace ai {

namespace {

// Status bytes of a table entry, sent to the clients as they stand, so both sides must agree on
// the values.
constexpr uint8_t kNoLiveVehicle = 0;
constexpr uint8_t kLiveVehicle = 1;
constexpr uint8_t kInNoTeam = 2;

// A statistic that is missing, or is not an IntStatistic, counts as 0, so a player without a
// recorded kill or death still gets a valid entry.
int NamedStatisticCount(const CStr& name)
{
    const auto* statistic =
        g_StatisticManager ? dynamic_cast<const IntStatistic*>(g_StatisticManager->FindStatistic(name)) : nullptr;
    return statistic ? statistic->GetCount() : 0;
}

uint8_t StatsEntryStatus(const Obj& player)
{
    // Tested first, so a player without a team is reported this way even while driving a live
    // vehicle.
    if (player.GetBelong() == kNoTeamBelong)
        return kInNoTeam;
    const auto* named = dynamic_cast<const Player*>(&player);
    const Vehicle* vehicle = named ? named->GetVehicle() : nullptr;
    return vehicle && vehicle->IsAlive() ? kLiveVehicle : kNoLiveVehicle;
}

// A player of the table whose status is no longer the one it shows.
bool StatusChanged(const tkx::NetPacketGameStats& table, const tkx::Vector<Obj*>& players)
{
    // Matched by server id and not by index, because the table leaves out connections that are not
    // playing and its positions can differ from the player list. A player not yet in the table is
    // no change here; RespawnPlayer marks the table dirty for that case.
    for (int i = 0; i < table.count; ++i)
        for (const Obj* player : players)
            if (player && player->GetServerId() == static_cast<ObjId>(table.players[i].serverId) &&
                StatsEntryStatus(*player) != table.players[i].status)
                return true;
    return false;
}

// Limits a value to what the packet's 16 bits hold instead of letting it wrap: 70000 becomes 65535
// and -5 becomes 0.
uint16_t StatsWord(int value)
{
    return static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF));
}

}  // namespace

// The local player has index 0 in the player list. The result is null before the game logic or its
// players exist, so callers must check it.
Player* Network::LocalPlayer() const
{
    return g_GameLogic && !g_GameLogic->GetPlayers().empty() ? dynamic_cast<Player*>(g_GameLogic->GetPlayers()[0])
                                                             : nullptr;
}

// True means that the request was made, not that a vehicle exists: RespawnPlayer can refuse
// without a word, and a client's vehicle comes only with the server's answer.
bool Network::Play()
{
    Player* local = LocalPlayer();
    if (local && local->GetVehicle())
        return false;
    if (m_networkMode == SERVER_GAME) {
        RespawnPlayer(0);
        // Asked again after RespawnPlayer, which returns nothing; after a refusal there is no
        // vehicle and the camera stays as it is.
        if (const Vehicle* vehicle = local ? local->GetVehicle() : nullptr)
            TakePlayCamera(*local, *vehicle);
        return true;
    }
    if (m_networkMode == CLIENT_GAME) {
        // On a client, connection 0 is the server.
        if (m_connections.empty() || m_connections[0].state != NS_CLT_PLAYING) {
            NetReportError("cannot play right now...");
            return false;
        }
        SendTo(0, tkx::NetPacketSimple{tkx::CMD_CLT_PLAY}.Write());
        return true;
    }
    NetReportError("network game is not running!");
    return false;
}

void Network::QueueStartBots(float dt)
{
    if (m_pendingBots <= 0)
        return;
    m_botTimer -= dt;
    // With 0.5 left and steps of 0.2, the third call gets below zero and releases the first bot.
    if (m_botTimer >= 0.0f)
        return;
    if (m_teamCount <= 1)
        m_botQueue.PushAdd();
    --m_pendingBots;
    // From zero, the next call with a positive step releases the next bot, so the initial delay
    // applies once and the others follow one per call.
    m_botTimer = 0.0f;
}

void Network::UpdateGameStats()
{
    UpdateGameStatsAt(RealTime());
}

// Works in a fixed order: compare the old table with the players, rebuild it, send it, then test
// the limits. The frag limit is therefore tested only when a table is built.
void Network::UpdateGameStatsAt(uint32_t now)
{
    if (m_networkMode != SERVER_GAME || m_bGameFinished || !g_GameLogic)
        return;
    // A time limit of 0 means none. Reaching the limit forces a table even when nothing changed,
    // so the clients receive the final scores before the game ends.
    const bool timeIsUp = m_timeLimit != 0 && now - m_gameStartTime >= m_timeLimit;
    const tkx::Vector<Obj*>& players = g_GameLogic->GetPlayers();
    // A vehicle lost since the last table is a kill to show (and to count toward the limit).
    if (StatusChanged(m_gameStats, players))
        m_bStatsDirty = true;
    // A negative setting counts as 0; converted directly to unsigned it would become a huge
    // interval.
    const uint32_t interval = static_cast<uint32_t>(std::max(0, CVAR(net_broadcastInterval).GetI()));
    const bool rebuild = m_bStatsDirty && now + 2 * interval > m_lastStatsTime;
    if (!rebuild && !timeIsUp)
        return;

    m_bStatsDirty = false;
    m_gameStats = tkx::NetPacketGameStats{};
    m_lastStatsTime = now;
    std::vector<int> teamKills(m_teamCount, 0);
    int mostKills = 0;
    for (size_t i = 0; i < m_connections.size() && i < players.size(); ++i) {
        // The count check keeps the writes within the packet's fixed array.
        if (m_connections[i].state != NS_SRV_PLAYING || !players[i] ||
            m_gameStats.count >= tkx::NetPacketGameStats::kMaxPlayers)
            continue;
        const Obj& player = *players[i];
        const int kills = NamedStatisticCount(CStr("Kills") + player.GetName());
        const tkx::NetPeer* peer = m_connections[i].peer;
        tkx::NetPacketGameStats::Player& entry = m_gameStats.players[m_gameStats.count++];
        entry.serverId = static_cast<uint32_t>(player.GetServerId());
        entry.status = StatsEntryStatus(player);
        // Half the round trip approximates the one-way delay: 80 is shown as 40. A connection
        // without a peer has no round trip, so half the frame time stands in.
        entry.ping = StatsWord(peer ? static_cast<int>(peer->roundTripTime / 2)
                                      : tkx::g_Kernel->GetTimer()->GetFrameTime() / 2);
        // Kills can be negative, so the signed 16-bit pattern is sent: -3 travels as 65533, and
        // DrawPlayersTable casts it back. The limit below uses the unclamped number.
        entry.kills = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(kills, -32768, 32767)));
        entry.deaths = StatsWord(NamedStatisticCount(CStr("Deaths") + player.GetName()));
        if (m_teamCount > 1) {
            const int team = m_teamManager->FindTeamByBelong(player.GetBelong());
            // A player whose belong matches no team adds to no team's total.
            if (team >= 0 && team < m_teamCount)
                teamKills[team] += kills;
        } else {
            mostKills = std::max(mostKills, kills);
        }
    }
    BroadcastToClients(m_gameStats.Write(), 0);

    // With a team count of 0 the vector is empty, and the largest element of an empty range must
    // not be dereferenced.
    const int mostTeamKills = teamKills.empty() ? 0 : *std::max_element(teamKills.begin(), teamKills.end());
    // In a team game the members' kills add up: 12 and 9 reach a limit of 20, while without teams
    // one player needs all 20.
    const bool fragLimitReached = m_fragLimit > 0 && (m_teamCount > 1 ? mostTeamKills : mostKills) >= m_fragLimit;
    if (timeIsUp || fragLimitReached)
        FinishGame();
}

void Network::FinishGame()
{
    if (m_networkMode != SERVER_GAME)
        return;
    const tkx::NetPacketBytes finish = tkx::NetPacketSimple{tkx::CMD_SRV_FINISH_GAME}.Write();
    // Starts at 1 because connection 0 is the server itself, which learns of the end through the
    // event below.
    for (int i = 1; i < static_cast<int>(m_connections.size()); ++i)
        SendTo(i, finish);
    for (NetConnectionInfo& record : m_connections)
        record.state = NS_SRV_GAME_FINISHED;
    // Stops UpdateGameStatsAt from building further tables and from finishing the game again on
    // its next call.
    m_bGameFinished = true;
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_NETWORK_GAME_FINISHED);
}

}  // namespace ai
