/*
 * Plays the other side of a network game against the game's own network object. ReadSession cuts
 * the input into a connection state and packets, and RemoteHost connects, sends and drops them,
 * keeping the current peer in step with the host's events. GameNetwork goes through the global
 * game logic, so StartGameRun has to come first.
 */
#include "FuzzNetwork.h"

#include "FuzzGame.h"

#include "Engine/net/NetAddress.h"
#include "Engine/net/NetEvent.h"
#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/Network.h"
#include "support/PrivateNetwork.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzz {

namespace {

// Bounds the work of one input; bytes after the 64th packet are ignored.
constexpr size_t kMostPackets = 64;

constexpr const char* kLocalPlayer = R"(<?xml version="1.0" encoding="windows-1251" standalone="yes" ?>
<DynamicScene LastId="0">
	<Object Prototype="player" Name="Player1">
		<Object Prototype="dustHauler" Pos="120 1 120" />
	</Object>
</DynamicScene>
)";

}  // namespace

void EnterPrivateNetworkOrExit()
{
    const std::string whyNot = test::EnterPrivateNetwork();
    if (whyNot.empty())
        return;
    std::fprintf(stderr, "skipped: %s; the network targets run only there\n", whyNot.c_str());
    // Exit code 0: a machine without such namespaces skips the target and does not fail it.
    std::exit(0);
}

ai::Network& GameNetwork()
{
    return *static_cast<ai::Network*>(ai::g_GameLogic->GetNetwork());
}

void LoadLocalPlayer()
{
    // Written on the first call only; later calls load the same file again.
    static const std::string scene =
        WriteGameFile(reinterpret_cast<const uint8_t*>(kLocalPlayer), std::strlen(kLocalPlayer), "LocalPlayer.xml");
    ai::gDynamicScene->LoadFromFile(CStr(scene.c_str()), ai::LoadFilter());
}

// The packets are views into data and are valid only as long as the input. stateCount must be
// above zero. An empty input gives state 0, not firstState.
HostileSession ReadSession(const uint8_t* data, size_t size, int firstState, int stateCount)
{
    HostileSession session;
    if (size == 0)
        return session;
    session.state = firstState + data[0] % stateCount;
    size_t at = 1;
    while (at + 2 <= size && session.packets.size() < kMostPackets) {
        // A length beyond the end is cut to what is left: in 05 03 00 AA BB the packet claims 3
        // bytes and gets 2. The loop's condition keeps the subtraction from wrapping.
        const size_t length = std::min<size_t>(data[at] | size_t(data[at + 1]) << 8, size - at - 2);
        session.packets.emplace_back(data + at + 2, length);
        at += 2 + length;
    }
    return session;
}

RemoteHost::RemoteHost(bool server)
{
    const tkx::NetAddress address{tkx::kNetHostAny, kGamePort};
    m_host = tkx::NetHost::Create(server ? &address : nullptr, 1, 0, 0);
    if (!m_host)
        std::abort();
    m_host->AddRef();
    // The tables swap with the side: the first argument is the direction this host receives, the
    // second the one it sends.
    if (server)
        m_host->SetHuffmanTables(tkx::kNetClientToServerCounts, tkx::kNetServerToClientCounts);
    else
        m_host->SetHuffmanTables(tkx::kNetServerToClientCounts, tkx::kNetClientToServerCounts);
}

RemoteHost::~RemoteHost()
{
    m_host->Release();
}

void RemoteHost::Connect()
{
    // The peer is set before the other side has answered, so for a client a non-null Peer() does
    // not yet mean a connection.
    m_peer = m_host->Connect(tkx::NetAddress{htonl(INADDR_LOOPBACK), kGamePort}, 2);
}

void RemoteHost::Service(int milliseconds)
{
    tkx::NetEventList events;
    if (m_host->Service(events, static_cast<uint32_t>(milliseconds)) <= 0)
        return;
    for (const tkx::NetEvent& event : events) {
        // A late disconnect of an earlier peer must not clear the present one, hence the
        // comparison.
        if (event.type == tkx::NET_EVENT_CONNECT)
            m_peer = event.peer;
        else if (event.type == tkx::NET_EVENT_DISCONNECT && event.peer == m_peer)
            m_peer = nullptr;
        else if (event.type == tkx::NET_EVENT_RECEIVE)
            event.payload->Release();
    }
}

// The condition is tested after each turn, never before the first; with a time of 0 nothing is
// pumped and the result is false.
bool RemoteHost::PumpUntil(const std::function<bool()>& done, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        GameNetwork().Update(0.01f);
        Service(2);
        if (done())
            return true;
    }
    return false;
}

void RemoteHost::Send(std::span<const uint8_t> packet)
{
    // Zero-length packets, which ReadSession can produce, end here unsent.
    if (!m_peer || packet.empty())
        return;
    tkx::NetPayload* payload =
        tkx::NetPayload::Create(packet.data(), static_cast<uint32_t>(packet.size()), tkx::NET_PAYLOAD_RELIABLE);
    // Holds the payload across the send; the Release at the end gives this reference back.
    payload->AddRef();
    if (m_peer->Send(0, payload))
        payload->AddRef();
    payload->Release();
}

void RemoteHost::Drop()
{
    if (m_peer)
        m_peer->DisconnectNow(0);
    // Cleared here without waiting for an event, so the next session's wait for a peer starts from
    // null.
    m_peer = nullptr;
}

}  // namespace fuzz
