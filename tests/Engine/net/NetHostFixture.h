// Shared pieces of the reliable layer's tests: a test clock for the net layer, hosts on
// loopback ports, a connected slot made by hand, and a reader of what a host sent to a socket
// the test owns. Crafted datagrams come from support/NetDatagram.h.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/net/NetAddress.h"
#include "Engine/net/NetByteOrder.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "Engine/net/NetSocket.h"
#include "Engine/net/NetTime.h"
#include "Engine/net/NetWireFormat.h"
#include "support/CVarOverride.h"
#include "support/NetDatagram.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace nettest {

inline uint32_t g_now = 0;
inline uint32_t ManualNetClock()
{
    return g_now;
}

inline tkx::NetAddress Loopback(uint16_t port, const char* host = "127.0.0.1")
{
    tkx::NetAddress address;
    address.SetHost(host);
    address.port = port;
    return address;
}

// A host bound to a free loopback port.
inline tkx::NetHost* BoundHost(int peers)
{
    const uint16_t base = static_cast<uint16_t>(20000 + (getpid() * 37) % 20000);
    for (int i = 0; i < 400; ++i) {
        const tkx::NetAddress address = Loopback(static_cast<uint16_t>(base + i * 7));
        if (tkx::NetHost* host = tkx::NetHost::Create(&address, peers, 0, 0))
            return host;
    }
    return nullptr;
}

// Puts a slot into the connected state towards the remote, as a finished handshake leaves it.
inline tkx::NetPeer& ConnectByHand(tkx::NetHost& host, int slot, const tkx::NetAddress& remote, uint32_t channels = 2)
{
    tkx::NetPeer& peer = *host.GetPeer(slot);
    peer.state = tkx::NET_PEER_CONNECTED;
    peer.address = remote;
    peer.session[0] = kSession[0];
    peer.session[1] = kSession[1];
    peer.incomingToken = peer.outgoingToken = kToken;
    peer.outgoingPeerId = 0;
    peer.SetupChannels(channels);
    return peer;
}

// What one received datagram held: its header and its messages' headers (uncompressed only).
struct SentDatagram {
    tkx::NetDatagramHeader header;
    std::vector<tkx::NetMessage> messages;
    size_t length = 0;
};

// Everything waiting on the socket.
inline std::vector<SentDatagram> Drain(tkx::NetSocket& socket)
{
    std::vector<SentDatagram> result;
    for (;;) {
        uint8_t buffer[4096];
        const tkx::NetBuffer piece{sizeof buffer, buffer};
        tkx::NetAddress from;
        const int got = socket.Receive(&from, &piece, 1);
        if (got <= 0)
            return result;
        SentDatagram datagram;
        datagram.length = static_cast<size_t>(got);
        tkx::NetReadDatagramHeader(buffer, datagram.length, datagram.header);
        struct Collect : tkx::INetMessageVisitor {
            bool OnMessage(const tkx::NetMessageHeader&, const uint8_t* message, size_t length) override
            {
                tkx::NetMessage read;
                if (tkx::NetReadMessage(message, length, read))
                    messages->push_back(read);
                return true;
            }
            std::vector<tkx::NetMessage>* messages;
        } collect;
        collect.messages = &datagram.messages;
        if (datagram.header.flags == 0)
            tkx::NetWalkMessages(buffer + tkx::kNetDatagramHeaderSize, datagram.length - tkx::kNetDatagramHeaderSize,
                                 datagram.header.messageCount, collect);
        result.push_back(datagram);
    }
}

inline std::string Text(const tkx::NetPayload* payload)
{
    return payload ? std::string(reinterpret_cast<const char*>(payload->GetData()), payload->GetLength()) : "<null>";
}

// Sends a payload the way the game does: one reference for the queued message.
inline bool SendBytes(tkx::NetPeer& peer, uint8_t channel, const std::string& bytes, uint32_t flags)
{
    tkx::NetPayload* payload = tkx::NetPayload::Create(bytes.data(), static_cast<uint32_t>(bytes.size()), flags);
    if (!peer.Send(channel, payload)) {
        payload->Release();
        return false;
    }
    payload->AddRef();
    return true;
}

inline void ReleasePayloads(tkx::NetEventList& events)
{
    for (tkx::NetEvent& event : events) {
        if (event.payload)
            event.payload->Release();
        event.payload = nullptr;
    }
}

// Runs every test on the test clock, starting at 1,000 ms, with compression off unless a test
// turns it on, and releases the hosts it made.
class NetLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tkx::NetTimeSetClock(ManualNetClock);
        g_now = 1000;
        tkx::NetTimeSet(1000);
    }
    void TearDown() override
    {
        for (tkx::NetHost* host : m_hosts)
            host->Release();
        tkx::NetTimeSetClock(nullptr);
    }
    tkx::NetHost* Keep(tkx::NetHost* host)
    {
        if (host) {
            host->AddRef();
            m_hosts.push_back(host);
        }
        return host;
    }
    tkx::NetHost* UnboundHost(int peers) { return Keep(tkx::NetHost::Create(nullptr, peers, 0, 0)); }
    tkx::NetHost* Bound(int peers) { return Keep(BoundHost(peers)); }

    test::CVarOverride m_compression{CVAR(net_lowLevelCompression), "false"};

private:
    std::vector<tkx::NetHost*> m_hosts;
};

}  // namespace nettest
