// Two net_peer processes in game-network roles, a server and a client, on 127.0.0.1 inside a
// private loopback-only network namespace: passes when the server says it opened its port,
// the client that it connected and set up its session, both tables list the connection, the
// server synchronised the client's clock and the client loaded the server's level, the network
// dummy the server spawned once the client played reached the client with its model and place,
// and both end by themselves within their deadlines. Exit 77 (skipped) where no private
// namespace can be made.
//   net_game_pair NET_PEER WORK_DIR
#include "support/PrivateNetwork.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSkipped = 77;
constexpr const char* kPort = "23500";

std::string Read(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Starts the program with its arguments, stdout into the file; the child's pid.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, const std::string& output)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    if (!freopen(output.c_str(), "w", stdout))
        _exit(126);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

// The exit code, or -1 when the process had to be killed at the time limit.
int Wait(pid_t child, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Has(const std::string& text, const std::string& line)
{
    return text.find(line + "\n") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: net_game_pair NET_PEER WORK_DIR\n");
        return 2;
    }
    const std::string peer = argv[1];
    const std::string work = argv[2];
    const std::string serverOut = work + "/game_server.txt";
    const std::string clientOut = work + "/game_client.txt";
    const test::PrivateNetworkResult result = test::RunInPrivateNetwork([&] {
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
    if (!result.ran) {
        std::fprintf(stderr, "skipped: %s\n", result.skipReason.c_str());
        return kSkipped;
    }
    if (result.exitCode != 0)
        std::fprintf(stderr, "failed step %d\nserver:\n%s\nclient:\n%s\n", result.exitCode, Read(serverOut).c_str(),
                     Read(clientOut).c_str());
    return result.exitCode == 0 ? 0 : 1;
}
