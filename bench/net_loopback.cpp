// The reliable message layer against raw UDP on 127.0.0.1, in one run: two threads, each owning
// one endpoint, the same sizes and counts on both sides. Raw rows use sendto/recvfrom on two
// sockets; the layer's rows use two hosts (a bound server and a client), with
// net_lowLevelCompression off and then on (Huffman tables set). Prints one table with the
// layer's figures beside the raw ones and their ratios. A second table runs the reliable rows on
// a server of 8 slots alone and then with a hostile peer (support/HostilePeer.h, from 127.0.0.2,
// at 5,000 datagrams a second on a thread of its own) connected beside the measured client. It
// reports and never fails.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "support/HostilePeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Figures {
    double p50Us = 0, p99Us = 0, meanUs = 0;  // round trips
    double messagesPerSecond = 0, megabytesPerSecond = 0, lossPercent = 0;
    double cpuUsPerMessage = 0;
};

Figures Latency(std::vector<double>& samples, double cpu)
{
    Figures f;
    std::sort(samples.begin(), samples.end());
    f.p50Us = samples[samples.size() / 2] * 1e6;
    f.p99Us = samples[samples.size() * 99 / 100] * 1e6;
    double sum = 0;
    for (double s : samples)
        sum += s;
    f.meanUs = sum / static_cast<double>(samples.size()) * 1e6;
    f.cpuUsPerMessage = cpu / static_cast<double>(samples.size()) * 1e6;
    return f;
}

Figures Throughput(size_t sent, size_t received, size_t bytes, double seconds, double cpu)
{
    Figures f;
    f.messagesPerSecond = static_cast<double>(received) / seconds;
    f.megabytesPerSecond = static_cast<double>(received) * static_cast<double>(bytes) / seconds / 1e6;
    f.lossPercent = 100.0 * static_cast<double>(sent - received) / static_cast<double>(sent);
    f.cpuUsPerMessage = cpu / static_cast<double>(sent) * 1e6;
    return f;
}

// ---- raw sockets ----

