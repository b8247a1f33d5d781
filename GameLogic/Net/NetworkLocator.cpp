// The LAN locator's two sockets: the server's on port 23457 and one on any port. They are read
// in every update, also while no game runs, at most one datagram per socket and update, so that
// a flood of datagrams costs a bounded amount of work. A client broadcasts requests; a server
// answers every request that is not its own with a reply; every reply becomes an application
// event with its server's description.
#include "GameLogic/Net/Network.h"

#include "Engine/net/NetByteOrder.h"
#include "Engine/net/NetInitialize.h"
#include "Engine/net/NetSocket.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetLocatorRecords.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Net/ServerDescription.h"
#include "GameLogic/RealTime.h"

#include <memory>

namespace ai {

namespace {

// Finds servers on the local network with two datagram sockets, polled without waiting.
// CreateLocatorSockets opens what the current mode needs, SendLocatorRequest broadcasts, and
// PollLocatorSockets passes what arrives to HandleLocatorDatagrams, which either answers a request
// or posts a found server. The time stored with the last request lets a server tell its own
// broadcast from others.
constexpr size_t kLocatorBufferBytes = 624;

// The socket on the port (0: any), or null.
tkx::NetSocket* NewLocatorSocket(uint16_t port)
{
    const tkx::NetAddress address{tkx::kNetHostAny, port};
    // Port 0 passes no address at all, which leaves the choice of port to the system. The
    // reference added below is the one that ReleaseSocket gives back.
    tkx::NetSocket* socket = tkx::NetSocket::Create(tkx::NET_SOCKET_DATAGRAM, port ? &address : nullptr);
    if (socket)
        socket->AddRef();
    return socket;
}

void ReleaseSocket(tkx::NetSocket*& socket)
{
    if (socket)
        socket->Release();
    socket = nullptr;
}

bool SendDatagram(tkx::NetSocket* socket, const tkx::NetAddress& target, const tkx::NetPacketBytes& bytes)
{
    // The const_cast is needed because the same NetBuffer type also serves for receiving and so
    // holds a pointer to writable bytes.
    const tkx::NetBuffer buffer{static_cast<uint32_t>(bytes.size()), const_cast<uint8_t*>(bytes.data())};
    return socket->Send(&target, &buffer, 1) > 0;
}

}  // namespace

// The client socket is needed in every mode, the server socket only in SERVER_GAME.
bool Network::AreLocatorsOpen() const
{
    return (m_networkMode != SERVER_GAME || m_serverLocatorSocket) && m_clientLocatorSocket;
}

bool Network::CreateLocatorSockets(bool startNetwork)
{
    if (AreLocatorsOpen())
        return true;
    if (startNetwork)
        tkx::NetInitialize();
    // Only a missing socket is made. If one of the two fails, the other stays open and a later
    // call tries just the failed one again.
    if (m_networkMode == SERVER_GAME && !m_serverLocatorSocket) {
        m_serverLocatorSocket = NewLocatorSocket(kLocatorPort);
        if (!m_serverLocatorSocket)
            NetReportError("Failed to create server locator socket");
    }
    if (!m_clientLocatorSocket) {
        m_clientLocatorSocket = NewLocatorSocket(0);
        if (!m_clientLocatorSocket)
            NetReportError("Failed to create client locator socket");
    }
    return m_clientLocatorSocket && (m_networkMode != SERVER_GAME || m_serverLocatorSocket);
}

bool Network::SendLocatorRequest()
{
    if (!m_clientLocatorSocket)
        return false;
    tkx::NetLocatorRequest request;
    request.time = RealTime();
    // Stored before sending, so that a server that hears its own broadcast can recognise it by
    // this time.
    m_lastLocatorRequestTime = request.time;
    return SendDatagram(m_clientLocatorSocket, tkx::NetAddress{tkx::kNetHostBroadcast, kLocatorPort},
                        request.Write());
}

void Network::PollLocatorSockets()
{
    uint8_t buffer[kLocatorBufferBytes];
    for (tkx::NetSocket* socket : {m_clientLocatorSocket, m_serverLocatorSocket}) {
        uint32_t conditions = tkx::NET_SOCKET_WAIT_RECEIVE;
        // The zero timeout keeps the update from blocking. Wait rewrites conditions, so the
        // receive bit is tested again and the variable is set afresh for each socket.
        if (!socket || socket->Wait(conditions, 0) != 0 || !(conditions & tkx::NET_SOCKET_WAIT_RECEIVE))
            continue;
        tkx::NetAddress sender;
        const tkx::NetBuffer target{sizeof buffer, buffer};
        const int received = socket->Receive(&sender, &target, 1);
        if (received <= 0)
            continue;
        ++m_locatorDatagramsRead;
        HandleLocatorDatagrams(std::span<const uint8_t>(buffer, static_cast<size_t>(received)), sender);
    }
}

// Scans a datagram for records, of which it may hold several. Where no record can be read it moves
// on by one byte: a record that starts at offset 3 is found after three such steps. Fewer bytes
// than a request takes end the scan.
void Network::HandleLocatorDatagrams(std::span<const uint8_t> bytes, const tkx::NetAddress& sender)
{
    const platform::CodePageInfo codePage = tkx::NetCodePage();
    size_t at = 0;
    while (bytes.size() - at >= tkx::NetLocatorRequest::kSize) {
        const std::span<const uint8_t> rest = bytes.subspan(at);
        if (tkx::NetLoadLittle32(rest.data()) != tkx::kNetProtocolConstant) {
            ++at;
        } else if (const auto request = tkx::NetLocatorRequest::Read(rest)) {
            if (m_networkMode == SERVER_GAME && m_serverLocatorSocket && request->time != m_lastLocatorRequestTime)
                AnswerLocatorRequest(request->time, sender, codePage);
            // The request is stepped over even when it is not answered, as on a client.
            at += tkx::NetLocatorRequest::kSize;
        } else if (const auto reply = tkx::NetLocatorReply::Read(rest, codePage)) {
            if (tkx::APP0)
                tkx::APP0->PostObjectEvent(
                    AE_SERVER_FOUND,
                    std::make_shared<const ServerDescription>(MakeServerDescription(*reply, sender, RealTime())));
            at += tkx::NetLocatorReply::kSize;
        } else {
            ++at;
        }
    }
}

void Network::AnswerLocatorRequest(uint32_t requestTime, const tkx::NetAddress& sender,
                                   const platform::CodePageInfo& codePage)
{
    // An answer goes to a single host only, never to a broadcast or other group address.
    if (!sender.IsUnicast())
        return;
    tkx::NetLocatorReply reply;
    reply.time = requestTime;
    reply.gameDescription = m_gameDescription;
    reply.mapName = m_mapName;
    reply.vehiclePrototype = m_vehiclePrototype;
    reply.players = static_cast<uint8_t>(g_GameLogic ? g_GameLogic->GetPlayers().size() : 0);
    reply.maxPlayers = m_maxPlayers;
    reply.teamCount = m_teamCount;
    reply.gamePort = m_serverPort;
    // Goes to the address the request came from, which is how it reaches a client socket whose
    // port was not fixed.
    SendDatagram(m_serverLocatorSocket, sender, reply.Write(codePage));
}

// ReleaseSocket also clears the pointers, so a second call does nothing and CreateLocatorSockets
// can open the sockets again.
void Network::CloseLocatorSockets()
{
    ReleaseSocket(m_serverLocatorSocket);
    ReleaseSocket(m_clientLocatorSocket);
}

}  // namespace ai
