#include "support/HostilePeer.h"

#include "Engine/net/NetPeer.h"
#include "support/NetDatagram.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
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

HostilePeer::HostilePeer(const tkx::NetAddress& server, const char* localHost)
    : m_server(server), m_connection(server, localHost)
{
}

HostilePeer::~HostilePeer()
{
    for (const int handle : m_floodSockets)
        close(handle);
}

bool HostilePeer::Open()
{
    if (!m_connection.Open(kChannels))
        return false;
    for (int i = 0; i < kFloodPorts; ++i) {
        const int handle = BoundSocket(m_connection.GetLocal().host);
        if (handle < 0)
            return false;
        m_floodSockets.push_back(handle);
    }
    // Raw sockets need the privilege; without it the spoofed request is left out.
    m_forged.Open();
    return true;
}

bool HostilePeer::ServiceHandshake()
{
    return m_connection.ServiceHandshake();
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
    m_connection.GetPeer().DisconnectNow(kDisconnectData);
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
    m_connection.Drain();
    uint8_t buffer[4096];
    for (const int handle : m_floodSockets) {
        while (recv(handle, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
        }
    }
}

void HostilePeer::SpoofRequest()
{
    if (!m_forged.IsOpen() || !Paced())
        return;
    tkx::NetAddress from;
    from.SetHost("127.0.0.1");
    if (m_forged.Send(from, m_server, Request(m_round, kFloodPorts))) {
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
    Datagram datagram = m_connection.NewDatagram();
    for (const uint32_t number : numbers)
        datagram.Add(nettest::Reliable(channel, number), "1");
    SendFrom(m_connection.GetHandle(), datagram.Bytes());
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
    Datagram datagram = m_connection.NewDatagram();
    for (uint32_t i = 0; i < kPerDatagram; ++i) {
        const uint32_t start = static_cast<uint32_t>(m_round) * kPerDatagram + 1 + i;
        datagram.Add(nettest::Fragment(kHollowChannel, 1, 0, kHollowTotal, 0, start), "x");
    }
    SendFrom(m_connection.GetHandle(), datagram.Bytes());
}

}  // namespace test
