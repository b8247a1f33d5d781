// Two net_peer processes in game-network roles, a server and a client, on 127.0.0.1 inside a
// private loopback-only network namespace: passes when the server says it opened its port,
// the client that it connected and set up its session, both tables list the connection, the
// server synchronised the client's clock and the client loaded the server's level, the network
// dummy the server spawned once the client played reached the client with its model and place,
// and both end by themselves within their deadlines. Exit 77 (skipped) where no private
// namespace can be made.
//   net_game_pair NET_PEER WORK_DIR
#include "Scenario.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

using netbed::Contains;
using netbed::Has;
using netbed::Read;
using netbed::Spawn;
using netbed::Wait;

namespace {

constexpr const char* kPort = "23500";

}  // namespace

int main(int argc, char** argv)
{
    return netbed::RunScenario(argc, argv, {"server", "client"}, [](const netbed::ScenarioRun& run) -> std::string {
        const std::string& peer = run.peer;
        const std::string serverOut = run.Output("server");
        const std::string clientOut = run.Output("client");
        const pid_t server = Spawn(peer, {"--game-server", kPort, "--spawn-dummy", "1", "--deadline", "8"}, serverOut);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        const pid_t client = Spawn(peer, {"--game-client", std::string("127.0.0.1:") + kPort, "--deadline", "5"}, clientOut);
        const int clientExit = Wait(client, std::chrono::seconds(30));
        const int serverExit = Wait(server, std::chrono::seconds(30));
        const std::string served = Read(serverOut);
        const std::string joined = Read(clientOut);
        if (clientExit != 0 || serverExit != 0)
            return "exit codes 0, got client " + std::to_string(clientExit) + ", server " + std::to_string(serverExit);
        for (const std::string& line :
             {std::string("net: server opened at port ") + kPort, std::string("net: server is closing...")})
            if (!Has(served, line))
                return "the server's output has no line \"" + line + "\"";
        for (const char* part : {"  1 NS_SRV_", "net: Time synchronized, time diff = "})
            if (!Contains(served, part))
                return "the server's output has no \"" + std::string(part) + "\"";
        if (!Has(joined, "net: connected to 127.0.0.1, setting up session...") &&
            !Has(joined, "net: connected to localhost, setting up session..."))
            return "the client's output has no \"net: connected to 127.0.0.1 (or localhost), setting up session...\"";
        // Admitted: the server synchronised the client's clock and the client loaded the level.
        for (const char* part : {"  0 NS_CLT_", "map mp_arena: level up"})
            if (!Contains(joined, part))
                return "the client's output has no \"" + std::string(part) + "\"";
        const std::string dummy = "NetbedDummy model demo_barrel scale 1.00 at 256.0 1.0 240.0";
        if (!Has(served, "dummy: spawned " + dummy))
            return "the server's output has no \"dummy: spawned " + dummy + "\"";
        if (!Has(joined, "dummy: " + dummy))
            return "the client's output has no \"dummy: " + dummy + "\"";
        return {};
    });
}
