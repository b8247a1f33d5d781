#include "support/HostilePeer.h"

#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "Engine/net/NetSocket.h"
#include "support/NetDatagram.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/udp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace test {

namespace {

using nettest::Datagram;

constexpr int kFloodPorts = 200;
constexpr uint32_t kPerDatagram = tkx::kNetMaxMessagesPerDatagram;
constexpr uint32_t kDescendingCount = 65000;
constexpr uint32_t kHeldPerChannel = 16384;
constexpr uint8_t kFirstHeldChannel = 4;
constexpr uint8_t kHollowChannel = 16;
constexpr uint32_t kHollowTotal = 256 * 1024;

uint64_t Now()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

sockaddr_in ToSockaddr(const tkx::NetAddress& address)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = address.host;
    result.sin_port = htons(address.port);
    return result;
}

// A UDP socket on an ephemeral port of the host, or -1.
int BoundSocket(uint32_t host)
{
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    tkx::NetAddress local;
    local.host = host;
    const sockaddr_in address = ToSockaddr(local);
    if (handle >= 0 && bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(handle);
        return -1;
    }
    return handle;
}

std::vector<uint8_t> Request(uint64_t round, int index)
{
    const uint8_t session[2] = {static_cast<uint8_t>(round), static_cast<uint8_t>(index)};
    return Datagram(tkx::kNetPeerIdNone, 0, session).Add(nettest::ConnectRequest(2)).Bytes();
}

}  // namespace

HostilePeer::HostilePeer(const tkx::NetAddress& server, const char* localHost) : m_server(server), m_localHost(localHost)
{
}

HostilePeer::~HostilePeer()
{
    if (m_host)
        m_host->Release();
    for (const int handle : m_floodSockets)
        close(handle);
    if (m_rawSocket >= 0)
        close(m_rawSocket);
}

bool HostilePeer::Open()
{
    tkx::NetAddress local;
    if (!local.SetHost(m_localHost.c_str()))
        return false;
    const uint16_t base = static_cast<uint16_t>(30000 + (getpid() * 13) % 20000);
    for (int i = 0; i < 400 && !m_host; ++i) {
        local.port = static_cast<uint16_t>(base + i * 11);
        m_host = tkx::NetHost::Create(&local, 1, 0, 0);
    }
    if (!m_host)
        return false;
    m_host->AddRef();
    // The handshake's answer may come Huffman-coded, as to any client.
    m_host->SetHuffmanTables(tkx::kNetServerToClientCounts, tkx::kNetClientToServerCounts);
    for (int i = 0; i < kFloodPorts; ++i) {
        const int handle = BoundSocket(local.host);
        if (handle < 0)
            return false;
        m_floodSockets.push_back(handle);
    }
    // Raw sockets need the privilege; without it the spoofed request is left out.
    m_rawSocket = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_RAW);
    m_peer = m_host->Connect(m_server, kChannels);
    return m_peer != nullptr;
}

bool HostilePeer::ServiceHandshake()
{
    tkx::NetEventList events;
    m_host->Service(events, 1);
    for (tkx::NetEvent& event : events) {
        if (event.payload)
            event.payload->Release();
    }
    if (m_peer->state != tkx::NET_PEER_CONNECTED)
        return false;
    // The acknowledgement that connects the server's side goes out now: the host is not
    // serviced again.
    m_host->Flush();
    return true;
}

void HostilePeer::Run(uint64_t deadlineMilliseconds, uint32_t datagramsPerSecond)
{
    m_start = Now();
    m_rate = datagramsPerSecond;
    m_deadline = deadlineMilliseconds;
    while (Paced()) {
        SpoofRequest();
        FloodRequests();
        DescendingMessages();
        HeldMessages();
        HollowRuns();
        ++m_round;
        ++m_counters.rounds;
    }
    // Gone at once, so that the server reports its disconnect now and not at its time-out.
    m_peer->DisconnectNow(kDisconnectData);
}

