// What the network targets share: the process moved into a private network namespace before
// anything else runs (the game's ports and the LAN locator's are its own there), the game's
// network object over a host of the target's own on the private loopback, and the input read as
// the state the game's connection is put in and the packets the other side sends it.
#pragma once
#include "Engine/net/NetHost.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace ai {
class Network;
}

namespace fuzz {

constexpr uint16_t kGamePort = 23456;

// Moves the process into a private network namespace, or ends it with a line that says why not:
// the targets never open a socket on the host's network. Called from LLVMFuzzerInitialize,
// while the process has one thread.
void EnterPrivateNetworkOrExit();

// The game's network object.
ai::Network& GameNetwork();
// The local player in its hauler on the level, as a live world file loads them.
void LoadLocalPlayer();

// The first byte picks the state of the game's connection to the other side (among the states of
// its side); the rest is packets, each a little-endian 16-bit length and that many bytes.
struct HostileSession {
    int state = 0;
    std::vector<std::span<const uint8_t>> packets;
};
HostileSession ReadSession(const uint8_t* data, size_t size, int firstState, int stateCount);

// The other side's host on the private loopback; its events are released as they come.
class RemoteHost {
public:
    // A client host, or the server host on the game port.
    explicit RemoteHost(bool server);
    ~RemoteHost();
    RemoteHost(const RemoteHost&) = delete;
    RemoteHost& operator=(const RemoteHost&) = delete;

    tkx::NetHost& Host() { return *m_host; }
    // The peer of the last connection made or accepted; null once it went.
    tkx::NetPeer* Peer() const { return m_peer; }
    void Connect();
    // One service of the host, waiting at most the time.
    void Service(int milliseconds);
    // Services the host and updates the game's network in turn until the condition holds or
    // the time is up.
    bool PumpUntil(const std::function<bool()>& done, int milliseconds);
    void Send(std::span<const uint8_t> packet);
    // Ends the connection at once, without waiting for the other side.
    void Drop();

private:
    tkx::NetHost* m_host = nullptr;
    tkx::NetPeer* m_peer = nullptr;
};

}  // namespace fuzz
