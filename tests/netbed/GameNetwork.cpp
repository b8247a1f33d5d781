// net_peer's game-network roles.
#include "GameNetwork.h"

#include "Core/Kernel.h"
#include "Core/Tokenizer.h"
#include "Core/console/IConsole.h"
#include "Core/console/IConsoleCommandHandler.h"
#include "Engine/EngineConsole.h"
#include "Engine/net/NetAddress.h"
#include "GameLogic/Net/NetConnectionStates.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Net/ServerDescription.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/SkinManager.h"
#include "support/ConsolePrints.h"
#include "support/EventRecordingApplication.h"
#include "support/PlainObj.h"
#include "support/ProfileGameLogic.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"
#include "ChaosProxy.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace netbed {

namespace {

constexpr const char* kMapName = "mp_arena";
constexpr auto kFrame = std::chrono::milliseconds(20);

class MapDouble final : public tkx::IConsoleCommandHandler {
public:
    void OnConsoleCommand(int, tkx::Tokenizer& arguments) override
    {
        std::printf("map %s: the double loads no level\n", arguments.GetToken(1));
    }
    bool OnConsoleVariable(tkx::CVar&, tkx::Tokenizer&) override { return false; }
};

class Registered {
public:
    Registered()
    {
        for (tkx::Class* cl : {ai::Network::StaticClass(), ai::SkinManager::StaticClass(),
                               ai::NetTeamManager::StaticClass(), ai::Player::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
    }
};

// The game side of one process, in a folder of its own that holds the level file.
class GameSide {
public:
    GameSide()
    {
        folder.Write(std::string("data/maps/") + kMapName + ".ssl", "");
        working.Register(std::string("data/maps/") + kMapName + ".ssl");
        tkx::EngineConsole()->RegisterCommand("map", 0, &mapCommand);
        ai::Player::RegisterProperties();
        const std::string prototypes =
            folder.Write("Players.xml", "<Prototypes><Item Class='Player' Name='player'/></Prototypes>");
        ai::GetPrototypeManager()->LoadFromFile(prototypes.c_str());
        ai::GetPrototypeManager()->Refresh(prototypes.c_str());
        auto* local = new test::PlainObj(nullptr);
        ai::theObjects->AddObject(local);
        game.logic->AddPlayer(local);
    }
    ai::Network& network() const { return *static_cast<ai::Network*>(game.logic->GetNetwork()); }

    // The console's lines since the last call.
    void PrintConsole()
    {
        const std::vector<std::string> lines = console.Lines();
        for (size_t i = printed; i < lines.size(); ++i)
            std::printf("%s\n", lines[i].c_str());
        printed = lines.size();
        std::fflush(stdout);
    }
    void PrintConnections() const
    {
        std::printf("connections:\n");
        const std::vector<ai::NetConnectionInfo>& connections = network().GetConnections();
        for (size_t i = 0; i < connections.size(); ++i) {
            CStr where("local or bot");
            if (connections[i].peer) {
                connections[i].address.GetHostIP(where);
                where += CStr(":") + CStr(unsigned(connections[i].address.port));
            }
            std::printf("  %zu %s %s\n", i, ai::GetConnectionStateName(connections[i].state), where.c_str());
        }
        std::fflush(stdout);
    }
    // Asks the LAN once a second until a server answers or the time is up; every server found is
    // printed, the first one's kept.
    bool FindServer(double deadlineSeconds, ai::ServerDescription& found)
    {
        if (!network().CreateLocatorSockets(true))
            return false;
        const auto end = start + std::chrono::duration<double>(deadlineSeconds);
        auto nextRequest = std::chrono::steady_clock::now();
        bool any = false;
        while (!any && std::chrono::steady_clock::now() < end) {
            if (std::chrono::steady_clock::now() >= nextRequest) {
                std::printf("locator: request %s\n", network().SendLocatorRequest() ? "sent" : "not sent");
                nextRequest += std::chrono::seconds(1);
            }
            network().Update(0.02f);
            app.objects.clear();
            app.TakeEvents();
            for (const auto& object : app.objects)
                if (const auto* server = dynamic_cast<const ai::ServerDescription*>(object.get())) {
                    CStr dotted;
                    server->address.GetHostIP(dotted);
                    std::printf("locator: %s %s:%u \"%s\" map %s vehicle %s players %u/%u teams %u ping %d\n",
                                server->hostText.c_str(), dotted.c_str(), unsigned(server->address.port),
                                server->description.c_str(), server->mapName.c_str(), server->vehicle.c_str(),
                                unsigned(server->players), unsigned(server->maxPlayers), unsigned(server->teamCount),
                                int(server->ping));
                    if (!any)
                        found = *server;
                    any = true;
                }
            std::fflush(stdout);
            std::this_thread::sleep_for(kFrame);
        }
        return any;
    }
    // Updates the network until the deadline or until the condition ends the game.
    void Run(double deadlineSeconds, bool endWithTheGame)
    {
        auto nextTable = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(deadlineSeconds)) {
            network().Update(0.02f);
            PrintConsole();
            if (endWithTheGame && network().GetNetworkMode() == ai::NO_NETWORK_GAME)
                return;
            if (std::chrono::steady_clock::now() >= nextTable) {
                PrintConnections();
                nextTable += std::chrono::seconds(1);
            }
            std::this_thread::sleep_for(kFrame);
        }
    }

    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    test::TempFolder folder;
    test::WorkingFolder working{folder.path()};
    test::EventRecordingApplication app;
    Registered classes;
    test::ProfileGameLogic game;
    test::ConsolePrints console;
    size_t printed = 0;
    MapDouble mapCommand;
};

}  // namespace

int RunGameServer(uint16_t port, const GameOptions& options)
{
    GameSide side;
    const bool started = side.network().StartServer("net_peer game", port, options.password.c_str(), kMapName,
                                                    "dustHauler", 1, 1, 8, options.bots, 0,
                                                    options.timeLimitMinutes);
    side.PrintConsole();
    if (side.network().GetNetworkMode() != ai::SERVER_GAME)
        return 1;
    side.Run(options.deadlineSeconds, false);
    side.network().Stop();
    side.PrintConsole();
    return started ? 0 : 3;
}

int RunGameClient(const std::string& address, const GameOptions& options)
{
    GameSide side;
    tkx::NetAddress server;
    CStr hostText;
    if (address.empty()) {
        ai::ServerDescription found;
        if (!side.FindServer(options.deadlineSeconds, found)) {
            std::printf("locator: no server found\n");
            return 1;
        }
        server = found.address;
        hostText = found.hostText;
    } else {
        const size_t colon = address.rfind(':');
        server.port = colon == std::string::npos ? 23456 : static_cast<uint16_t>(std::atoi(address.c_str() + colon + 1));
        hostText = address.substr(0, colon).c_str();
    }
    std::unique_ptr<ChaosProxy> proxy;
    std::thread proxyThread;
    if (!options.proxy.empty()) {
        ChaosDirection chaos;
        if (!ParseChaos(options.proxy.c_str(), chaos) || (server.host == 0 && !server.SetHost(hostText.c_str())))
            return 2;
        proxy = std::make_unique<ChaosProxy>(server, chaos, chaos, options.seed);
        if (!proxy->Open(0))
            return 2;
        server.SetHost("127.0.0.1");
        server.port = proxy->GetPort();
        hostText = "127.0.0.1";
        proxyThread = std::thread([&proxy, &options] {
            proxy->Run(SteadyMilliseconds() + static_cast<uint64_t>(options.deadlineSeconds * 1000) + 5000);
        });
    }
    const bool connected = side.network().ConnectToServer(server, hostText, options.password.c_str());
    side.PrintConsole();
    if (connected)
        side.Run(options.deadlineSeconds, true);
    if (side.network().GetNetworkMode() != ai::NO_NETWORK_GAME)
        side.network().Stop();
    side.PrintConsole();
    if (proxy) {
        proxy->Stop();
        proxyThread.join();
        std::printf("proxy: up received %llu dropped %llu, down received %llu dropped %llu\n",
                    static_cast<unsigned long long>(proxy->Up().received),
                    static_cast<unsigned long long>(proxy->Up().dropped),
                    static_cast<unsigned long long>(proxy->Down().received),
                    static_cast<unsigned long long>(proxy->Down().dropped));
    }
    return connected ? 0 : 1;
}

}  // namespace netbed
