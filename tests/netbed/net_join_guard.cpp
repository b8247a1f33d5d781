// A server's admission against hostile and unlucky clients, inside a private loopback-only
// network namespace (about 40 s): four clients join at once, each through a chaos proxy losing
// 15 % of the datagrams each way; one client connects and answers none of the handshake; one
// plays and sends states of its vehicle outside the level and past the format's range. Passes
// when every process runs to its deadline, each lossy client reached the level, the server
// closed the silent client after its admission time (and only it) and refused the forged states
// with a line each. Exit 77 (skipped) where no private namespace can be made.
//   net_join_guard NET_PEER WORK_DIR
#include "Scenario.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using netbed::Contains;
using netbed::Read;
using netbed::Spawn;
using netbed::Wait;

namespace {

constexpr const char* kPort = "23502";
constexpr int kLossyClients = 4;
// The server's admission time and the window in which the silent client must be closed.
constexpr double kAdmissionSeconds = 30.0;
constexpr double kAdmissionSlack = 3.0;

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The seconds of "held: closed by the server after S s"; -1 without the line.
double HeldSeconds(const std::string& text)
{
    const std::string line = "held: closed by the server after ";
    const size_t at = text.find(line);
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + line.size());
}

}  // namespace

int main(int argc, char** argv)
{
    return netbed::RunScenario(argc, argv, {"server"}, [](const netbed::ScenarioRun& run) -> std::string {
        const std::string address = std::string("127.0.0.1:") + kPort;
        const auto lossyOut = [&](int i) { return run.Output("lossy" + std::to_string(i)); };
        const pid_t server = Spawn(run.peer, {"--game-server", kPort, "--deadline", "38"}, run.Output("server"));
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        const pid_t silent =
            Spawn(run.peer, {"--game-client", address, "--hold-admission", "--deadline", "37"}, run.Output("silent"));
        std::vector<pid_t> lossy;
        for (int i = 0; i < kLossyClients; ++i)
            lossy.push_back(Spawn(run.peer,
                                  {"--game-client", address, "--via-proxy", "loss=0.15", "--seed",
                                   std::to_string(i + 1), "--deadline", "20"},
                                  lossyOut(i)));
        const pid_t forger =
            Spawn(run.peer, {"--game-client", address, "--forge-far-states", "--deadline", "15"}, run.Output("forger"));
        int failed = Wait(forger, std::chrono::seconds(60)) != 0;
        for (const pid_t child : lossy)
            failed += Wait(child, std::chrono::seconds(60)) != 0;
        failed += Wait(silent, std::chrono::seconds(60)) != 0;
        failed += Wait(server, std::chrono::seconds(60)) != 0;
        if (failed)
            return "every process ending with exit code 0, got " + std::to_string(failed) + " that did not";
        const std::string served = Read(run.Output("server"));
        if (!Contains(served, "net: server is closing..."))
            return "the server's output has no \"net: server is closing...\"";
        for (int i = 0; i < kLossyClients; ++i) {
            const std::string joined = Read(lossyOut(i));
            if (!Contains(joined, "map mp_arena: level up") || Contains(joined, "giving up") ||
                Contains(joined, "couldn't connect")) {
                std::fprintf(stderr, "lossy client %d:\n%s\n", i, joined.c_str());
                return "lossy client " + std::to_string(i) +
                       " reaching the level (\"map mp_arena: level up\", "
                       "no \"giving up\" nor \"couldn't connect\"), its output above";
            }
        }
        const double held = HeldSeconds(Read(run.Output("silent")));
        std::fprintf(stderr, "silent client closed after %.1f s\n", held);
        const int closed = Count(served, "did not finish joining in 30 s; its place is freed");
        if (closed != 1)
            return "one client closed for not joining in time, got " + std::to_string(closed);
        if (held < kAdmissionSeconds - 1.0 || held > kAdmissionSeconds + kAdmissionSlack)
            return "the silent client closed after " + std::to_string(int(kAdmissionSeconds - 1.0)) + " to " +
                   std::to_string(int(kAdmissionSeconds + kAdmissionSlack)) + " s, got the seconds above";
        if (!Contains(Read(run.Output("forger")), "forged: far states sent"))
            return "the forger's output has no \"forged: far states sent\"";
        for (const char* line : {"), outside the level", "sent a vehicle state past the format's range"})
            if (!Contains(served, line))
                return "the server's output has no \"" + std::string(line) + "\"";
        return {};
    });
}
