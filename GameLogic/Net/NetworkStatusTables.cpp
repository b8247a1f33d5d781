// The two tables of the net_showStats overlay and the byte-frequency dump. The connection table
// has a line for each connection with a peer (a client's: the server; a server's: its clients);
// the player table is rebuilt every frame from the last statistics table (a client's from the
// server's), one line for each entry whose player this side still holds.
#include "GameLogic/Net/Network.h"

#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPeer.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"

#include <algorithm>

namespace ai {

namespace {

constexpr const char* kRule = "+-----------------+-------+--------+-------+--------+";

// The player of a statistics entry, when the entry's server id names one this side holds.
const Player* EntryPlayer(uint32_t serverId)
{
    const auto id = static_cast<ObjId>(serverId);
    if (id < 0 || !theObjects)
        return nullptr;
    return dynamic_cast<const Player*>(theObjects->GetServerObjects().Get(id));
}

}  // namespace

void Network::GetConnectionStatsLines(tkx::Vector<CStr>& lines) const
{
    lines.push_back("| Pl# | Ping |    Sent | Received | BPS in| BPSout|");
    lines.push_back("+-----+------+---------+----------+-------+-------+");
    for (size_t j = 0; j < m_connections.size(); ++j) {
        const tkx::NetPeer* peer = m_connections[j].peer;
        if (!peer)
            continue;
        CStr line;
        line.Format("|%4u |%5u |%8u |%9u |%6u |%6u |", static_cast<unsigned>(j), peer->roundTripTime / 2,
                    peer->outgoingDataTotal, peer->incomingDataTotal, peer->bytesInPerSecond, peer->bytesOutPerSecond);
        lines.push_back(line);
    }
}

void Network::DrawPlayersTable()
{
    m_playerTableLines.clear();
    if (m_networkMode == NO_NETWORK_GAME)
        return;
    const bool teams = m_teamCount >= 2;
    m_playerTableLines.push_back(teams ? "|     Player nick |  Ping | Deaths | Kills |   Team |"
                                       : "|     Player nick |  Ping | Deaths | Kills | Status |");
    m_playerTableLines.push_back(kRule);
    const int count = std::min<int>(m_gameStats.count, tkx::NetPacketGameStats::kMaxPlayers);
    for (int i = 0; i < count; ++i) {
        const tkx::NetPacketGameStats::Player& entry = m_gameStats.players[i];
        const Player* player = EntryPlayer(entry.serverId);
        if (!player)
            continue;
        CStr last = "Spect";
        if (teams) {
            if (const int team = m_teamManager->FindTeamByBelong(player->GetBelong()); team >= 0)
                last = CStr(team);
        } else if (const Vehicle* vehicle = player->GetVehicle(); vehicle && vehicle->IsAlive()) {
            last = "Ingame";
        }
        CStr line;
        line.Format("|%16s |%6u |%7u |%6d |%7s |", player->GetNetName().c_str(), unsigned(entry.ping),
                    unsigned(entry.deaths), int(static_cast<int16_t>(entry.kills)), last.c_str());
        m_playerTableLines.push_back(line);
    }
}

void Network::GetStatisticsLines(tkx::Vector<CStr>& connections, tkx::Vector<CStr>& players)
{
    GetConnectionStatsLines(connections);
    players.insert(players.end(), m_playerTableLines.begin(), m_playerTableLines.end());
}

void Network::DumpFrequencyTable()
{
    if (m_host && CVAR(net_lowLevelCollectFrequency).GetB())
        tkx::LogLine(tkx::LOG_INFO, m_host->GetByteFrequencyText());
}

}  // namespace ai
