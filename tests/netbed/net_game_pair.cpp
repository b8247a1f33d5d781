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

using netbed::Has;
using netbed::Read;
using netbed::Spawn;
using netbed::Wait;

namespace {

constexpr const char* kPort = "23500";

}  // namespace

int main(int argc, char** argv)
{
    return netbed::RunScenario(argc, argv, {"server", "client"}, [](const netbed::ScenarioRun& run) {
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
            return 1;
        if (!Has(served, std::string("net: server opened at port ") + kPort) || !Has(served, "net: server is closing..."))
            return 2;
        if (!Has(joined, "net: connected to 127.0.0.1, setting up session...") &&
            !Has(joined, "net: connected to localhost, setting up session..."))
            return 3;
        // Admitted: the server synchronised the client's clock and the client loaded the level.
        if (served.find("  1 NS_SRV_") == std::string::npos || joined.find("  0 NS_CLT_") == std::string::npos ||
            served.find("net: Time synchronized, time diff = ") == std::string::npos ||
            joined.find("map mp_arena: level up") == std::string::npos)
            return 4;
        const std::string dummy = "NetbedDummy model demo_barrel scale 1.00 at 256.0 1.0 240.0";
        if (!Has(served, "dummy: spawned " + dummy) || !Has(joined, "dummy: " + dummy))
            return 5;
        return 0;
    });
}
