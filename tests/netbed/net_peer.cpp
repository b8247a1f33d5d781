// One role of the network test bed over the reliable message layer, with a hard deadline:
//   net_peer --echo [--port P] [--clients N] [--deadline S]
//       serves 8 slots on 127.0.0.1:P, echoes every reliable payload on its channel, checks that
//       unreliable payloads never arrive twice or out of order, and ends once N clients have
//       disconnected (or on SIGTERM); each disconnect is reported with the longest first-send
//       time-out the peer had last (round-trip time + 4 x variance now or when a message in
//       flight was first sent), which decides how soon a silent peer is given up;
//   net_peer --client ADDR[:PORT] [--soak N] [--unreliable M] [--seed S] [--disconnect-data D]
//       [--via-proxy SPEC] [--crash-after E] [--bind PORT] [--deadline S]
//       connects (from 127.0.0.1:PORT with --bind), sends N reliable payloads of 1..6,000 bytes on two channels and M unreliable
//       ones, checks that every echo comes back once, in order per channel and byte-exact
//       (CRC-32), then disconnects gracefully with D. --via-proxy runs a chaos proxy
//       (ChaosProxy.h) in the process between the client and the server. --crash-after ends the
//       client with SIGKILL once E echoes are verified (after its result line), so the server's
//       round-trip estimate has settled on real traffic when the client goes silent.
//   net_peer --client ADDR[:PORT] --seconds S ...
//       sends like --soak for S seconds instead of a count (or until SIGTERM), then waits for the
//       echoes of what it sent; the result line gives the echoes per second (and, in any run, the
//       time the connection took and the 99th percentile of the echoes' round trips);
//   net_peer --hostile ADDR[:PORT] [--seconds S] [--rate R] [--local HOST]
//       connects from HOST (default 127.0.0.2) and sends the patterns of support/HostilePeer.h
//       for S seconds (default 20) at R datagrams per second (default 20,000);
//   net_peer --game-server PORT [--bots N] [--time-limit MINUTES] / --game-client HOST:PORT /
//       --game-find [--password P] [--via-proxy SPEC] [--seed S] [--game-folder DIR] [--log FILE]
//       [--deadline S]
//       the game's network object as a server, a client of an address or of the first server
//       the LAN locator finds (GameNetwork.h): its "net: " lines and the connection table once a
//       second on stdout; --via-proxy runs a chaos proxy between a client and its server;
//       --drive drives the local player's vehicle, firing at the next participant's;
//       --stand-still-from EPOCH stops the driving at that wall-clock time (seconds since 1970):
//       the process's vehicles (a server's bots' too) brake and stay; --damage-at S has a server
//       hit each playing client's vehicle S seconds after its start;
//       --hold-fire holds every weapon group's fire button one second in two, the guns aimed
//       straight ahead (the local player's weapon updates go out); --count-rockets prints a
//       "rockets: " line each second; --vehicle NAME is a server's vehicle prototype for the
//       participants (default dustHauler);
//       --switch-teams R has a client ask to watch and to play R times a second, as a modified
//       client can; --count-wrecks has a server print its vehicle splinters each second;
//       --hold-admission has a client connect and answer none of the handshake ("held: closed by
//       the server after S s" when the server gives it up); --forge-far-states has a playing
//       client send a state of its vehicle outside the level and one past the format's range
//       each second;
//       --measure-from S gives a server's "measured: " line of the window from S seconds on;
//       --spawn-dummy N has a server spawn and announce a network dummy once N clients play
//       ("dummy: spawned ..."), which each client prints as it makes it ("dummy: ...").
// The echo server's result line gives its heap (the kernel allocator's chunks) at the start and
// at its peak, its peak resident size, the processor time it used, the bytes of compressed
// datagrams it decoded and what its host refused, by reason; the host's log lines go to
// "net_peer.log" in the working folder.
// --no-compression turns net_lowLevelCompression off in any role.
// Status lines go to stderr once per second; stdout gets one JSON result line; the exit code is
// the verdict (0 passed, 1 failed, 2 bad arguments or set-up, 3 deadline).
#include "ChaosProxy.h"
#include "GameNetwork.h"
#include "SoakPayload.h"
#include "Core/Crc.h"
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "support/HostilePeer.h"

