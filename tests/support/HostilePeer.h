// A remote that attacks a server of the reliable layer the way a hostile script on its network
// would, for the test bed's soak and the loopback benchmark. It connects like a client (through
// a host of its own, bound to the loopback address it is given, so that its per-address limits
// are its own), then sends crafted datagrams from that connection and from sockets beside it,
// round after round, paced to a rate:
//   - a connection request spoofed from port 0 of 127.0.0.1 (only where raw sockets are allowed);
//   - connection requests from 200 ports of its address;
//   - 65,000 one-byte reliable messages on each of channels 0-3, in descending order;
//   - one-byte reliable messages on channels 4-15 behind a gap that never closes;
//   - fragment runs on channel 16 that announce 256 KiB and carry one byte.
// When its run ends it disconnects at once. Everything goes to the server's address only
// (loopback in the test bed).
#pragma once
#include "Engine/net/NetAddress.h"
#include "support/ForgedUdp.h"
#include "support/RemoteConnection.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace test {

struct HostileCounters {
    uint64_t rounds = 0;
    uint64_t datagrams = 0;
    uint64_t spoofed = 0;   // 0 where raw sockets are not allowed
    uint64_t requests = 0;  // of the request flood
};

class HostilePeer {
public:
    static constexpr uint32_t kChannels = 17;
    // The data of the disconnect it sends when its run ends.
    static constexpr uint32_t kDisconnectData = 0xBAD;

    HostilePeer(const tkx::NetAddress& server, const char* localHost);
    ~HostilePeer();
    HostilePeer(const HostilePeer&) = delete;
    HostilePeer& operator=(const HostilePeer&) = delete;

    // Makes the sockets and queues the connection request; false when they cannot be made.
    bool Open();
    // One step of the handshake; true once the server accepted the connection.
    bool ServiceHandshake();
    // Sends round after round at the rate (datagrams per second) until the deadline (steady
    // milliseconds) passes or Stop is called.
    void Run(uint64_t deadlineMilliseconds, uint32_t datagramsPerSecond);
    void Stop() { m_stop = true; }
    const HostileCounters& GetCounters() const { return m_counters; }

private:
    void SpoofRequest();
    void FloodRequests();
    void DescendingMessages();
    void HeldMessages();
    void HollowRuns();
    // Sends a datagram of one-byte reliable messages on the connection.
    void SendReliableBatch(uint8_t channel, const std::vector<uint32_t>& numbers);
    void SendFrom(int handle, const std::vector<uint8_t>& bytes);
    void DrainReplies();
    bool Paced();

    tkx::NetAddress m_server;
    RemoteConnection m_connection;
    std::vector<int> m_floodSockets;
    ForgedUdp m_forged;
    uint64_t m_round = 0;
    uint64_t m_start = 0;
    uint32_t m_rate = 0;
    uint64_t m_deadline = 0;
    HostileCounters m_counters;
    std::atomic<bool> m_stop{false};
};

}  // namespace test
