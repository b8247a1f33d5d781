// A connection to a server of the reliable layer that a remote of any kind holds: made by a
// host of the layer of its own (bound to the loopback address it is given, on a port of its
// own), after which the remote may go on as a client, or send datagrams of its own making with
// the connection's values on the host's socket and read what the server sends without the host
// (nothing then gets acknowledged). For the test bed's hostile peer and attacks.
#pragma once
#include "Engine/net/NetAddress.h"
#include "Engine/net/NetEvent.h"
#include "support/NetDatagram.h"

#include <cstdint>
#include <vector>

namespace tkx {
class NetHost;
class NetPeer;
}  // namespace tkx

namespace test {

class RemoteConnection {
public:
    // Datagrams the server sent, as read without the host.
    struct Received {
        tkx::NetDatagramHeader header;
        std::vector<uint8_t> bytes;
    };

    RemoteConnection(const tkx::NetAddress& server, const char* localHost);
    ~RemoteConnection();
    RemoteConnection(const RemoteConnection&) = delete;
    RemoteConnection& operator=(const RemoteConnection&) = delete;

    // Makes the host and queues the connection request; false when the host cannot be made.
    bool Open(uint32_t channels);
    // One step of the handshake; true once the server accepted the connection (its
    // acknowledgement has gone out).
    bool ServiceHandshake();
    // Open and ServiceHandshake until connected or the deadline (steady milliseconds) passes.
    bool Connect(uint32_t channels, uint64_t deadlineMilliseconds);
    // Services the host as a client does; the events' payloads are the caller's to release.
    void Service(tkx::NetEventList& events, uint32_t timeoutMilliseconds);

    // A datagram of the connection, with the sent time.
    nettest::Datagram NewDatagram(uint32_t sentTime = 0) const;
    void Send(const std::vector<uint8_t>& bytes) const;
    // Reads everything waiting without the host; returns how many datagrams came.
    int Drain(std::vector<Received>* kept = nullptr);
    // The sent time of the newest datagram the server sent (read by Drain or the handshake).
    uint32_t GetServerTime() const { return m_serverTime; }

    tkx::NetPeer& GetPeer() const { return *m_peer; }
    tkx::NetHost& GetHost() const { return *m_host; }
    int GetHandle() const;
    const tkx::NetAddress& GetLocal() const { return m_local; }
    const tkx::NetAddress& GetServer() const { return m_server; }

private:
    tkx::NetAddress m_server;
    tkx::NetAddress m_local;
    tkx::NetHost* m_host = nullptr;
    tkx::NetPeer* m_peer = nullptr;
    uint32_t m_serverTime = 0;
};

}  // namespace test