#include <algorithm>
#include <chrono>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

constexpr uint16_t kDefaultPort = 27960;
constexpr uint32_t kChannels = 2;
constexpr uint32_t kMaxOutstanding = 48;

struct Options {
    bool echo = false;
    std::string client;
    std::string hostile;
    std::string gameClient;
    bool gameFind = false;
    std::string password;
    std::string gameFolder;
    std::string logFile;
    uint16_t gameServerPort = 0;
    int bots = 0;
    int timeLimitMinutes = 0;
    std::string local = "127.0.0.2";
    double seconds = 0;
    uint32_t rate = 20000;
    uint16_t port = kDefaultPort;
    int clients = 0;
    uint32_t soak = 2000;
    uint32_t unreliable = 0;
    uint32_t seed = 1;
    uint32_t disconnectData = 5;
    uint32_t crashAfter = 0;
    double deadlineSeconds = 85;
    bool drive = false;
    double standStillFrom = 0;
    double damageAtSeconds = 0;
    bool holdFire = false;
    bool countRockets = false;
    bool countWrecks = false;
    bool holdAdmission = false;
    bool forgeFarStates = false;
    double switchTeamsPerSecond = 0;
    std::string vehicle = "dustHauler";
    double measureFromSeconds = 0;
    int spawnDummyClients = 0;
    std::string proxy;
    bool compression = true;
    uint16_t bind = 0;
};

std::atomic<bool> g_terminated{false};

uint64_t EpochMilliseconds()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

bool Send(tkx::NetPeer& peer, uint8_t channel, const std::vector<uint8_t>& bytes, uint32_t flags)
{
    tkx::NetPayload* payload = tkx::NetPayload::Create(bytes.data(), static_cast<uint32_t>(bytes.size()), flags);
    if (!payload || !peer.Send(channel, payload)) {
        if (payload)
            payload->Release();
        return false;
    }
    payload->AddRef();
    return true;
}

struct Resends {
    uint32_t total = 0;
    uint32_t lastSeen = 0;
    // The peer's count restarts with every loss interval.
    void Update(const tkx::NetPeer& peer)
    {
        total += peer.packetsLost >= lastSeen ? peer.packetsLost - lastSeen : peer.packetsLost;
        lastSeen = peer.packetsLost;
    }
};

