/*
 * Opens a client connection through a host of its own, then lets the caller either keep servicing
 * that host or work on its socket directly. Open must succeed before any call that uses the host
 * or peer, since those pointers are not checked. Send and Drain bypass the host, so whatever Drain
 * reads never reaches the peer's state. The handshake and Drain both update the server time.
 */
#include "support/RemoteConnection.h"

#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "Engine/net/NetSocket.h"
#include "Engine/net/NetWireFormat.h"

#include <chrono>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

namespace {

uint64_t SteadyNow()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Clears each pointer after its release, so a second pass over the same list releases nothing
// twice.
void ReleasePayloads(tkx::NetEventList& events)
{
    for (tkx::NetEvent& event : events) {
        if (event.payload)
            event.payload->Release();
        event.payload = nullptr;
    }
}

}  // namespace

RemoteConnection::RemoteConnection(const tkx::NetAddress& server, const char* localHost) : m_server(server)
{
    m_local.SetHost(localHost);
}

RemoteConnection::~RemoteConnection()
{
    if (m_host)
        m_host->Release();
}

bool RemoteConnection::Open(uint32_t channels)
{
    // The process id spreads the starting ports of concurrent test programs: id 1000 gives 43000,
    // then 43011, 43022 and so on while creation fails. The highest possible port is 49999 + 399 *
    // 11 = 54388, which still fits 16 bits.
    const uint16_t base = static_cast<uint16_t>(30000 + (getpid() * 13) % 20000);
    for (int i = 0; i < 400 && !m_host; ++i) {
        m_local.port = static_cast<uint16_t>(base + i * 11);
        m_host = tkx::NetHost::Create(&m_local, 1, 0, 0);
    }
    if (!m_host)
        return false;
    // The destructor's Release pairs with this reference.
    m_host->AddRef();
    // The server's datagrams may come Huffman-coded, as to any client.
    m_host->SetHuffmanTables(tkx::kNetServerToClientCounts, tkx::kNetClientToServerCounts);
    m_peer = m_host->Connect(m_server, channels);
    return m_peer != nullptr;
}

bool RemoteConnection::ServiceHandshake()
{
    tkx::NetEventList events;
    m_host->Service(events, 1);
    ReleasePayloads(events);
    if (m_peer->state != tkx::NET_PEER_CONNECTED)
        return false;
    // The acknowledgement that connects the server's side goes out now: the host may not be
    // serviced again.
    m_host->Flush();
    m_serverTime = m_host->GetServiceTime();
    return true;
}

bool RemoteConnection::Connect(uint32_t channels, uint64_t deadlineMilliseconds)
{
    if (!Open(channels))
        return false;
    // The deadline is a point on the steady clock, not a duration; one already past returns false
    // without a handshake step.
    while (SteadyNow() < deadlineMilliseconds) {
        if (ServiceHandshake())
            return true;
    }
    return false;
}

void RemoteConnection::Service(tkx::NetEventList& events, uint32_t timeoutMilliseconds)
{
    m_host->Service(events, timeoutMilliseconds);
}

nettest::Datagram RemoteConnection::NewDatagram(uint32_t sentTime) const
{
    return nettest::Datagram::Of(*m_peer, sentTime);
}

void RemoteConnection::Send(const std::vector<uint8_t>& bytes) const
{
    const tkx::NetBuffer buffer{bytes.size(), const_cast<uint8_t*>(bytes.data())};
    m_host->GetSocket()->Send(&m_server, &buffer, 1);
}

int RemoteConnection::GetHandle() const
{
    return m_host->GetSocket()->GetHandle();
}

int RemoteConnection::Drain(std::vector<Received>* kept)
{
    int count = 0;
    uint8_t buffer[tkx::kNetMaxDatagramSize];
    for (;;) {
        // MSG_DONTWAIT makes recv return -1 on an empty queue instead of blocking, which ends the
        // loop.
        const ssize_t got = recv(GetHandle(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (got <= 0)
            return count;
        ++count;
        Received received;
        // A datagram with an unreadable header is counted, but neither kept nor used for the
        // server time.
        if (!tkx::NetReadDatagramHeader(buffer, static_cast<size_t>(got), received.header))
            continue;
        m_serverTime = received.header.sentTime;
        if (kept) {
            received.bytes.assign(buffer, buffer + got);
            kept->push_back(std::move(received));
        }
    }
}

}  // namespace test
