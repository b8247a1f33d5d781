// The network object's frame step: the host serviced without waiting, connections accepted or
// refused, disconnects and network errors reported, and every received game packet checked and
// handed to the handler of its connection's state and its command; the two send helpers.
#include "GameLogic/Net/Network.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Profiler.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetPackets.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/RealTime.h"

namespace ai {

namespace {

// Drives one frame of the game's networking: outgoing vehicle states first, then one service call
// on the host, then its events in order, then the bot queue. A received packet runs from
// HandleEvent through OnReceive, which finds the sender's record, to the handler that the table
// gives for that record's state and the packet's command. InitPacketHandlers fills this table by
// network mode, so the mode has to be set before it. Handlers may stop the game in the middle of a
// frame, and the event loop is built to survive that.
tkx::ProfilerSection* Section(int index)
{
    return tkx::APP0 && index >= 0 ? tkx::APP0->GetProfiler().GetSection(static_cast<uint32_t>(index)) : nullptr;
}

// The packet the payload holds, or nothing for bytes that are no whole game packet: a command
// beyond the table, an unknown kind, or fewer bytes than the kind's size.
std::span<const uint8_t> GamePacket(const tkx::NetPayload& payload)
{
    const std::span<const uint8_t> bytes(payload.GetData(), payload.GetLength());
    // Byte 0 is the packet's kind and byte 1 its command. The length is tested first, so neither
    // byte is read from a payload of 0 or 1 bytes.
    if (bytes.size() < 2 || bytes[1] >= tkx::CMD_COUNT || bytes[0] >= tkx::PACKET_KIND_COUNT)
        return {};
    // The kind's size decides what is passed on: a payload of 20 bytes with a kind of 16 gives the
    // first 16, while one of 12 bytes gives nothing.
    const size_t size = tkx::GetPacketSize(bytes);
    if (size == 0 || size > bytes.size())
        return {};
    return bytes.first(size);
}

// Other event types and events without a payload pass through untouched, so a caller may hand over
// whatever event it has.
void ReleasePayload(const tkx::NetEvent& event)
{
    if (event.type == tkx::NET_EVENT_RECEIVE && event.payload)
        event.payload->Release();
}

}  // namespace

// The frame step runs in a fixed order, and the locator sockets are polled even when no game is
// running. The returns before m_bIsInUpdate is set leave the flag clear.
void Network::Update(float dt)
{
    tkx::ProfilerScope timing(Section(m_profileUpdate));
    PollLocatorSockets();
    if (m_networkMode == NO_NETWORK_GAME || !m_host)
        return;
    if (!tkx::Assert(!m_bIsInUpdate, "!m_bIsInUpdate"))
        return;
    // A join that has not finished in time ends the game before anything is sent.
    if (m_networkMode == CLIENT_GAME && ExpireJoin())
        return;
    // From here to the end there must be no early return: a flag left set would make the assertion
    // above turn away each later update.
    m_bIsInUpdate = true;
    if (m_networkMode == SERVER_GAME) {
        QueueStartBots(dt);
        ExpireAdmissions();
        BroadcastVehicleStates();
    } else {
        SendOwnVehicleState();
    }
    UpdateGameStats();
    const int result = m_host->Service(m_events, 0);
    if (result > 0) {
        tkx::ProfilerScope parsing(Section(m_profileParsing));
        size_t next = 0;
        // The index moves on before the handler runs, so an event whose handler stops the game
        // counts as read. With five events and a stop in the second, next is 2, and the loop below
        // releases the payloads of the remaining three without a second release of the second one.
        while (next < m_events.size() && m_networkMode != NO_NETWORK_GAME)
            HandleEvent(m_events[next++]);
        // A game stopped by an event leaves the rest unread.
        for (; next < m_events.size(); ++next)
            ReleasePayload(m_events[next]);
        m_events.clear();
    } else if (result < 0) {
        // The message is built before EndGame calls Stop, while connection 0 still supplies the
        // server's name.
        EndGame(m_networkMode == SERVER_GAME ? CStr("closing server due to network error...")
                                             : CStr("server (") + ServerName() + ") died...");
    }
    // Bots are processed after the events, and also in a frame whose events have just ended the
    // game; only a missing game logic skips them.
    if (g_GameLogic)
        m_botQueue.Process(*this, g_GlobalProperties.m_botNickNames);
    m_bIsInUpdate = false;
}

// Limits repeated error lines by place in the code and by connection. Take decides whether a line
// is due now and gives the number held back since; with 3 held back the line ends in " (and 3 more
// not logged)".
void Network::ReportRefusal(const CStr& text, int connection, std::source_location site)
{
    uint32_t heldBack = 0;
    if (m_refusalLines.Take(site, connection, RealTime(), heldBack))
        NetReportError(heldBack == 0 ? text : text + " (and " + CStr(static_cast<int>(heldBack)) + " more not logged)");
}

// A client ignores connect events. OnReceive gets the whole event, not just the packet, because it
// also has to release the payload.
void Network::HandleEvent(const tkx::NetEvent& event)
{
    switch (event.type) {
    case tkx::NET_EVENT_CONNECT:
        if (m_networkMode == SERVER_GAME)
            OnConnect(event.peer);
        break;
    case tkx::NET_EVENT_DISCONNECT:
        OnDisconnect(event.peer, event.data);
        break;
    case tkx::NET_EVENT_RECEIVE:
        OnReceive(event);
        break;
    default:
        break;
    }
}

// Admits a peer on the server: a free place, then a player object, then the record and the hello.
// A refused peer is told the reason through the disconnect code, which its own OnDisconnect turns
// into a message.
void Network::OnConnect(tkx::NetPeer* peer)
{
    const size_t players = g_GameLogic ? g_GameLogic->GetPlayers().size() : m_connections.size();
    // Bots still waiting to be created already hold their places: with a limit of 8, 6 players and
    // 2 pending bots refuse the peer, while 5 and 2 let it in. The max keeps a negative count from
    // becoming a huge size_t.
    if (players + static_cast<size_t>(std::max(0, m_pendingBots)) >= m_maxPlayers) {
        peer->Disconnect(tkx::CMD_QUIT_TOO_MANY_PLAYERS);
        return;
    }
    PrototypeManager* prototypes = GetPrototypeManager();
    // AddPlayer's result is the index of the new record; a negative one means that there is no
    // player to tie the peer to.
    const int index = AddPlayer(prototypes ? prototypes->GetPrototypeId(CStr("player")) : -1);
    if (index < 0) {
        tkx::LogLine(tkx::LOG_ERROR, "net: no player object for a new connection; it is closed");
        peer->Disconnect(tkx::CMD_QUIT);
        return;
    }
    NetConnectionInfo& record = m_connections[index];
    record.peer = peer;
    record.address = peer->address;
    record.connectedAt = RealTime();
    // The state moves on only if the hello was sent. From then on the table accepts the client's
    // hello for this connection.
    const tkx::NetPacketBytes hello = tkx::NetPacketSessionInit{}.Write();
    if (SendTo(index, hello))
        m_connections[index].state = NS_SRV_HELLO_SENT;
}

// On the server one client leaves and the game goes on. On a client the lost peer is the server,
// so the game stops whatever the reason; a reason not listed below stops it without a message.
void Network::OnDisconnect(tkx::NetPeer* peer, uint32_t reason)
{
    if (m_networkMode == SERVER_GAME) {
        // Index 0 is the server's own record and -1 an unknown peer, so neither may reach
        // RemoveClient.
        if (const int index = FindConnection(peer); index > 0)
            RemoveClient(index, reason);
        return;
    }
    const CStr name = ServerName();
    if (reason == tkx::CMD_QUIT)
        NetReportInfo(CStr("server (") + name + ") left the game...");
    else if (reason == tkx::CMD_QUIT_TOO_MANY_PLAYERS)
        NetReportInfo("too many players on server!");
    else if (reason == tkx::CMD_WRONG_PASSWORD)
        NetReportError("wrong password!");
    else if (reason == tkx::CMD_UNSPECIFIED)
        NetReportError(CStr("server (") + name + ") is gone: the connection timed out");
    // Read before Stop, so it tells how this game stood when the connection went. A game that had
    // already finished does not post the ended event here.
    const bool finished = m_bGameFinished;
    Stop();
    if (!finished && tkx::APP0)
        tkx::APP0->PostEvent(AE_NETWORK_GAME_ENDED);
}

// Settles who sent the packet, then what it is. On a client the sender is the server at index 0;
// on the server the peer must match a record above 0. Each path releases the payload once.
void Network::OnReceive(const tkx::NetEvent& event)
{
    int index = 0;
    if (m_networkMode == SERVER_GAME) {
        index = FindConnection(event.peer);
        if (index <= 0) {
            // Only a participant's peer speaks for it: a packet from any other is dropped.
            tkx::LogLine(tkx::LOG_ERROR, "net: packet from a peer without a connection record; the peer is closed");
            ReleasePayload(event);
            if (event.peer)
                event.peer->Disconnect(tkx::CMD_QUIT);
            return;
        }
    }
    const std::span<const uint8_t> packet = event.payload ? GamePacket(*event.payload) : std::span<const uint8_t>{};
    // Bytes that are no whole packet are dropped without a line in the log. The index check also
    // covers a client whose connection list is empty.
    if (!packet.empty() && index < static_cast<int>(m_connections.size())) {
        const int state = m_connections[index].state;
        m_log.Write(index, state, packet, false);
        m_statistics.Count(packet, false);
        GetPacketHandler(state, packet[1])(*this, packet, index);
    }
    // The packet is a view into the payload's memory, not a copy, so the release has to wait until
    // the handler has returned. A handler that needs the bytes later must copy them.
    ReleasePayload(event);
}

// Returns the index of the peer's record or -1. The null test matters because records without a
// peer exist (SendTo allows for them), and a null peer would match the first of those.
int Network::FindConnection(const tkx::NetPeer* peer) const
{
    if (!peer)
        return -1;
    for (size_t i = 0; i < m_connections.size(); ++i)
        if (m_connections[i].peer == peer)
            return static_cast<int>(i);
    return -1;
}

// Reads the address of connection 0, which on a client is the server. With no connections left the
// name is empty, so ask before Stop.
CStr Network::ServerName() const
{
    CStr name;
    if (!m_connections.empty())
        m_connections[0].address.GetHostName(name);
    return name;
}

// Ends the game from this side: the message, the stop, then the event for the application. Unlike
// OnDisconnect, it posts the event whether or not the game had finished.
void Network::EndGame(const CStr& message)
{
    NetReportInfo(message);
    Stop();
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_NETWORK_GAME_ENDED);
}

