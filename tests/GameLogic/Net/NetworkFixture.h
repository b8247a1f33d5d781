// A game logic with the real network object, skin and team managers and profile manager, in a
// temporary working folder that holds the level "arena" (its ".ssl" file). "/map" is a console
// command that records the level it was given; the local player is a plain object. Tests that
// open sockets run their checks in a private network namespace (PrivateNetworkCheck.h), where the
// game port and the locator port are their own.
#pragma once
#include "Core/Kernel.h"
#include "Core/console/IConsole.h"
#include "Core/Tokenizer.h"
#include "Core/console/IConsoleCommandHandler.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/EngineConsole.h"
#include "Engine/net/NetAddress.h"
#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/SkinManager.h"
#include "support/AssertRecorder.h"
#include "support/ConsolePrints.h"
#include "support/CVarOverride.h"
#include "support/EventRecordingApplication.h"
#include "support/PlainObj.h"
#include "support/PrivateNetwork.h"
#include "support/PrivateNetworkCheck.h"
#include "support/ProfileGameLogic.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/WorkingFolder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace networktest {

inline std::vector<std::string>& LoadedMaps()
{
    static std::vector<std::string> maps;
    return maps;
}

// "/map NAME" of the game application, recorded.
class MapCommand final : public tkx::IConsoleCommandHandler {
public:
    void OnConsoleCommand(int, tkx::Tokenizer& arguments) override { LoadedMaps().push_back(arguments.GetToken(1)); }
    bool OnConsoleVariable(tkx::CVar&, tkx::Tokenizer&) override { return false; }
};

inline void RegisterMapCommand()
{
    static MapCommand command;
    static bool registered = false;
    if (!registered)
        tkx::EngineConsole()->RegisterCommand("map", 0, &command);
    registered = true;
}

// The kernel classes a test registers, for its lifetime.
class ScopedClasses {
public:
    explicit ScopedClasses(std::initializer_list<tkx::Class*> classes)
    {
        for (tkx::Class* cl : classes)
            if (!tkx::g_Kernel->FindClass(cl->m_name)) {
                tkx::g_Kernel->RegisterClass(cl);
                m_registered.push_back(cl);
            }
    }
    ~ScopedClasses()
    {
        for (tkx::Class* cl : m_registered)
            tkx::g_Kernel->UnregisterClass(cl);
    }

private:
    std::vector<tkx::Class*> m_registered;
};

constexpr uint16_t kGamePort = 23456;

inline uint32_t Loopback()
{
    return htonl(INADDR_LOOPBACK);
}

class NetworkGame : public ::testing::Test {
protected:
    NetworkGame()
    {
        testlog::Open();
        LoadedMaps().clear();
        RegisterMapCommand();
        folder.Write("data/maps/arena.ssl", "");
        working.Register("data/maps/arena.ssl");
        game.SelectNewProfile("host");
        auto* local = new test::PlainObj(nullptr);
        ai::theObjects->AddObject(local);
        game.logic->AddPlayer(local);
    }
    ~NetworkGame() override { asserts.texts(); }

    ai::Network& network() const { return *static_cast<ai::Network*>(game.logic->GetNetwork()); }
    ai::Obj& LocalPlayer() const { return *game.logic->GetPlayers()[0]; }

    // A death-match server on the game port; the manager prototypes are missing here.
    bool StartArena(uint8_t maxPlayers = 8, uint8_t bots = 0, uint8_t teams = 1, const char* password = "")
    {
        const bool started = network().StartServer("duel", kGamePort, password, "arena", "dustHauler", 1, teams,
                                                   maxPlayers, bots, 10, 5);
        Settle();
        return started;
    }
    // Forgets the assertion of the missing manager objects.
    void Settle() { asserts.texts(); }

    test::TempFolder folder;
    test::WorkingFolder working{folder.path()};
    test::EventRecordingApplication app;
    ScopedClasses classes{ai::Network::StaticClass(), ai::SkinManager::StaticClass(),
                          ai::NetTeamManager::StaticClass()};
    test::AssertRecorder asserts;
    test::ProfileGameLogic game;
};

// A server that makes a Player for each connection and a BotPlayer for each bot.
class NetworkDispatch : public NetworkGame {
protected:
    NetworkDispatch()
    {
        ai::Player::RegisterProperties();
        const std::string path = folder.Write(
            "Players.xml", "<Prototypes><Item Class='Player' Name='player' ModelFile='pilot' SkinNum='2' CfgNum='-1'/>"
                                   "<Item Class='BotPlayer' Name='botPlayer' ModelFile='pilot' SkinNum='2' CfgNum='-1'/></Prototypes>");
        ai::GetPrototypeManager()->LoadFromFile(path.c_str());
        ai::GetPrototypeManager()->Refresh(path.c_str());
    }
    ScopedClasses playerClass{ai::Player::StaticClass(), ai::BotPlayer::StaticClass()};
};

// A client host of the test's own that services itself and the network in turn.
class RemotePeer {
public:
    RemotePeer() : host(tkx::NetHost::Create(nullptr, 1, 0, 0))
    {
        host->AddRef();
        host->SetHuffmanTables(tkx::kNetServerToClientCounts, tkx::kNetClientToServerCounts);
    }
    ~RemotePeer() { host->Release(); }
    RemotePeer(const RemotePeer&) = delete;
    RemotePeer& operator=(const RemotePeer&) = delete;

