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
    // Updates the network until the deadline or until the condition ends the game.
    void Run(double deadlineSeconds, bool endWithTheGame)
    {
        const auto start = std::chrono::steady_clock::now();
        auto nextTable = start;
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

int RunGameServer(uint16_t port, double deadlineSeconds)
{
    GameSide side;
    const bool started = side.network().StartServer("net_peer game", port, "", kMapName, "dustHauler", 1, 1, 8, 0, 0, 0);
    side.PrintConsole();
    if (side.network().GetNetworkMode() != ai::SERVER_GAME)
        return 1;
    side.Run(deadlineSeconds, false);
    side.network().Stop();
    side.PrintConsole();
    return started ? 0 : 3;
}

int RunGameClient(const std::string& address, double deadlineSeconds)
{
    GameSide side;
    const size_t colon = address.rfind(':');
    tkx::NetAddress server;
    server.port = colon == std::string::npos ? 23456 : static_cast<uint16_t>(std::atoi(address.c_str() + colon + 1));
    const std::string host = address.substr(0, colon);
    const bool connected = side.network().ConnectToServer(server, host.c_str(), "");
    side.PrintConsole();
    if (!connected)
        return 1;
    side.Run(deadlineSeconds, true);
    if (side.network().GetNetworkMode() != ai::NO_NETWORK_GAME)
        side.network().Stop();
    side.PrintConsole();
    return 0;
}

}  // namespace netbed