// Returns false for an index outside the list, a payload that could not be made or a send that
// failed.
bool Network::SendTo(int connection, std::span<const uint8_t> packet)
{
    if (connection < 0 || connection >= static_cast<int>(m_connections.size()))
        return false;
    NetConnectionInfo& record = m_connections[connection];
    // A participant without a peer has nobody to send to. That counts as success, so callers need
    // not treat it apart, and the packet is neither logged nor counted.
    if (!record.peer)
        return true;
    // Logged and counted before the send, so a packet whose send fails appears in both as well.
    m_log.Write(connection, record.state, packet, true);
    m_statistics.Count(packet, true);
    // Cuts bytes beyond the kind's size, and never reads past the end of the span when that size
    // is larger.
    const size_t size = std::min(tkx::GetPacketSize(packet), packet.size());
    tkx::NetPayload* payload = tkx::NetPayload::Create(packet.data(), static_cast<uint32_t>(size), tkx::NET_PAYLOAD_RELIABLE);
    if (!payload)
        return false;
    payload->AddRef();
    const bool sent = record.peer->Send(0, payload);
    if (sent)
        payload->AddRef();
    payload->Release();
    return sent;
}

// Starts at 1 because record 0 is the server's own. Passing 0 as the exception therefore leaves
// out no client. Results of single sends are ignored, so one failure does not keep the packet from
// the others.
void Network::BroadcastToClients(std::span<const uint8_t> packet, int exceptConnection)
{
    for (int i = 1; i < static_cast<int>(m_connections.size()); ++i)
        if (i != exceptConnection && IsClientPlaying(i))
            SendTo(i, packet);
}

