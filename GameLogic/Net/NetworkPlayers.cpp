// A server's participants: a player object and a connection record made together and removed
// together, so that the players list and the connection records stay parallel.
#include "GameLogic/Net/Network.h"

#include "Engine/net/NetPeer.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"

namespace ai {

namespace {

// Participants' players are named "Player2", "Player3", ... for the whole run.
constexpr int kFirstPlayerNumber = 2;

bool StillConnected(const tkx::NetPeer& peer)
{
    return peer.state == tkx::NET_PEER_CONNECTING || peer.state == tkx::NET_PEER_ACKNOWLEDGING_CONNECT ||
           peer.state == tkx::NET_PEER_CONNECTED;
}

}  // namespace

int Network::AddPlayer(int prototypeId)
{
    if (!g_GameLogic || !theObjects || prototypeId < 0)
        return -1;
    const CStr name = CStr("Player") + CStr(kFirstPlayerNumber + m_createdPlayers++);
    Obj* player = theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototypeId, name.c_str(), INVALID_ID, -1));
    if (!player)
        return -1;
    theObjects->AddServerObject(player, -1);
    g_GameLogic->AddPlayer(player);
    if (m_teamCount > 1)
        player->SetBelong(kNoTeamBelong);
    m_connections.push_back(NetConnectionInfo{});
    m_connections.back().timeSamples.reserve(m_connections.front().timeSamples.capacity());
    m_bStatsDirty = true;
    return static_cast<int>(m_connections.size()) - 1;
}

void Network::RemoveClient(int connection, uint32_t reason)
{
    if (!g_GameLogic || connection <= 0 || connection >= static_cast<int>(m_connections.size()))
        return;
    const tkx::Vector<Obj*>& players = g_GameLogic->GetPlayers();
    Obj* player = connection < static_cast<int>(players.size()) ? players[connection] : nullptr;
    NetConnectionInfo& record = m_connections[connection];
    CStr address("bot");
    if (record.peer)
        record.address.GetHostName(address);
    const auto* named = dynamic_cast<const Player*>(player);
    // The nick is the peer's text: no control character of it reaches the log.
    const CStr nick = named ? tkx::PrintableText(named->GetNetName()) : CStr();
    NetReportInfo(CStr("client ") + nick + " (" + address + ")" +
                  (reason == tkx::CMD_QUIT ? " left the game..." : " dropped from the game..."));
    if (record.state == NS_SRV_PLAYING && player)
        SendDeleteObject(player->GetServerId());
    record.state = NS_SRV_DISCONNECTED;
    // A peer refused while connected would go on sending to a record that is gone.
    if (record.peer && StillConnected(*record.peer))
        record.peer->Disconnect(reason);
    if (player) {
        m_vehicleStates.erase(player->GetServerId());
        player->Remove();
        g_GameLogic->RemovePlayer(player);
    }
    m_connections.erase(m_connections.begin() + connection);
    m_bStatsDirty = true;
}

}  // namespace ai
