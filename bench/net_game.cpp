// A LAN game under load: a game server and 7 game clients, each a net_peer process over the
// game folder's game logic without rendering (tests/netbed/GameNetwork.h), on 127.0.0.1 inside
// a private loopback-only network namespace. Two rounds of the same length: the clients idle,
// then every vehicle driving (each process its own player's: a steady throttle and steering,
// firing at the next participant's vehicle). The server measures a window that starts once the clients have joined
// (tests/netbed/NetMeasure.h). Prints, per round: the profiler's "Network update" milliseconds
// per frame and per broadcast tick (net_broadcastInterval, 100 ms: the frames between two
// broadcasts at the measured frame rate, 20 ms of sleep and the step's time each), the
// server's processor time per frame, the game-packet bytes the server sends each client per
// second, the vehicle states and their bytes, the bytes of the world's replication packets
// (spawned and deleted objects, effects, damage and repairs, parts, skins, weapon states,
// shells) and of the other game packets (statistics, handshakes), the bytes on the loopback per
// client per second
// (both directions, every header), and their share of packet bytes; then the driving round
// against the idle one, and the server's resident memory and game objects at the window's ends
// (its output has them each second: "memory: "). It reports and never fails; exit 77 where no private namespace can be
// made.
// --no-compression turns net_lowLevelCompression off in every process.
//   net_game NET_PEER WORK_DIR [WINDOW_SECONDS] [--no-compression]
#include "netbed/ChildProcess.h"
#include "support/PrivateNetwork.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using netbed::Read;
using netbed::Spawn;

constexpr int kSkipped = 77;
constexpr int kClients = 7;
constexpr const char* kPort = "23510";
// The clients join within this many seconds of the server's start (level loads, 20 clock
// samples each).
constexpr double kJoinSeconds = 20;
constexpr double kBroadcastMs = 100;
// The link, IP and UDP headers of one datagram on the loopback.
constexpr double kDatagramHeaderBytes = 14 + 20 + 8;

// The server's "measured: key value ..." line as a map; empty without one.
std::map<std::string, double> Measured(const std::string& output)
{
    std::map<std::string, double> values;
    const size_t at = output.rfind("measured: ");
    if (at == std::string::npos)
        return values;
    std::istringstream fields(output.substr(at + 10, output.find('\n', at) - at - 10));
    std::string key;
    double value = 0;
    while (fields >> key >> value)
        values[key] = value;
    return values;
}

// The remote clients in NS_SRV_PLAYING in the server's last connection table.
int PlayingClients(const std::string& output)
{
    const size_t table = output.rfind("connections:\n");
    if (table == std::string::npos)
        return 0;
    int playing = 0;
    std::istringstream lines(output.substr(table));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && line.rfind("  ", 0) == 0)
        playing += line.find("NS_SRV_PLAYING 127.0.0.1:") != std::string::npos ? 1 : 0;
    return playing;
}

struct Round {
    bool ran = false;
    int playing = 0;
    std::map<std::string, double> m;
    std::string vehicles;  // the server's "vehicles: " line at the end
};