struct RawPair {
    int a = -1, b = -1;
    sockaddr_in addressA{}, addressB{};
    RawPair()
    {
        for (auto [fd, address] : {std::pair{&a, &addressA}, std::pair{&b, &addressB}}) {
            *fd = socket(AF_INET, SOCK_DGRAM, 0);
            int size = 1 << 22;
            setsockopt(*fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
            address->sin_family = AF_INET;
            address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bind(*fd, reinterpret_cast<sockaddr*>(address), sizeof *address);
            socklen_t length = sizeof *address;
            getsockname(*fd, reinterpret_cast<sockaddr*>(address), &length);
            timeval timeout{0, 200000};
            setsockopt(*fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        }
    }
    ~RawPair()
    {
        close(a);
        close(b);
    }
};

Figures RawPingPong(size_t bytes, int count)
{
    RawPair pair;
    std::atomic<bool> stop{false};
    std::thread echo([&] {
        std::vector<uint8_t> buffer(4096);
        while (!stop) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got = recvfrom(pair.b, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (got > 0)
                sendto(pair.b, buffer.data(), static_cast<size_t>(got), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    });
    std::vector<uint8_t> message(bytes, 0x42), reply(4096);
    std::vector<double> samples;
    const double cpu = CpuSeconds();
    for (int i = -100; i < count; ++i) {
        const auto start = Clock::now();
        sendto(pair.a, message.data(), bytes, 0, reinterpret_cast<sockaddr*>(&pair.addressB), sizeof pair.addressB);
        if (recv(pair.a, reply.data(), reply.size(), 0) <= 0)
            continue;
        if (i >= 0)
            samples.push_back(Seconds(start, Clock::now()));
    }
    const double used = CpuSeconds() - cpu;
    stop = true;
    echo.join();
    return Latency(samples, used);
}

Figures RawBlast(size_t bytes, int count)
{
    RawPair pair;
    std::atomic<size_t> received{0};
    std::thread sink([&] {
        std::vector<uint8_t> buffer(4096);
        while (recv(pair.b, buffer.data(), buffer.size(), 0) > 0)
            ++received;
    });
    std::vector<uint8_t> message(bytes, 0x42);
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        sendto(pair.a, message.data(), bytes, 0, reinterpret_cast<sockaddr*>(&pair.addressB), sizeof pair.addressB);
    sink.join();  // ends 200 ms after the last datagram
    const double seconds = Seconds(start, Clock::now()) - 0.2;
    return Throughput(static_cast<size_t>(count), received, bytes, seconds, CpuSeconds() - cpu);
}

// ---- the layer ----

void ReleaseAll(tkx::NetEventList& events)
{
    for (tkx::NetEvent& e : events) {
        if (e.payload)
            e.payload->Release();
    }
}

constexpr uint32_t kHostileRate = 5000;

// The server and the measured client; with a hostile peer, a server of 8 slots that the hostile
// peer has connected to, and the thread that runs it while the hosts live.
struct Hosts {
    tkx::NetHost* server = nullptr;
    tkx::NetHost* client = nullptr;
    tkx::NetPeer* toServer = nullptr;
    tkx::NetPeer* toClient = nullptr;
    std::unique_ptr<test::HostilePeer> hostile;
    std::thread hostileThread;

    Hosts(bool huffman, int slots, bool withHostile)
    {
        tkx::NetAddress address;
        address.SetHost("127.0.0.1");
        for (uint16_t port = 47000; !server && port < 48000; port += 3) {
            address.port = port;
            server = tkx::NetHost::Create(&address, slots, 0, 0);
        }
        client = tkx::NetHost::Create(nullptr, 1, 0, 0);
        server->AddRef();
        client->AddRef();
        if (huffman) {
            server->SetHuffmanTables(tkx::kNetClientToServerCounts, tkx::kNetServerToClientCounts);
            client->SetHuffmanTables(tkx::kNetServerToClientCounts, tkx::kNetClientToServerCounts);
        }
        if (withHostile) {
            hostile = std::make_unique<test::HostilePeer>(address, "127.0.0.2");
            hostile->Open();
        }
        toServer = client->Connect(address, 1);
        tkx::NetEventList events;
        bool hostileConnected = !hostile;
        while (!toClient || toServer->state != tkx::NET_PEER_CONNECTED || !hostileConnected) {
            client->Service(events, 1);
            server->Service(events, 1);
            for (const tkx::NetEvent& e : events) {
                if (e.type == tkx::NET_EVENT_CONNECT && e.peer->address.host == address.host)
                    toClient = e.peer;
            }
            ReleaseAll(events);
            if (!hostileConnected)
                hostileConnected = hostile->ServiceHandshake();
        }
        if (hostile)
            hostileThread = std::thread([this] { hostile->Run(UINT64_MAX, kHostileRate); });
    }
    ~Hosts()
    {
        if (hostile) {
            hostile->Stop();
            hostileThread.join();
        }
        server->Release();
        client->Release();
    }
};

bool Queue(tkx::NetPeer& peer, const std::vector<uint8_t>& bytes, uint32_t flags)
{
    tkx::NetPayload* payload = tkx::NetPayload::Create(bytes.data(), static_cast<uint32_t>(bytes.size()), flags);
    if (!peer.Send(0, payload)) {
        payload->Release();
        return false;
    }
    payload->AddRef();
    return true;
}

// The server the layer's rows run on: its slots, and whether a hostile peer is connected beside
// the measured client.
struct Server {
    int slots = 1;
    bool hostile = false;
};

Figures LayerPingPong(size_t bytes, int count, uint32_t flags, bool huffman, Server setup = {})
{
    Hosts hosts(huffman, setup.slots, setup.hostile);
    std::atomic<bool> stop{false};
    std::thread echo([&] {
        tkx::NetEventList events;
        while (!stop) {
            hosts.server->Service(events, 1);
            for (tkx::NetEvent& e : events) {
                if (e.type == tkx::NET_EVENT_RECEIVE && e.peer == hosts.toClient && e.peer->Send(0, e.payload))
                    e.payload->AddRef();
            }
            ReleaseAll(events);
            hosts.server->Flush();
        }
    });
    std::vector<uint8_t> message(bytes, 0x42);
    std::vector<double> samples;
    tkx::NetEventList events;
    const double cpu = CpuSeconds();
    for (int i = -100; i < count; ++i) {
        const auto start = Clock::now();
        Queue(*hosts.toServer, message, flags);
        hosts.client->Flush();
        bool answered = false;
        while (!answered && Seconds(start, Clock::now()) < 0.5) {
            hosts.client->Service(events, 1);
            for (const tkx::NetEvent& e : events)
                answered |= e.type == tkx::NET_EVENT_RECEIVE;
            ReleaseAll(events);
        }
        if (answered && i >= 0)
            samples.push_back(Seconds(start, Clock::now()));
    }
    const double used = CpuSeconds() - cpu;
    stop = true;
    echo.join();
    return Latency(samples, used);
}

// One-way: the client queues 32 messages per service call, the server counts what arrives
// (reliable ones must come in order).
Figures LayerStream(size_t bytes, int count, uint32_t flags, bool huffman, Server setup = {})
{
    Hosts hosts(huffman, setup.slots, setup.hostile);
    std::atomic<int> received{0};
    std::atomic<bool> outOfOrder{false};
    std::atomic<bool> stop{false};
    std::thread sink([&] {
        tkx::NetEventList events;
        uint32_t expected = 0;
        auto idleSince = Clock::now();
        while (!stop || Seconds(idleSince, Clock::now()) < 0.2) {
            hosts.server->Service(events, 1);
            for (const tkx::NetEvent& e : events) {
                if (e.type != tkx::NET_EVENT_RECEIVE || e.peer != hosts.toClient)
                    continue;
                uint32_t number = 0;
                std::memcpy(&number, e.payload->GetData(), 4);
                if (flags == tkx::NET_PAYLOAD_RELIABLE && number != expected)
                    outOfOrder = true;
                expected = number + 1;
                ++received;
                idleSince = Clock::now();
            }
            if (!events.empty())
                idleSince = Clock::now();
            ReleaseAll(events);
            if (received == count)
                break;
        }
    });
    std::vector<uint8_t> message(std::max<size_t>(bytes, 4), 0x42);
    tkx::NetEventList events;
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        const uint32_t number = static_cast<uint32_t>(i);
        std::memcpy(message.data(), &number, 4);
        Queue(*hosts.toServer, message, flags);
        if (i % 32 == 31) {
            hosts.client->Service(events, 0);
            ReleaseAll(events);
        }
        // Reliable streams wait for the window instead of queueing without end.
        while (flags == tkx::NET_PAYLOAD_RELIABLE && hosts.toServer->outgoingReliableCommands.size() > 2048) {
            hosts.client->Service(events, 1);
            ReleaseAll(events);
        }
    }
    while (flags == tkx::NET_PAYLOAD_RELIABLE && received < count && Seconds(start, Clock::now()) < 20) {
        hosts.client->Service(events, 1);
        ReleaseAll(events);
    }
    hosts.client->Flush();
    stop = true;
    sink.join();
    const double seconds = Seconds(start, Clock::now());
    Figures f = Throughput(static_cast<size_t>(count), static_cast<size_t>(received.load()), bytes, seconds,
                           CpuSeconds() - cpu);
    if (outOfOrder)
        f.lossPercent = -1;
    return f;
}

struct Row {
    std::string name;
    Figures raw, off, on;
    bool latency;
};

void Print(const std::vector<Row>& rows)
{
    std::printf("\n%-34s %-5s %12s %12s %12s %8s %8s\n", "row", "", "raw", "ours", "ours+comp", "x off", "x on");
    for (const Row& r : rows) {
        if (r.latency) {
            std::printf("%-34s %-5s %12.1f %12.1f %12.1f %8.2f %8.2f\n", r.name.c_str(), "p50us", r.raw.p50Us, r.off.p50Us,
                        r.on.p50Us, r.off.p50Us / r.raw.p50Us, r.on.p50Us / r.raw.p50Us);
            std::printf("%-34s %-5s %12.1f %12.1f %12.1f %8.2f %8.2f\n", "", "p99us", r.raw.p99Us, r.off.p99Us, r.on.p99Us,
                        r.off.p99Us / r.raw.p99Us, r.on.p99Us / r.raw.p99Us);
            std::printf("%-34s %-5s %12.1f %12.1f %12.1f %8.2f %8.2f\n", "", "mean", r.raw.meanUs, r.off.meanUs,
                        r.on.meanUs, r.off.meanUs / r.raw.meanUs, r.on.meanUs / r.raw.meanUs);
        } else {
            std::printf("%-34s %-5s %12.0f %12.0f %12.0f %8.2f %8.2f\n", r.name.c_str(), "msg/s", r.raw.messagesPerSecond,
                        r.off.messagesPerSecond, r.on.messagesPerSecond, r.off.messagesPerSecond / r.raw.messagesPerSecond,
                        r.on.messagesPerSecond / r.raw.messagesPerSecond);
            std::printf("%-34s %-5s %12.2f %12.2f %12.2f\n", "", "MB/s", r.raw.megabytesPerSecond, r.off.megabytesPerSecond,
                        r.on.megabytesPerSecond);
            std::printf("%-34s %-5s %12.2f %12.2f %12.2f\n", "", "loss%", r.raw.lossPercent, r.off.lossPercent,
                        r.on.lossPercent);
        }
        std::printf("%-34s %-5s %12.2f %12.2f %12.2f %8.2f %8.2f%s\n", "", "cpuus", r.raw.cpuUsPerMessage,
                    r.off.cpuUsPerMessage, r.on.cpuUsPerMessage, r.off.cpuUsPerMessage / r.raw.cpuUsPerMessage,
                    r.on.cpuUsPerMessage / r.raw.cpuUsPerMessage,
                    r.off.cpuUsPerMessage < r.raw.cpuUsPerMessage ? "  (packing beats raw per message)" : "");
    }
    std::printf("\nloss%% -1 = a reliable stream arrived out of order. Target: within 1.2x of raw.\n");
}

template <class F> Figures Both(bool compression, F run)
{
    CVAR(net_lowLevelCompression).SetBool(compression, true);
    return run(compression);
}

// A reliable row on a server of 8 slots, alone and with the hostile peer beside the client, with
// compression off ([0]) and on ([1]).
struct BesideRow {
    std::string name;
    Figures alone[2], beside[2];
    bool latency;
};

template <class F> BesideRow CompareBeside(const std::string& name, bool latency, F run)
{
    BesideRow row{name, {}, {}, latency};
    for (int compression = 0; compression < 2; ++compression) {
        row.alone[compression] = Both(compression, [&](bool c) { return run(c, Server{8, false}); });
        row.beside[compression] = Both(compression, [&](bool c) { return run(c, Server{8, true}); });
    }
    return row;
}

// Processor time is left out: the process's figure would hold the hostile peer's thread.
void PrintBeside(const std::vector<BesideRow>& rows)
{
    std::printf("\nreliable rows on a server of 8 slots, alone and with a hostile peer beside the client (%u datagrams/s)\n",
                kHostileRate);
    std::printf("%-34s %-5s %12s %12s %8s %12s %12s %8s\n", "row", "", "alone", "beside", "x off", "alone+comp",
                "beside+comp", "x on");
    auto line = [](const char* name, const char* unit, double a0, double b0, double a1, double b1) {
        std::printf("%-34s %-5s %12.1f %12.1f %8.2f %12.1f %12.1f %8.2f\n", name, unit, a0, b0, b0 / a0, a1, b1, b1 / a1);
    };
    auto loss = [](double a0, double b0, double a1, double b1) {
        std::printf("%-34s %-5s %12.2f %12.2f %8s %12.2f %12.2f %8s\n", "", "loss%", a0, b0, "", a1, b1, "");
    };
    for (const BesideRow& r : rows) {
        const Figures* a = r.alone;
        const Figures* b = r.beside;
        if (r.latency) {
            line(r.name.c_str(), "p50us", a[0].p50Us, b[0].p50Us, a[1].p50Us, b[1].p50Us);
            line("", "p99us", a[0].p99Us, b[0].p99Us, a[1].p99Us, b[1].p99Us);
            line("", "mean", a[0].meanUs, b[0].meanUs, a[1].meanUs, b[1].meanUs);
        } else {
            line(r.name.c_str(), "msg/s", a[0].messagesPerSecond, b[0].messagesPerSecond, a[1].messagesPerSecond,
                 b[1].messagesPerSecond);
            loss(a[0].lossPercent, b[0].lossPercent, a[1].lossPercent, b[1].lossPercent);
        }
    }
}

}  // namespace

int main()
{
    std::vector<Row> rows;
    for (size_t bytes : {size_t{64}, size_t{1200}}) {
        const std::string size = std::to_string(bytes) + " B";
        const Figures raw = RawPingPong(bytes, 10000);
        for (uint32_t flags : {0u, tkx::NET_PAYLOAD_RELIABLE}) {
            auto run = [&](bool c) { return LayerPingPong(bytes, 10000, flags, c); };
            rows.push_back({(flags ? "reliable ping-pong " : "unreliable ping-pong ") + size, raw, Both(false, run),
                            Both(true, run), true});
        }
    }
    for (size_t bytes : {size_t{64}, size_t{1200}}) {
        const std::string size = std::to_string(bytes) + " B";
        const Figures raw = RawBlast(bytes, 200000);
        auto unreliable = [&](bool c) { return LayerStream(bytes, 200000, 0, c); };
        rows.push_back({"unreliable blast 200000 x " + size, raw, Both(false, unreliable), Both(true, unreliable), false});
        const int count = bytes == 64 ? 100000 : 20000;
        auto reliable = [&](bool c) { return LayerStream(bytes, count, tkx::NET_PAYLOAD_RELIABLE, c); };
        rows.push_back({"reliable stream " + std::to_string(count) + " x " + size, RawBlast(bytes, count),
                        Both(false, reliable), Both(true, reliable), false});
    }
    // 16 KiB payloads: the layer fragments each into 12 messages; raw sends 12 x 1,361 bytes.
    {
        const int payloads = 2000;
        Figures raw = RawBlast(1361, payloads * 12);
        raw.messagesPerSecond /= 12;
        auto run = [&](bool c) { return LayerStream(16384, payloads, tkx::NET_PAYLOAD_RELIABLE, c); };
        Figures off = Both(false, run);
        Figures on = Both(true, run);
        raw.cpuUsPerMessage *= 12;
        rows.push_back({"16 KiB reliable (raw: 12 x 1361 B)", raw, off, on, false});
    }
    Print(rows);

    std::vector<BesideRow> beside;
    for (size_t bytes : {size_t{64}, size_t{1200}}) {
        beside.push_back(CompareBeside("reliable ping-pong " + std::to_string(bytes) + " B", true, [&](bool c, Server s) {
            return LayerPingPong(bytes, 10000, tkx::NET_PAYLOAD_RELIABLE, c, s);
        }));
    }
    for (size_t bytes : {size_t{64}, size_t{1200}}) {
        const int count = bytes == 64 ? 100000 : 20000;
        beside.push_back(CompareBeside("reliable stream " + std::to_string(count) + " x " + std::to_string(bytes) + " B",
                                       false, [&](bool c, Server s) {
                                           return LayerStream(bytes, count, tkx::NET_PAYLOAD_RELIABLE, c, s);
                                       }));
    }
    beside.push_back(CompareBeside("16 KiB reliable x 2000", false, [&](bool c, Server s) {
        return LayerStream(16384, 2000, tkx::NET_PAYLOAD_RELIABLE, c, s);
    }));
    PrintBeside(beside);
    return 0;
}
