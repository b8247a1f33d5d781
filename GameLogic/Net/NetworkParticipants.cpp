// A server's participants seen by the others: the player packets, deletions, and the bots, which
// are participants without a peer that a request queue adds and removes between frames.
#include "GameLogic/Net/Network.h"

#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetBelong.h"
#include "GameLogic/Net/NetBotLogo.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BotPlayer.h"

namespace ai {

namespace {

// Announces participants and deleted objects to the clients and runs the bots' life on the server.
// Requests only enter a queue; AddBot and RemoveBot do the work through AddPlayer and
// RemoveClient, which change the players list and the connection records together. Because of
// that, an index found in one list is used in the other, and any index goes stale once a
// participant is removed. Bots exist only in a SERVER_GAME with at most one team.
int PlayerIndexIn(const tkx::Vector<Obj*>& players, const Obj* player)
{
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i] == player)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

void Network::SendDeleteObject(ObjId serverId)
{
    if (m_networkMode != SERVER_GAME)
        return;
    BroadcastToClients(tkx::NetPacketDeleteObject{tkx::CMD_SRV_DELETE_OBJECT, static_cast<uint32_t>(serverId)}.Write(), 0);
    // The states received from the clients forget it.
    const Obj* host = g_GameLogic && !g_GameLogic->GetPlayers().empty() ? g_GameLogic->GetPlayers()[0] : nullptr;
    // States are kept by player server id and then by object server id. Using find instead of the
    // index operator avoids making an empty entry for the host.
    if (const auto received = host ? m_vehicleStates.find(host->GetServerId()) : m_vehicleStates.end();
        received != m_vehicleStates.end())
        received->second.erase(serverId);
}

// The flag changes what connection means: with toAllOthers it is the one client left out, without
// it the only receiver.
void Network::SendPlayer(const Player& player, bool toAllOthers, int connection)
{
    tkx::NetPacketCreatePlayer created;
    created.object.name = player.GetName();
    created.object.serverId = static_cast<uint32_t>(player.GetServerId());
    created.object.prototypeIndex = static_cast<uint32_t>(player.GetPrototypeId());
    created.object.netBelong = ToNetBelong(player.GetBelong());
    created.playerName = player.GetNetName();
    created.logo = static_cast<uint8_t>(player.GetLogo());
    const tkx::NetPacketChangeVehicleSkin skin = MakeSkinPacket(player, tkx::CMD_SRV_CHANGE_VEHICLE_SKIN);
    const platform::CodePageInfo codePage = tkx::APP0 ? tkx::APP0->GetCodePageInfo() : platform::CodePageInfo{};
    // The player packet goes first, because the skin packet refers to the player by its server id.
    for (const tkx::NetPacketBytes& packet : {created.Write(codePage), skin.Write()}) {
        if (toAllOthers)
            BroadcastToClients(packet, connection);
        else
            SendTo(connection, packet);
    }
}

// True means that the request was queued, not that a bot was added; the player limit is tested
// later, in AddBot. The force flag skips only the test for bots still pending, not those for mode
// and teams.
bool Network::RequestAddBot(bool force)
{
    if (m_networkMode != SERVER_GAME || (!force && m_pendingBots > 0) || m_teamCount > 1)
        return false;
    m_botQueue.PushAdd();
    return true;
}

bool Network::RequestRemoveBot()
{
    if (m_networkMode != SERVER_GAME || m_teamCount > 1)
        return false;
    m_botQueue.PushRemove();
    return true;
}

void Network::AddBot(const CStr& name)
{
    if (m_networkMode != SERVER_GAME || m_teamCount > 1 || !g_GameLogic)
        return;
    const tkx::Vector<Obj*>& players = g_GameLogic->GetPlayers();
    // With m_maxPlayers at 8, a list of 8 players refuses the bot. The list counts the server's
    // own player too.
    if (players.size() >= m_maxPlayers) {
        NetReportError("couldn't add bot - too many players exist");
        return;
    }
    // Chosen before AddPlayer, while the list does not yet hold the new bot, so the bot's own
    // initial logo cannot count as taken.
    const int logo = HighestFreeLogo(players, m_skinCount);
    PrototypeManager* prototypes = GetPrototypeManager();
    // A missing prototype manager gives -1, which AddPlayer answers with -1, and nothing is made.
    const int index = AddPlayer(prototypes ? prototypes->GetPrototypeId(CStr("botPlayer")) : -1);
    auto* bot = index >= 0 ? dynamic_cast<BotPlayer*>(g_GameLogic->GetPlayers()[index]) : nullptr;
    if (!bot)
        return;
    bot->SetNetName(name);
    bot->SetLogo(logo);
    // Name and logo must be set by now, since the packet copies them.
    SendPlayer(*bot, true, 0);
    RespawnPlayer(index);
}

void Network::RemoveBot()
{
    if (m_networkMode != SERVER_GAME || m_teamCount > 1 || !g_GameLogic)
        return;
    const tkx::Vector<Obj*>& players = g_GameLogic->GetPlayers();
    // Starts at 1 because index 0 is the server's own player. The first bot found is the one
    // removed.
    for (size_t i = 1; i < players.size() && i < m_connections.size(); ++i)
        if (dynamic_cast<BotPlayer*>(players[i])) {
            RemoveClient(static_cast<int>(i), tkx::CMD_QUIT);
            // The loop must end here: RemoveClient has erased the entry from both lists, and the
            // later indexes have moved down by one.
            return;
        }
}

// Acts only on a bot that has no vehicle at the moment; false means that nothing was done.
bool Network::RespawnBot(Obj* bot)
{
    auto* player = dynamic_cast<BotPlayer*>(bot);
    if (m_networkMode != SERVER_GAME || !player || player->GetVehicle() || !g_GameLogic)
        return false;
    const int index = PlayerIndexIn(g_GameLogic->GetPlayers(), player);
    if (index < 0 || index >= static_cast<int>(m_connections.size()))
        return false;
    RespawnPlayer(index);
    return true;
}

}  // namespace ai