// One round inside the namespace: the server, then the clients, all driving or all idle.
Round RunRound(const std::string& peer, const std::string& work, bool drive, double window,
               const std::vector<std::string>& common)
{
    const std::string name = drive ? "driving" : "idle";
    const double deadline = kJoinSeconds + window;
    std::vector<std::string> serverArguments{"--game-server", kPort, "--deadline", std::to_string(deadline),
                                             "--measure-from", std::to_string(kJoinSeconds),
                                             "--log", work + "/" + name + "_server.log"};
    if (drive)
        serverArguments.push_back("--drive");
    serverArguments.insert(serverArguments.end(), common.begin(), common.end());
    const std::string serverOut = work + "/" + name + "_server.txt";
    const pid_t server = Spawn(peer, serverArguments, serverOut);
    // The clients connect once the port is open (the server loads its level first).
    const auto opened = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (Read(serverOut).find(std::string("net: server opened at port ") + kPort) == std::string::npos &&
           std::chrono::steady_clock::now() < opened)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<pid_t> clients;
    for (int i = 0; i < kClients; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::vector<std::string> arguments{"--game-client", std::string("127.0.0.1:") + kPort, "--deadline",
                                           std::to_string(deadline + 10)};
        if (drive)
            arguments.push_back("--drive");
        arguments.insert(arguments.end(), common.begin(), common.end());
        clients.push_back(Spawn(peer, arguments, work + "/" + name + "_client" + std::to_string(i + 1) + ".txt"));
    }
    Round round;
    round.ran = netbed::Wait(server, std::chrono::seconds(int(std::ceil(deadline)) + 60)) == 0;
    for (pid_t client : clients)
        netbed::Wait(client, std::chrono::seconds(20));
    const std::string served = Read(serverOut);
    round.playing = PlayingClients(served);
    round.m = Measured(served);
    if (const size_t at = served.rfind("vehicles: "); at != std::string::npos)
        round.vehicles = served.substr(at, served.find('\n', at) - at);
    round.ran = round.ran && !round.m.empty();
    return round;
}

struct Figures {
    double updateMsPerFrame = 0, updateMsPerTick = 0, cpuMsPerFrame = 0;
    double packetBytesPerClient = 0, vehicleStatesPerClient = 0, bytesPerVehicleState = 0, replicationBytesPerClient = 0,
           otherBytesPerClient = 0;
    double wireBytesPerClient = 0, udpBytesPerClient = 0, packetBytesBothWays = 0, wireShare = 0,
           udpShare = 0;
};

Figures Reckon(const Round& round)
{
    const auto& m = round.m;
    auto at = [&](const char* key) {
        const auto found = m.find(key);
        return found == m.end() ? 0.0 : found->second;
    };
    Figures f;
    const double frames = std::max(1.0, at("frames"));
    const double seconds = std::max(1e-3, at("seconds"));
    f.updateMsPerFrame = at("update_ms") / frames;
    // A broadcast goes out on the first frame at least the interval after the last one.
    const double frameMs = seconds * 1000 / frames;
    f.updateMsPerTick = f.updateMsPerFrame * std::ceil(kBroadcastMs / frameMs);
    f.cpuMsPerFrame = at("cpu_ms") / frames;
    f.packetBytesPerClient = at("sent_bytes") / kClients / seconds;
    f.vehicleStatesPerClient = at("vehicle_states") / kClients / seconds;
    f.bytesPerVehicleState = at("vehicle_state_bytes") / std::max(1.0, at("vehicle_states"));
    f.replicationBytesPerClient = at("replication_bytes") / kClients / seconds;
    f.otherBytesPerClient =
        (at("sent_bytes") - at("vehicle_state_bytes") - at("replication_bytes")) / kClients / seconds;
    const double packetBytes = at("sent_bytes") + at("received_bytes");
    f.packetBytesBothWays = packetBytes / kClients / seconds;
    f.wireBytesPerClient = at("wire_bytes") / kClients / seconds;
    f.udpBytesPerClient = (at("wire_bytes") - at("wire_datagrams") * kDatagramHeaderBytes) / kClients / seconds;
    f.wireShare = packetBytes > 0 ? at("wire_bytes") / packetBytes : 0;
    f.udpShare = packetBytes > 0 ? f.udpBytesPerClient / f.packetBytesBothWays : 0;
    return f;
}