    // Services both sides until the condition holds or the time is up; the remote's events are
    // kept (payloads copied and released).
    bool PumpUntil(ai::Network& network, const std::function<bool()>& done, int milliseconds = 3000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            network.Update(0.01f);
            Service();
            if (done())
                return true;
        }
        return false;
    }
    // One service of the remote's host, waiting at most 5 ms.
    void Service()
    {
        tkx::NetEventList events;
        if (host->Service(events, 5) > 0)
            for (const tkx::NetEvent& event : events) {
                if (event.type == tkx::NET_EVENT_CONNECT)
                    ++connects;
                if (event.type == tkx::NET_EVENT_DISCONNECT)
                    disconnects.push_back(event.data);
                if (event.type == tkx::NET_EVENT_RECEIVE) {
                    received.emplace_back(event.payload->GetData(),
                                          event.payload->GetData() + event.payload->GetLength());
                    event.payload->Release();
                }
            }
    }
    tkx::NetPeer* Connect(uint16_t port = kGamePort)
    {
        peer = host->Connect(tkx::NetAddress{Loopback(), port}, 2);
        return peer;
    }
    // Connects to the server, waits for its first packet (the hello) and makes the new connection
    // a playing one, as a handshake to its end would; false when no packet came.
    bool ConnectPlaying(ai::Network& network)
    {
        Connect();
        if (!PumpUntil(network, [&] { return !received.empty(); }))
            return false;
        network.GetConnections()[1].state = ai::NS_SRV_PLAYING;
        return true;
    }
    bool Send(const std::vector<uint8_t>& bytes)
    {
        tkx::NetPayload* payload =
            tkx::NetPayload::Create(bytes.data(), static_cast<uint32_t>(bytes.size()), tkx::NET_PAYLOAD_RELIABLE);
        payload->AddRef();
        const bool sent = peer->Send(0, payload);
        if (sent)
            payload->AddRef();
        payload->Release();
        return sent;
    }

    tkx::NetHost* host;
    tkx::NetPeer* peer = nullptr;
    int connects = 0;
    std::vector<uint32_t> disconnects;
    std::vector<std::vector<uint8_t>> received;
};

// Services the network and each remote in turn until the condition holds or the time is up.
inline bool PumpAllUntil(ai::Network& network, std::initializer_list<RemotePeer*> remotes,
                         const std::function<bool()>& done, int milliseconds = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        network.Update(0.01f);
        for (RemotePeer* remote : remotes)
            remote->Service();
        if (done())
            return true;
    }
    return false;
}

// A server host of the test's own on the game port, serviced by a thread of its own until
// the client connected.
class RemoteServer {
public:
    RemoteServer()
    {
        const tkx::NetAddress address{tkx::kNetHostAny, kGamePort};
        host = tkx::NetHost::Create(&address, 1, 0, 0);
        host->AddRef();
        host->SetHuffmanTables(tkx::kNetClientToServerCounts, tkx::kNetServerToClientCounts);
    }
    ~RemoteServer() { host->Release(); }
    // Connects the network to this server, with the password the user gave.
    bool Accept(ai::Network& network, const char* password = "")
    {
        std::atomic<bool> done{false};
        std::atomic<tkx::NetPeer*> connectedPeer{nullptr};
        std::thread service([&] {
            while (!done) {
                tkx::NetEventList events;
                if (host->Service(events, 10) > 0)
                    for (const tkx::NetEvent& event : events)
                        if (event.type == tkx::NET_EVENT_CONNECT)
                            connectedPeer = event.peer;
            }
        });
        const bool connected = network.ConnectToServer(tkx::NetAddress{Loopback(), kGamePort}, "127.0.0.1", password);
        // The client's acknowledgement goes out with its next service.
        for (int i = 0; i < 100 && connected && !connectedPeer; ++i) {
            network.Update(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        done = true;
        service.join();
        peer = connectedPeer;
        return connected && peer;
    }
    void Send(const std::vector<uint8_t>& bytes)
    {
        tkx::NetPayload* payload =
            tkx::NetPayload::Create(bytes.data(), static_cast<uint32_t>(bytes.size()), tkx::NET_PAYLOAD_RELIABLE);
        payload->AddRef();
        if (peer->Send(0, payload))
            payload->AddRef();
        payload->Release();
        host->Flush();
    }
    // Services the host for the time; what it receives is kept.
    void Service(int milliseconds)
    {
        tkx::NetEventList events;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end)
            if (host->Service(events, 5) > 0)
                for (const tkx::NetEvent& event : events)
                    if (event.type == tkx::NET_EVENT_RECEIVE) {
                        received.emplace_back(event.payload->GetData(),
                                              event.payload->GetData() + event.payload->GetLength());
                        event.payload->Release();
                    }
    }
    // Services the host and updates the network in turn until the condition holds or the time
    // is up.
    bool PumpUntil(ai::Network& network, const std::function<bool()>& done, int milliseconds = 3000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            network.Update(0.01f);
            Service(5);
            if (done())
                return true;
        }
        return false;
    }
    tkx::NetHost* host;
    tkx::NetPeer* peer = nullptr;
    std::vector<std::vector<uint8_t>> received;
};

}  // namespace networktest
