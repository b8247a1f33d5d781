// The test bed's chaos proxy as a process of its own:
//   udp_chaos_proxy --listen PORT --server PORT [--up SPEC] [--down SPEC] [--both SPEC]
//                   [--seed N] [--deadline SECONDS]
// SPEC is "loss=0.3,dup=0.1,reorder=0.2,delay=40". Listens and forwards on 127.0.0.1 only,
// ends by itself at the deadline and prints its counters as one JSON line.
#include "ChaosProxy.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Points to main's proxy once it is open and is null until then; a signal handler takes only the
// signal number, so it has to find the proxy through a global.
netbed::ChaosProxy* g_proxy = nullptr;

void OnSignal(int)
{
    if (g_proxy)
        g_proxy->Stop();
}

// Prints one direction as a JSON member with neither outer braces nor a comma; main supplies
// those. The casts make the arguments match %llu whatever integer type the counters have.
void PrintCounters(const char* name, const netbed::ChaosCounters& c)
{
    std::printf("\"%s\":{\"received\":%llu,\"forwarded\":%llu,\"dropped\":%llu,\"duplicated\":%llu,\"delayed\":%llu}",
                name, static_cast<unsigned long long>(c.received), static_cast<unsigned long long>(c.forwarded),
                static_cast<unsigned long long>(c.dropped), static_cast<unsigned long long>(c.duplicated),
                static_cast<unsigned long long>(c.delayed));
}

}  // namespace

int main(int argc, char** argv)
{
    uint16_t listenPort = 0;
    tkx::NetAddress server;
    server.SetHost("127.0.0.1");
    netbed::ChaosDirection up;
    netbed::ChaosDirection down;
    uint32_t seed = 1;
    double deadlineSeconds = 60;
    // Options are read in order as pairs of name and value, so for --seed 1 --seed 7 the seed is
    // 7.
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* option = argv[i];
        const char* value = argv[i + 1];
        // Cleared by an unknown name or by a SPEC that ParseChaos rejects.
        bool ok = true;
        if (!std::strcmp(option, "--listen"))
            listenPort = static_cast<uint16_t>(std::atoi(value));
        else if (!std::strcmp(option, "--server"))
            server.port = static_cast<uint16_t>(std::atoi(value));
        else if (!std::strcmp(option, "--up"))
            ok = netbed::ParseChaos(value, up);
        else if (!std::strcmp(option, "--down"))
            ok = netbed::ParseChaos(value, down);
        else if (!std::strcmp(option, "--both"))
            ok = netbed::ParseChaos(value, up) && netbed::ParseChaos(value, down);
        else if (!std::strcmp(option, "--seed"))
            seed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
        else if (!std::strcmp(option, "--deadline"))
            deadlineSeconds = std::atof(value);
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "udp_chaos_proxy: bad option %s %s\n", option, value);
            return 2;
        }
    }
    // Zero counts as no port, so --server 0 ends here too.
    if (server.port == 0) {
        std::fprintf(stderr, "udp_chaos_proxy: --server PORT is required\n");
        return 2;
    }
    netbed::ChaosProxy proxy(server, up, down, seed);
    if (!proxy.Open(listenPort)) {
        std::fprintf(stderr, "udp_chaos_proxy: cannot listen on 127.0.0.1:%u\n", listenPort);
        return 2;
    }
    // Set before the handlers are installed, so that an early signal already finds the proxy.
    g_proxy = &proxy;
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    // Run takes a point in time on the SteadyMilliseconds clock, not a duration. The product is a
    // double until the cast, so --deadline 1.5 adds 1500 ms.
    proxy.Run(netbed::SteadyMilliseconds() + static_cast<uint64_t>(deadlineSeconds * 1000));
    std::printf("{\"role\":\"proxy\",\"port\":%u,", proxy.GetPort());
    PrintCounters("up", proxy.Up());
    std::printf(",");
    PrintCounters("down", proxy.Down());
    std::printf("}\n");
    return 0;
}