void Print(const char* name, const Round& round, const Figures& f)
{
    std::printf("%-8s %7d %10.3f %10.3f %10.2f %12.0f %9.1f %9.1f %9.0f %9.0f %12.0f %11.0f %11.0f %8.2f %8.2f\n",
                name, round.playing, f.updateMsPerFrame, f.updateMsPerTick, f.cpuMsPerFrame, f.packetBytesPerClient,
                f.vehicleStatesPerClient, f.bytesPerVehicleState, f.replicationBytesPerClient, f.otherBytesPerClient,
                f.packetBytesBothWays, f.udpBytesPerClient, f.wireBytesPerClient, f.udpShare, f.wireShare);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> common;
    if (argc > 1 && std::string(argv[argc - 1]) == "--no-compression") {
        common.push_back(argv[argc - 1]);
        --argc;
    }
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: net_game NET_PEER WORK_DIR [WINDOW_SECONDS] [--no-compression]\n");
        return 2;
    }
    const std::string peer = argv[1];
    const std::string work = argv[2];
    const double window = argc == 4 ? std::atof(argv[3]) : 20.0;
    if (!(window >= 1 && window <= 600)) {
        std::fprintf(stderr, "net_game: a window of 1..600 seconds\n");
        return 2;
    }
    std::error_code made;
    std::filesystem::create_directories(work, made);
    if (made) {
        std::fprintf(stderr, "net_game: cannot make %s: %s\n", work.c_str(), made.message().c_str());
        return 2;
    }
    const test::PrivateNetworkResult result = test::RunInPrivateNetwork([&] {
        const Round idle = RunRound(peer, work, false, window, common);
        const Round driving = RunRound(peer, work, true, window, common);
        std::printf("server and %d clients, window %.0f s after %.0f s to join, compression %s; per client and "
                    "second\n",
                    kClients, window, kJoinSeconds, common.empty() ? "on" : "off");
        std::printf("%-8s %7s %10s %10s %10s %12s %9s %9s %9s %9s %12s %11s %11s %8s %8s\n", "round", "playing",
                    "update/fr", "update/tick", "cpu/frame", "packet B/s", "states/s", "B/state", "repl B/s",
                    "other B/s", "pkt B/s 2way", "udp B/s", "wire B/s", "udp/pkt", "wire/pkt");
        std::printf("%-8s %7s %10s %10s %10s %12s %9s %9s %9s %9s %12s %11s %11s %8s %8s\n", "", "", "ms", "ms", "ms",
                    "server->", "", "", "server->", "server->", "both ways", "both ways", "both ways", "", "");
        const Figures idleFigures = Reckon(idle);
        const Figures drivingFigures = Reckon(driving);
        if (idle.ran)
            Print("idle", idle, idleFigures);
        else
            std::printf("idle     no measurement (see %s/idle_server.txt)\n", work.c_str());
        if (driving.ran)
            Print("driving", driving, drivingFigures);
        else
            std::printf("driving  no measurement (see %s/driving_server.txt)\n", work.c_str());
        std::printf("idle: %s; driving: %s\n", idle.vehicles.c_str(), driving.vehicles.c_str());
        for (const Round* round : {&idle, &driving}) {
            const auto& m = round->m;
            const auto at = [&](const char* key) { return m.count(key) ? m.at(key) : 0.0; };
            const double minutes = std::max(1e-3, at("seconds") / 60);
            std::printf("%s: server resident %.1f -> %.1f MB (%+.2f MB a minute), objects %.0f -> %.0f\n",
                        round == &idle ? "idle" : "driving", at("rss_start_kb") / 1024, at("rss_end_kb") / 1024,
                        (at("rss_end_kb") - at("rss_start_kb")) / 1024 / minutes, at("objects_start"),
                        at("objects_end"));
        }
        if (idle.ran && driving.ran) {
            std::printf("driving/idle: update per tick %.2fx (target at most 1.5x), server cpu per frame %.2fx\n",
                        idleFigures.updateMsPerTick > 0 ? drivingFigures.updateMsPerTick / idleFigures.updateMsPerTick
                                                        : 0.0,
                        idleFigures.cpuMsPerFrame > 0 ? drivingFigures.cpuMsPerFrame / idleFigures.cpuMsPerFrame : 0.0);
            std::printf("driving: wire bytes %.2fx the packet bytes with every header, %.2fx without the link, IP and "
                        "UDP headers (target at most 1.3x)\n",
                        drivingFigures.wireShare, drivingFigures.udpShare);
        }
        std::fflush(stdout);
        return 0;
    });
    if (!result.ran) {
        std::fprintf(stderr, "skipped: %s\n", result.skipReason.c_str());
        return kSkipped;
    }
    return result.exitCode;
}
