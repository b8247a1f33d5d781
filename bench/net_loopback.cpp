// The reliable message layer against raw UDP on 127.0.0.1, in one run: two threads, each owning
// one endpoint, the same sizes and counts on both sides. Raw rows use sendto/recvfrom on two
// sockets; the layer's rows use two hosts (a bound server and a client), with
// net_lowLevelCompression off and then on (Huffman tables set). Prints one table with the
// layer's figures beside the raw ones and their ratios; it reports and never fails.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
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

struct Hosts {
    tkx::NetHost* server = nullptr;
    tkx::NetHost* client = nullptr;
    tkx::NetPeer* toServer = nullptr;
    tkx::NetPeer* toClient = nullptr;

    explicit Hosts(bool huffman)
    {
        tkx::NetAddress address;
        address.SetHost("127.0.0.1");
        for (uint16_t port = 47000; !server && port < 48000; port += 3) {
            address.port = port;
            server = tkx::NetHost::Create(&address, 1, 0, 0);
        }
        client = tkx::NetHost::Create(nullptr, 1, 0, 0);
        server->AddRef();
        client->AddRef();
        if (huffman) {
            server->SetHuffmanTables(tkx::kNetClientToServerCounts, tkx::kNetServerToClientCounts);
            client->SetHuffmanTables(tkx::kNetServerToClientCounts, tkx::kNetClientToServerCounts);
        }
        toServer = client->Connect(address, 1);
        tkx::NetEventList events;
        while (!toClient || toServer->state != tkx::NET_PEER_CONNECTED) {
            client->Service(events, 1);
            server->Service(events, 1);
            for (const tkx::NetEvent& e : events) {
                if (e.type == tkx::NET_EVENT_CONNECT)
                    toClient = e.peer;
            }
        }
    }
    ~Hosts()
    {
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

void ReleaseAll(tkx::NetEventList& events)
{
    for (tkx::NetEvent& e : events) {
        if (e.payload)
            e.payload->Release();
    }
}

Figures LayerPingPong(size_t bytes, int count, uint32_t flags, bool huffman)
{
    Hosts hosts(huffman);
    std::atomic<bool> stop{false};
    std::thread echo([&] {
        tkx::NetEventList events;
        while (!stop) {
            hosts.server->Service(events, 1);
            for (tkx::NetEvent& e : events) {
                if (e.type == tkx::NET_EVENT_RECEIVE && e.peer->Send(0, e.payload))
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
Figures LayerStream(size_t bytes, int count, uint32_t flags, bool huffman)
{
    Hosts hosts(huffman);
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
                if (e.type != tkx::NET_EVENT_RECEIVE)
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
    return 0;
}
