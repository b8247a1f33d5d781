// The LAN locator's two sockets: the server's on port 23457 and one on any port. They are read
// in every update, also while no game runs; at most one datagram per socket and update, so
// that none piles up. The locator's requests and replies are not answered here.
#include "GameLogic/Net/Network.h"

#include "Engine/net/NetInitialize.h"
#include "Engine/net/NetSocket.h"
#include "GameLogic/Net/NetReport.h"

namespace ai {

namespace {

constexpr size_t kLocatorBufferBytes = 624;

// The socket on the port (0: any), or null.
tkx::NetSocket* NewLocatorSocket(uint16_t port)
{
    const tkx::NetAddress address{tkx::kNetHostAny, port};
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

}  // namespace

bool Network::CreateLocatorSockets(bool startNetwork)
{
    if ((m_networkMode != SERVER_GAME || m_serverLocatorSocket) && m_clientLocatorSocket)
        return true;
    if (startNetwork)
        tkx::NetInitialize();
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

void Network::PollLocatorSockets()
{
    uint8_t buffer[kLocatorBufferBytes];
    for (tkx::NetSocket* socket : {m_clientLocatorSocket, m_serverLocatorSocket}) {
        uint32_t conditions = tkx::NET_SOCKET_WAIT_RECEIVE;
        if (!socket || socket->Wait(conditions, 0) != 0 || !(conditions & tkx::NET_SOCKET_WAIT_RECEIVE))
            continue;
        tkx::NetAddress sender;
        const tkx::NetBuffer target{sizeof buffer, buffer};
        if (socket->Receive(&sender, &target, 1) > 0)
            ++m_locatorDatagramsRead;
    }
}

void Network::CloseLocatorSockets()
{
    ReleaseSocket(m_serverLocatorSocket);
    ReleaseSocket(m_clientLocatorSocket);
}

}  // namespace ai