int RunEcho(const Options& options)
{
    tkx::NetAddress address;
    address.SetHost("127.0.0.1");
    address.port = options.port;
    tkx::NetHost* host = tkx::NetHost::Create(&address, 8, 0, 0);
    if (!host) {
        std::fprintf(stderr, "net_peer: cannot serve on 127.0.0.1:%u\n", options.port);
        return 2;
    }
    host->AddRef();
    host->SetHuffmanTables(tkx::kNetClientToServerCounts, tkx::kNetServerToClientCounts);
    tkx::g_Kernel->OpenLog("net_peer.log");
    struct Record {
        uint64_t reliable = 0;
        uint64_t unreliable = 0;
        uint64_t violations = 0;
        uint32_t lastUnreliable[kChannels] = {};
        uint32_t timeout = 0;
        uint32_t roundTripTime = 0;
        uint32_t variance = 0;
    };
    std::map<tkx::NetPeer*, Record> active;
    std::string finished;
    int disconnects = 0;
    int connects = 0;
    uint64_t violations = 0;
    const uint64_t deadline = netbed::SteadyMilliseconds() + static_cast<uint64_t>(options.deadlineSeconds * 1000);
    uint64_t nextStatus = netbed::SteadyMilliseconds() + 1000;
    tkx::NetEventList events;
    bool timedOut = false;
    const int heapStart = tkx::g_Kernel->GetMemAllocated();
    int heapPeak = heapStart;
    std::signal(SIGTERM, [](int) { g_terminated = true; });
    while ((options.clients == 0 || disconnects < options.clients) && !g_terminated) {
        if (netbed::SteadyMilliseconds() >= deadline) {
            timedOut = true;
            break;
        }
        if (host->Service(events, 5) < 0) {
            if (!g_terminated)
                std::fprintf(stderr, "net_peer: socket error\n");
            break;
        }
        for (auto& [peer, record] : active) {
            if (peer->state != tkx::NET_PEER_CONNECTED)
                continue;
            record.roundTripTime = peer->roundTripTime;
            record.variance = peer->roundTripTimeVariance;
            record.timeout = peer->roundTripTime + 4 * peer->roundTripTimeVariance;
            for (const tkx::NetOutgoingCommand* command : peer->sentReliableCommands)
                record.timeout = std::max(record.timeout, command->roundTripTimeoutLimit / 32);
        }
        for (tkx::NetEvent& event : events) {
            if (event.type == tkx::NET_EVENT_CONNECT) {
                active[event.peer] = Record{};
                ++connects;
            } else if (event.type == tkx::NET_EVENT_RECEIVE) {
                Record& record = active[event.peer];
                tkx::NetPayload* payload = event.payload;
                if (payload->GetFlags() & tkx::NET_PAYLOAD_RELIABLE) {
                    ++record.reliable;
                    if (event.peer->Send(event.channel, payload))
                        payload->AddRef();
                } else if (payload->GetLength() >= 4 && event.channel < kChannels) {
                    uint32_t number = 0;
                    std::memcpy(&number, payload->GetData(), 4);
                    ++record.unreliable;
                    if (number <= record.lastUnreliable[event.channel])
                        ++record.violations;
                    record.lastUnreliable[event.channel] = number;
                }
                payload->Release();
            } else if (event.type == tkx::NET_EVENT_DISCONNECT) {
                const Record record = active[event.peer];
                active.erase(event.peer);
                violations += record.violations;
                char line[256];
                std::snprintf(line, sizeof line,
                              "%s{\"data\":%u,\"epochMs\":%llu,\"timeoutMs\":%u,\"rttMs\":%u,\"varianceMs\":%u,\"reliable\":%llu,"
                              "\"unreliable\":%llu,\"violations\":%llu}",
                              finished.empty() ? "" : ",", event.data,
                              static_cast<unsigned long long>(EpochMilliseconds()), record.timeout,
                              record.roundTripTime, record.variance,
                              static_cast<unsigned long long>(record.reliable),
                              static_cast<unsigned long long>(record.unreliable),
                              static_cast<unsigned long long>(record.violations));
                finished += line;
                ++disconnects;
            }
        }
        heapPeak = std::max(heapPeak, tkx::g_Kernel->GetMemAllocated());
        if (netbed::SteadyMilliseconds() >= nextStatus) {
            nextStatus += 1000;
            std::fprintf(stderr, "net_peer echo: %zu connected, %d disconnected, heap %d KiB\n", active.size(),
                         disconnects, tkx::g_Kernel->GetMemAllocated() / 1024);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::string refused;
    for (int reason = 0; reason < tkx::NET_REFUSAL_COUNT; ++reason) {
        refused += std::string(reason == 0 ? "" : ",") + "\"" + tkx::NetRefusalName(static_cast<tkx::NetRefusal>(reason)) +
                   "\":" + std::to_string(host->GetRefusalStatistics().counts[reason]);
    }
    std::printf("{\"role\":\"echo\",\"timedOut\":%s,\"violations\":%llu,\"heapStartBytes\":%d,\"heapPeakBytes\":%d,"
                "\"peakRssKb\":%ld,\"cpuSeconds\":%.1f,\"connects\":%d,\"compressedBytesReceived\":%u,"
                "\"refused\":{%s},\"disconnects\":[%s]}\n",
                timedOut ? "true" : "false", static_cast<unsigned long long>(violations), heapStart, heapPeak,
                usage.ru_maxrss,
                static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6,
                connects, host->GetCompressionStatistics().compressedBytesReceived, refused.c_str(), finished.c_str());
    host->Release();
    if (timedOut)
        return 3;
    return violations == 0 ? 0 : 1;
}

// "ADDR[:PORT]" into an address (the default port without one); false, with a message, when
// the host is unknown.
bool ParseTarget(const std::string& text, tkx::NetAddress& target)
{
    std::string hostText = text;
    target.port = kDefaultPort;
    if (const size_t colon = hostText.find(':'); colon != std::string::npos) {
        target.port = static_cast<uint16_t>(std::atoi(hostText.c_str() + colon + 1));
        hostText.resize(colon);
    }
    if (!target.SetHost(hostText.c_str())) {
        std::fprintf(stderr, "net_peer: unknown host %s\n", hostText.c_str());
        return false;
    }
    return true;
}

int RunHostile(const Options& options)
{
    tkx::NetAddress target;
    if (!ParseTarget(options.hostile, target))
        return 2;
    test::HostilePeer hostile(target, options.local.c_str());
    if (!hostile.Open()) {
        std::fprintf(stderr, "net_peer: cannot open the hostile peer's sockets on %s\n", options.local.c_str());
        return 2;
    }
    const uint64_t handshakeEnd = netbed::SteadyMilliseconds() + 5000;
    bool connected = false;
    while (!(connected = hostile.ServiceHandshake()) && netbed::SteadyMilliseconds() < handshakeEnd) {
    }
    if (connected) {
        const double seconds = options.seconds > 0 ? options.seconds : 20;
        hostile.Run(netbed::SteadyMilliseconds() + static_cast<uint64_t>(seconds * 1000), options.rate);
    }
    const test::HostileCounters& counters = hostile.GetCounters();
    std::printf("{\"role\":\"hostile\",\"connected\":%s,\"rounds\":%llu,\"datagrams\":%llu,\"spoofed\":%llu,"
                "\"requests\":%llu}\n",
                connected ? "true" : "false", static_cast<unsigned long long>(counters.rounds),
                static_cast<unsigned long long>(counters.datagrams), static_cast<unsigned long long>(counters.spoofed),
                static_cast<unsigned long long>(counters.requests));
    return connected ? 0 : 1;
}

int RunClient(const Options& options)
{
    tkx::NetAddress target;
    if (!ParseTarget(options.client, target))
        return 2;
    std::unique_ptr<netbed::ChaosProxy> proxy;
    std::thread proxyThread;
    if (!options.proxy.empty()) {
        netbed::ChaosDirection chaos;
        if (!netbed::ParseChaos(options.proxy.c_str(), chaos)) {
            std::fprintf(stderr, "net_peer: bad proxy settings %s\n", options.proxy.c_str());
            return 2;
        }
        proxy = std::make_unique<netbed::ChaosProxy>(target, chaos, chaos, options.seed);
        if (!proxy->Open(0))
            return 2;
        target.SetHost("127.0.0.1");
        target.port = proxy->GetPort();
        proxyThread = std::thread([&proxy, &options] {
            proxy->Run(netbed::SteadyMilliseconds() + static_cast<uint64_t>(options.deadlineSeconds * 1000) + 5000);
        });
    }
    tkx::NetAddress local;
    local.SetHost("127.0.0.1");
    local.port = options.bind;
    tkx::NetHost* host = tkx::NetHost::Create(options.bind != 0 ? &local : nullptr, 1, 0, 0);
    if (!host) {
        std::fprintf(stderr, "net_peer: cannot make the client's host\n");
        return 2;
    }
    host->AddRef();
    host->SetHuffmanTables(tkx::kNetServerToClientCounts, tkx::kNetClientToServerCounts);
    tkx::NetPeer* peer = host->Connect(target, kChannels);

    const uint64_t start = netbed::SteadyMilliseconds();
    const uint64_t deadline = start + static_cast<uint64_t>(options.deadlineSeconds * 1000);
    uint64_t nextStatus = start + 1000;
    bool connected = false;
    bool disconnecting = false;
    bool ended = false;
    uint32_t sent[kChannels] = {};
    uint32_t verified[kChannels] = {};
    uint32_t reliableSent = 0;
    uint32_t echoes = 0;
    uint64_t mismatches = 0;
    uint32_t unreliableSent = 0;
    uint32_t unreliableNumber[kChannels] = {};
    uint32_t disconnectData = 0;
    uint64_t connectedAt = 0;
    uint64_t lastEcho = 0;
    // When each reliable payload went out, by channel, for the round trips of their echoes.
    std::vector<uint64_t> sentAt[kChannels];
    std::vector<uint64_t> roundTrips;
    // The reliable payloads the run sends: a count, or as many as fit its seconds or go out before
    // a SIGTERM.
    auto wanted = [&]() -> uint32_t {
        if (options.seconds <= 0)
            return options.soak;
        return !g_terminated && netbed::SteadyMilliseconds() < connectedAt + static_cast<uint64_t>(options.seconds * 1000)
                   ? UINT32_MAX
                   : reliableSent;
    };
    if (options.seconds > 0)
        std::signal(SIGTERM, [](int) { g_terminated = true; });
    Resends resends;
    std::mt19937 random(options.seed);
    tkx::NetEventList events;
    while (!ended && netbed::SteadyMilliseconds() < deadline) {
        if (host->Service(events, 5) < 0)
            break;
        for (tkx::NetEvent& event : events) {
            if (event.type == tkx::NET_EVENT_CONNECT) {
                connected = true;
                connectedAt = netbed::SteadyMilliseconds();
            } else if (event.type == tkx::NET_EVENT_DISCONNECT) {
                ended = true;
                disconnectData = event.data;
            } else if (event.type == tkx::NET_EVENT_RECEIVE) {
                const uint32_t channel = event.channel;
                tkx::NetPayload* payload = event.payload;
                const std::vector<uint8_t> expected =
                    channel < kChannels ? netbed::ReliablePayload(options.seed, channel, verified[channel]) : std::vector<uint8_t>{};
                if (channel >= kChannels || payload->GetLength() != expected.size() ||
                    tkx::Crc32(0, payload->GetData(), payload->GetLength()) !=
                        tkx::Crc32(0, expected.data(), expected.size()))
                    ++mismatches;
                else
                    roundTrips.push_back(netbed::SteadyMilliseconds() - sentAt[channel][verified[channel]++]);
                ++echoes;
                lastEcho = netbed::SteadyMilliseconds();
                payload->Release();
                if (options.crashAfter != 0 && verified[0] + verified[1] >= options.crashAfter) {
                    std::printf("{\"role\":\"client\",\"crashedAtEpochMs\":%llu,\"echoesVerified\":%u,\"rttMs\":%u}\n",
                                static_cast<unsigned long long>(EpochMilliseconds()), verified[0] + verified[1],
                                peer->roundTripTime);
                    std::fflush(stdout);
                    std::raise(SIGKILL);
                }
            }
        }
        if (connected && !disconnecting && peer->state == tkx::NET_PEER_CONNECTED) {
            const uint32_t target = wanted();
            while (reliableSent < target && reliableSent - (verified[0] + verified[1]) < kMaxOutstanding) {
                const uint32_t channel = reliableSent % kChannels;
                Send(*peer, static_cast<uint8_t>(channel), netbed::ReliablePayload(options.seed, channel, sent[channel]),
                     tkx::NET_PAYLOAD_RELIABLE);
                sentAt[channel].push_back(netbed::SteadyMilliseconds());
                ++sent[channel];
                ++reliableSent;
                if (unreliableSent < options.unreliable) {
                    const uint32_t unreliableChannel = unreliableSent % kChannels;
                    std::vector<uint8_t> bytes(4 + random() % 200, 0x55);
                    const uint32_t number = ++unreliableNumber[unreliableChannel];
                    std::memcpy(bytes.data(), &number, 4);
                    Send(*peer, static_cast<uint8_t>(unreliableChannel), bytes, 0);
                    ++unreliableSent;
                }
            }
            if (verified[0] + verified[1] + mismatches >= target && unreliableSent >= options.unreliable) {
                peer->Disconnect(options.disconnectData);
                disconnecting = true;
            }
        }
        resends.Update(*peer);
        if (netbed::SteadyMilliseconds() >= nextStatus) {
            nextStatus += 1000;
            std::fprintf(stderr, "net_peer client: delivered %u resent %u lost %.1f%% rtt %u ms\n",
                         verified[0] + verified[1], resends.total, peer->packetLoss * 100.0 / 65536.0,
                         peer->roundTripTime);
        }
    }
    const uint64_t elapsed = netbed::SteadyMilliseconds() - start;
    const uint32_t echoesVerified = verified[0] + verified[1];
    const uint32_t expected = options.seconds > 0 ? reliableSent : options.soak;
    const bool passed = ended && mismatches == 0 && echoesVerified == expected;
    const double echoRate = lastEcho > connectedAt ? echoesVerified * 1000.0 / static_cast<double>(lastEcho - connectedAt) : 0;
    std::sort(roundTrips.begin(), roundTrips.end());
    const uint64_t p99 = roundTrips.empty() ? 0 : roundTrips[roundTrips.size() * 99 / 100];
    std::printf("{\"role\":\"client\",\"passed\":%s,\"reliableSent\":%u,\"echoesVerified\":%u,\"echoes\":%u,"
                "\"mismatches\":%llu,\"unreliableSent\":%u,\"resent\":%u,\"disconnected\":%s,\"disconnectData\":%u,"
                "\"ms\":%llu,\"connectMs\":%lld,\"echoesPerSecond\":%.0f,\"p99EchoMs\":%llu}\n",
                passed ? "true" : "false", reliableSent, echoesVerified, echoes,
                static_cast<unsigned long long>(mismatches), unreliableSent, resends.total, ended ? "true" : "false",
                disconnectData, static_cast<unsigned long long>(elapsed),
                connected ? static_cast<long long>(connectedAt - start) : -1LL, echoRate,
                static_cast<unsigned long long>(p99));
    std::fflush(stdout);
    host->Release();
    if (proxy) {
        proxy->Stop();
        proxyThread.join();
    }
    if (!ended)
        return 3;
    return passed ? 0 : 1;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto next = [&]() {
            ++i;
            return value;
        };
        if (option == "--echo" || option == "--server") {
            options.echo = true;
        } else if (option == "--no-compression") {
            options.compression = false;
        } else if (option == "--game-find") {
            options.gameFind = true;
        } else if (option == "--drive") {
            options.drive = true;
        } else if (option == "--hold-fire") {
            options.holdFire = true;
        } else if (option == "--count-rockets") {
            options.countRockets = true;
        } else if (option == "--count-wrecks") {
            options.countWrecks = true;
        } else if (option == "--hold-admission") {
            options.holdAdmission = true;
        } else if (option == "--forge-far-states") {
            options.forgeFarStates = true;
        } else if (!value) {
            return false;
        } else if (option == "--switch-teams") {
            options.switchTeamsPerSecond = std::atof(next());
        } else if (option == "--vehicle") {
            options.vehicle = next();
        } else if (option == "--client") {
            options.client = next();
        } else if (option == "--hostile") {
            options.hostile = next();
        } else if (option == "--game-server") {
            options.gameServerPort = static_cast<uint16_t>(std::atoi(next()));
        } else if (option == "--game-client") {
            options.gameClient = next();
        } else if (option == "--password") {
            options.password = next();
        } else if (option == "--game-folder") {
            options.gameFolder = next();
        } else if (option == "--log") {
            options.logFile = next();
        } else if (option == "--spawn-dummy") {
            options.spawnDummyClients = std::atoi(next());
        } else if (option == "--bots") {
            options.bots = std::atoi(next());
        } else if (option == "--time-limit") {
            options.timeLimitMinutes = std::atoi(next());
        } else if (option == "--local") {
            options.local = next();
        } else if (option == "--seconds") {
            options.seconds = std::atof(next());
        } else if (option == "--rate") {
            options.rate = static_cast<uint32_t>(std::strtoul(next(), nullptr, 10));
        } else if (option == "--port") {
            options.port = static_cast<uint16_t>(std::atoi(next()));
        } else if (option == "--clients") {
            options.clients = std::atoi(next());
        } else if (option == "--soak") {
            options.soak = static_cast<uint32_t>(std::strtoul(next(), nullptr, 10));
        } else if (option == "--unreliable") {
            options.unreliable = static_cast<uint32_t>(std::strtoul(next(), nullptr, 10));
        } else if (option == "--seed") {
            options.seed = static_cast<uint32_t>(std::strtoul(next(), nullptr, 10));
        } else if (option == "--disconnect-data") {
            options.disconnectData = static_cast<uint32_t>(std::strtoul(next(), nullptr, 10));
        } else if (option == "--deadline") {
            options.deadlineSeconds = std::atof(next());
        } else if (option == "--stand-still-from") {
            options.standStillFrom = std::atof(next());
        } else if (option == "--damage-at") {
            options.damageAtSeconds = std::atof(next());
        } else if (option == "--measure-from") {
            options.measureFromSeconds = std::atof(next());
        } else if (option == "--crash-after") {
            options.crashAfter = static_cast<uint32_t>(std::strtoul(next(), nullptr, 10));
        } else if (option == "--bind") {
            options.bind = static_cast<uint16_t>(std::atoi(next()));
        } else if (option == "--via-proxy") {
            options.proxy = next();
        } else {
            return false;
        }
    }
    return (options.echo ? 1 : 0) + !options.client.empty() + !options.hostile.empty() +
               (options.gameServerPort != 0) + !options.gameClient.empty() + options.gameFind ==
           1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: net_peer --echo [--port P] [--clients N] [--deadline S]\n"
                     "       net_peer --client ADDR[:PORT] [--soak N] [--unreliable M] [--seed S]\n"
                     "                [--disconnect-data D] [--via-proxy loss=0.3,dup=0.1,reorder=0.2,delay=40]\n"
                     "                [--crash-after E] [--seconds S] [--bind PORT] [--deadline S]\n"
                     "       net_peer --hostile ADDR[:PORT] [--seconds S] [--rate R] [--local HOST]\n"
                     "       net_peer --game-server PORT [--password P] [--bots N] [--time-limit MINUTES]\n"
                     "                [--deadline S]\n"
                     "       net_peer --game-client HOST:PORT | --game-find [--password P]\n"
                     "                [--via-proxy SPEC] [--seed S] [--deadline S]\n"
                     "       --drive [--stand-still-from EPOCH], --hold-fire and --count-rockets in a game\n"
                     "       role, --measure-from S, --damage-at S, --spawn-dummy N, --vehicle NAME and\n"
                     "       --count-wrecks in a game server, --switch-teams R, --hold-admission and\n"
                     "       --forge-far-states in a game client\n"
                     "       --game-folder DIR (default: the build tree's) and --log FILE in a game role\n"
                     "       --no-compression in any role\n");
        return 2;
    }
    CVAR(net_lowLevelCompression).SetBool(options.compression, true);
    if (!options.hostile.empty())
        return RunHostile(options);
    if (options.bots < 0 || options.bots > 7 || options.timeLimitMinutes < 0 || options.timeLimitMinutes > 600) {
        std::fprintf(stderr, "net_peer: bots 0..7, time limit 0..600 minutes\n");
        return 2;
    }
    netbed::GameOptions game{options.gameFolder, options.logFile, options.deadlineSeconds, options.password, options.proxy, options.seed,
                                                   static_cast<uint8_t>(options.bots), static_cast<uint32_t>(options.timeLimitMinutes),
                                   options.drive, options.measureFromSeconds, options.standStillFrom, options.damageAtSeconds,
                                   options.spawnDummyClients};
    game.vehicle = options.vehicle;
    game.holdFire = options.holdFire;
    game.countRockets = options.countRockets;
    game.countWrecks = options.countWrecks;
    game.switchTeamsPerSecond = options.switchTeamsPerSecond;
    game.holdAdmission = options.holdAdmission;
    game.forgeFarStates = options.forgeFarStates;
    if (options.gameServerPort != 0)
        return netbed::RunGameServer(options.gameServerPort, game);
    if (!options.gameClient.empty() || options.gameFind)
        return netbed::RunGameClient(options.gameClient, game);
    return options.echo ? RunEcho(options) : RunClient(options);
}