// False for an index out of range and for a client still joining, so game traffic starts only once
// its state is NS_SRV_PLAYING.
bool Network::IsClientPlaying(int connection) const
{
    return connection >= 0 && connection < static_cast<int>(m_connections.size()) &&
           m_connections[connection].state == NS_SRV_PLAYING;
}

// Each cell starts as OnUnknownPacket, so a command that arrives in a state not registered for it
// does nothing. The fill comes first, since it would wipe handlers set earlier.
void Network::InitPacketHandlers()
{
    std::fill(std::begin(m_packetHandlers), std::end(m_packetHandlers), &Network::OnUnknownPacket);
    if (m_networkMode == SERVER_GAME) {
        SetPacketHandler(NS_SRV_HELLO_SENT, tkx::CMD_CLT_HELLO, &Network::OnClientHello);
        SetPacketHandler(NS_SRV_TIME_SYNC, tkx::CMD_TIME_SYNC, &Network::OnServerTimeSync);
        SetPacketHandler(NS_SRV_REQUESTING_PASSWORD, tkx::CMD_CLT_PASSWORD, &Network::OnClientPassword);
        SetPacketHandler(NS_SRV_INITIALIZING, tkx::CMD_CLT_JOIN, &Network::OnClientJoin);
        SetPacketHandler(NS_SRV_PLAYING, tkx::CMD_CLT_PLAY, &Network::OnClientPlay);
        SetPacketHandler(NS_SRV_PLAYING, tkx::CMD_CLT_UPDATE_VEHICLE, &Network::OnClientVehicleUpdate);
        SetPacketHandler(NS_SRV_PLAYING, tkx::CMD_CLT_UPDATE_VEHICLE_DELTA, &Network::OnClientVehicleDelta);
        SetPacketHandler(NS_SRV_PLAYING, tkx::CMD_CLT_INPUT, &Network::OnClientInput);
        SetPacketHandler(NS_SRV_PLAYING, tkx::CMD_CLT_CHANGE_VEHICLE_SKIN, &Network::OnClientVehicleSkin);
        SetPacketHandler(NS_SRV_PLAYING, tkx::CMD_CLT_UPDATE_WEAPON, &Network::OnClientUpdateWeapon);
        SetPacketHandler(NS_SRV_PLAYING, tkx::CMD_CLT_CREATE_SHELL, &Network::OnClientCreateShell);
    } else {
        SetPacketHandler(NS_CLT_CONNECTED, tkx::CMD_SRV_HELLO, &Network::OnServerHello);
        SetPacketHandler(NS_CLT_CONNECTED, tkx::CMD_SRV_FINISH_GAME, &Network::OnFinishGameWhileJoining);
        SetPacketHandler(NS_CLT_GOT_HELLO, tkx::CMD_TIME_SYNC, &Network::OnClientTimeSync);
        SetPacketHandler(NS_CLT_GOT_HELLO, tkx::CMD_SRV_GIVE_PASSWORD, &Network::OnPasswordRequest);
        SetPacketHandler(NS_CLT_GOT_HELLO, tkx::CMD_SRV_INIT_GAME, &Network::OnInitGame);
        SetPacketHandler(NS_CLT_GOT_HELLO, tkx::CMD_SRV_FINISH_GAME, &Network::OnFinishGameWhileJoining);
        // The game's start is accepted both here and in NS_CLT_GOT_HELLO, as a server may ask for
        // a password or go straight to the start.
        SetPacketHandler(NS_CLT_SENT_PASSWORD, tkx::CMD_SRV_INIT_GAME, &Network::OnInitGame);
        SetPacketHandler(NS_CLT_SENT_PASSWORD, tkx::CMD_WRONG_PASSWORD, &Network::OnWrongPassword);
        SetPacketHandler(NS_CLT_SENT_PASSWORD, tkx::CMD_SRV_FINISH_GAME, &Network::OnFinishGameWhileJoining);
        SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_PLAY, &Network::OnServerPlay);
        SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_FINISH_GAME, &Network::OnFinishGame);
        SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_CREATE_OBJECT, &Network::OnServerCreateObject);
        SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_CREATE_EFFECT, &Network::OnServerCreateEffect);
        SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_DELETE_OBJECT, &Network::OnServerDeleteObject);
        SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_CHANGE_VEHICLE_SKIN, &Network::OnServerVehicleSkin);
        SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_INIT_VEHICLE, &Network::OnServerInitVehicle);
        SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_UPDATE_VEHICLE, &Network::OnServerVehicleUpdate);
        SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_UPDATE_VEHICLE_DELTA, &Network::OnServerVehicleDelta);
        SetPacketHandler(NS_CLT_PLAYING, tkx::CMD_SRV_UPDATE_WEAPON, &Network::OnServerUpdateWeapon);
    }
    SetTeamPacketHandlers();
    SetNotificationPacketHandlers();
}

