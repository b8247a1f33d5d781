// A UDP forwarder between clients and one server that loses, duplicates and reorders datagrams
// on purpose, for the network test bed. Each client address gets its own upstream socket, so
// the server sees one stable address per client. Both directions are spoiled independently with
// a seeded generator; reordering holds a datagram back for a random delay so that later ones
// overtake it. Sends only where it is told: the server's address and the clients that spoke.
#pragma once
#include "Engine/net/NetAddress.h"

#include <atomic>
#include <cstdint>
#include <random>
#include <vector>

namespace tkx {
class NetSocket;
}

namespace netbed {

struct ChaosDirection {
    double loss = 0;
    double duplicate = 0;
    double reorder = 0;
    uint32_t maxDelayMs = 40;
};

struct ChaosCounters {
    uint64_t received = 0;
    uint64_t forwarded = 0;
    uint64_t dropped = 0;
    uint64_t duplicated = 0;
    uint64_t delayed = 0;
};

// "loss=0.3,dup=0.1,reorder=0.2,delay=40" into a direction; false on an unknown key.
bool ParseChaos(const char* text, ChaosDirection& direction);

class ChaosProxy {
public:
    ChaosProxy(const tkx::NetAddress& server, const ChaosDirection& up, const ChaosDirection& down, uint32_t seed);
    ~ChaosProxy();
    ChaosProxy(const ChaosProxy&) = delete;
    ChaosProxy& operator=(const ChaosProxy&) = delete;

    // Binds the listening socket to the loopback port (0: the first free one from a base).
    bool Open(uint16_t port);
    uint16_t GetPort() const { return m_port; }
    // Forwards until the deadline (steady milliseconds) passes or Stop is called.
    void Run(uint64_t deadlineMs);
    void Stop() { m_stop = true; }

    const ChaosCounters& Up() const { return m_upCounters; }
    const ChaosCounters& Down() const { return m_downCounters; }

private:
    struct Client {
        tkx::NetAddress address;
        tkx::NetSocket* upstream;
    };
    struct Held {
        uint64_t due;
        tkx::NetSocket* via;
        tkx::NetAddress to;
        std::vector<uint8_t> bytes;
    };

    // Forwards what waits on the socket; false when nothing did.
    bool Pump(tkx::NetSocket& from, bool upward, const tkx::NetAddress* client);
    void Forward(const uint8_t* bytes, size_t length, bool upward, tkx::NetSocket& via, const tkx::NetAddress& to);
    void SendHeld();
    Client& ClientFor(const tkx::NetAddress& address);
    bool Chance(double probability);

    tkx::NetAddress m_server;
    ChaosDirection m_up;
    ChaosDirection m_down;
    std::mt19937 m_random;
    tkx::NetSocket* m_listen = nullptr;
    uint16_t m_port = 0;
    std::vector<Client> m_clients;
    std::vector<Held> m_held;
    ChaosCounters m_upCounters;
    ChaosCounters m_downCounters;
    std::atomic<bool> m_stop{false};
};

uint64_t SteadyMilliseconds();

}  // namespace netbed
