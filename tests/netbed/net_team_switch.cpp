// A server, an honest client and a client that asks to watch and to play again 50 times a
// second, as a modified client can, for 15 s, inside a private loopback-only network namespace:
// passes when the server and both clients run to their deadlines and end by themselves, the
// server's world never holds kMostWrecks vehicle splinters or more, and the honest client played
// throughout. Exit 77 (skipped) where no private namespace can be made.
//   net_team_switch NET_PEER WORK_DIR
#include "Scenario.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>

using netbed::Contains;
using netbed::Has;
using netbed::Read;
using netbed::Spawn;
using netbed::Wait;

namespace {

constexpr const char* kPort = "23501";
// Fewer wrecks than this at any second of the run: one vehicle of a switching player a respawn
// wait, each leaving its parts for their life time, and the honest player's vehicle.
constexpr int kMostWrecks = 150;

// The largest "wrecks: N" the server printed; -1 when it printed none.
int MostWrecks(const std::string& served)
{
    int most = -1;
    std::istringstream lines(served);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("wrecks: ", 0) == 0)
            most = std::max(most, std::atoi(line.c_str() + 8));
    return most;
}

}  // namespace

int main(int argc, char** argv)
{
    return netbed::RunScenario(argc, argv, {"server"}, [](const netbed::ScenarioRun& run) -> std::string {
        const std::string& peer = run.peer;
        const std::string serverOut = run.Output("server");
        const std::string honestOut = run.Output("honest");
        const std::string address = std::string("127.0.0.1:") + kPort;
        const pid_t server = Spawn(peer, {"--game-server", kPort, "--count-wrecks", "--deadline", "22"}, serverOut);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        const pid_t honest = Spawn(peer, {"--game-client", address, "--deadline", "19"}, honestOut);
        const pid_t switcher = Spawn(peer, {"--game-client", address, "--switch-teams", "50", "--deadline", "18"},
                                     run.Output("switcher"));
        const int switcherExit = Wait(switcher, std::chrono::seconds(60));
        const int honestExit = Wait(honest, std::chrono::seconds(60));
        const int serverExit = Wait(server, std::chrono::seconds(60));
        const std::string served = Read(serverOut);
        if (switcherExit != 0 || honestExit != 0 || serverExit != 0)
            return "exit codes 0, got switcher " + std::to_string(switcherExit) + ", honest " +
                   std::to_string(honestExit) + ", server " + std::to_string(serverExit);
        if (!Has(served, "net: server is closing..."))
            return "the server's output has no \"net: server is closing...\"";
        const int wrecks = MostWrecks(served);
        std::fprintf(stderr, "most wrecks at once: %d\n", wrecks);
        if (wrecks < 0 || wrecks >= kMostWrecks)
            return "0 to " + std::to_string(kMostWrecks - 1) + " wrecks at once, got " + std::to_string(wrecks);
        const std::string honestText = Read(honestOut);
        if (!Contains(honestText, "map mp_arena: level up"))
            return "the honest client's output has no \"map mp_arena: level up\"";
        for (const char* line : {"is gone", "died"})
            if (Contains(honestText, line))
                return "no \"" + std::string(line) + "\" in the honest client's output, got one";
        return {};
    });
}