// Registers one handler. A state or command out of range or a null handler is ignored without a
// message, so a missing registration shows up only as packets that have no effect.
void Network::SetPacketHandler(int state, int command, PacketHandler handler)
{
    if (state < 0 || state >= NS_COUNT || command < 0 || command >= tkx::CMD_COUNT || !handler)
        return;
    // The table is flat, one row of CMD_COUNT cells per state: if CMD_COUNT were 40, state 3 with
    // command 5 would be cell 125. GetPacketHandler must use the same formula.
    PacketHandler& cell = m_packetHandlers[state * tkx::CMD_COUNT + command];
    const CStr text = CStr("_CmnOnUnknownPacket == m_packetHandlers[ ") + GetConnectionStateName(state) + " ][ " +
                      tkx::GetPacketCommandName(static_cast<uint8_t>(command)) + " ]";
    // A cell can be claimed once. A second registration fails the assertion and the first handler
    // stays.
    if (tkx::Assert(cell == &Network::OnUnknownPacket, text.c_str()))
        cell = handler;
}

// Values out of range give OnUnknownPacket rather than null, so OnReceive can call the result
// without a test.
Network::PacketHandler Network::GetPacketHandler(int state, int command) const
{
    if (state < 0 || state >= NS_COUNT || command < 0 || command >= tkx::CMD_COUNT)
        return &Network::OnUnknownPacket;
    return m_packetHandlers[state * tkx::CMD_COUNT + command];
}

// Does nothing on purpose; OnReceive has already logged and counted the packet and releases it
// afterwards.
void Network::OnUnknownPacket(Network&, std::span<const uint8_t>, int) {}

}  // namespace ai