// Waits while the datagrams sent run ahead of the rate; false once the run is over.
bool HostilePeer::Paced()
{
    for (;;) {
        const uint64_t now = Now();
        if (m_stop || now >= m_deadline)
            return false;
        if (m_counters.datagrams * 1000 <= (now - m_start) * m_rate)
            return true;
        DrainReplies();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void HostilePeer::SendFrom(int handle, const std::vector<uint8_t>& bytes)
{
    if (!Paced())
        return;
    const sockaddr_in to = ToSockaddr(m_server);
    sendto(handle, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ++m_counters.datagrams;
}

void HostilePeer::DrainReplies()
{
    uint8_t buffer[4096];
    while (recv(m_host->GetSocket()->GetHandle(), buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
    for (const int handle : m_floodSockets) {
        while (recv(handle, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
        }
    }
}

void HostilePeer::SpoofRequest()
{
    if (m_rawSocket < 0 || !Paced())
        return;
    // An IPv4 header and a UDP header from 127.0.0.1 port 0, then the 46-byte request. The
    // system fills in the IP checksum and length; a UDP checksum of 0 means none.
    const std::vector<uint8_t> request = Request(m_round, kFloodPorts);
    std::vector<uint8_t> packet(sizeof(iphdr) + sizeof(udphdr) + request.size());
    iphdr ip{};
    ip.version = 4;
    ip.ihl = 5;
    ip.ttl = 64;
    ip.protocol = IPPROTO_UDP;
    ip.tot_len = htons(static_cast<uint16_t>(packet.size()));
    ip.saddr = htonl(INADDR_LOOPBACK);
    ip.daddr = m_server.host;
    udphdr udp{};
    udp.source = 0;
    udp.dest = htons(m_server.port);
    udp.len = htons(static_cast<uint16_t>(sizeof(udphdr) + request.size()));
    std::memcpy(packet.data(), &ip, sizeof ip);
    std::memcpy(packet.data() + sizeof ip, &udp, sizeof udp);
    std::memcpy(packet.data() + sizeof ip + sizeof udp, request.data(), request.size());
    const sockaddr_in to = ToSockaddr(m_server);
    if (sendto(m_rawSocket, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) > 0) {
        ++m_counters.spoofed;
        ++m_counters.datagrams;
    }
}

void HostilePeer::FloodRequests()
{
    for (int i = 0; i < kFloodPorts; ++i) {
        SendFrom(m_floodSockets[static_cast<size_t>(i)], Request(m_round, i));
        ++m_counters.requests;
    }
}

void HostilePeer::SendReliableBatch(uint8_t channel, const std::vector<uint32_t>& numbers)
{
    Datagram datagram(m_peer->outgoingPeerId, 0, m_peer->session);
    for (const uint32_t number : numbers)
        datagram.Add(nettest::Reliable(channel, number), "1");
    SendFrom(m_host->GetSocket()->GetHandle(), datagram.Bytes());
}

void HostilePeer::DescendingMessages()
{
    const uint32_t top = static_cast<uint32_t>(m_round) + kDescendingCount;
    std::vector<uint32_t> numbers;
    for (uint32_t offset = 0; offset < kDescendingCount; offset += kPerDatagram) {
        for (uint8_t channel = 0; channel < kFirstHeldChannel; ++channel) {
            numbers.clear();
            for (uint32_t i = offset; i < offset + kPerDatagram && i < kDescendingCount; ++i)
                numbers.push_back(top - i);
            SendReliableBatch(channel, numbers);
        }
    }
}

void HostilePeer::HeldMessages()
{
    // Number 1 of these channels never comes; each round fills another quarter of the window.
    const uint32_t first = 2 + static_cast<uint32_t>(m_round % 4) * kHeldPerChannel;
    std::vector<uint32_t> numbers;
    for (uint8_t channel = kFirstHeldChannel; channel < kHollowChannel; ++channel) {
        for (uint32_t offset = 0; offset < kHeldPerChannel; offset += kPerDatagram) {
            numbers.clear();
            for (uint32_t i = 0; i < kPerDatagram; ++i)
                numbers.push_back(first + offset + i);
            SendReliableBatch(channel, numbers);
        }
    }
}

void HostilePeer::HollowRuns()
{
    // The first run of each round is next in line on its channel.
    Datagram datagram(m_peer->outgoingPeerId, 0, m_peer->session);
    for (uint32_t i = 0; i < kPerDatagram; ++i) {
        const uint32_t start = static_cast<uint32_t>(m_round) * kPerDatagram + 1 + i;
        datagram.Add(nettest::Fragment(kHollowChannel, 1, 0, kHollowTotal, 0, start), "x");
    }
    SendFrom(m_host->GetSocket()->GetHandle(), datagram.Bytes());
}

}  // namespace test
