// One attack of the test bed (Attacks.h) on an echo server of net_peer:
//   net_attack ATTACK --server ADDR:PORT [--victim ADDR:PORT] [--victim-seed S] [--seconds S]
//              [--rate R]
// ATTACK is leak, blind, disconnect, halfopen, acks, queue or huffman. --victim names the victim
// client's address and port (disconnect), --victim-seed the seed of its payloads (leak); a
// flood lasts --seconds at --rate datagrams per second (acks: the seconds the probe may take).
// One JSON line of figures goes to stdout; the exit code is 0 when the attack ran, 2 on bad
// arguments or set-up and 77 when raw sockets are not allowed here.
#include "Attacks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct AttackEntry {
    const char* name;
    int (*run)(const netbed::AttackOptions&);
};

constexpr AttackEntry kAttacks[] = {
    {"leak", netbed::RunLeakAttack},     {"blind", netbed::RunBlindAttack}, {"disconnect", netbed::RunDisconnectAttack},
    {"halfopen", netbed::RunHalfOpenAttack}, {"acks", netbed::RunAcknowledgeAttack}, {"queue", netbed::RunQueueAttack},
    {"huffman", netbed::RunHuffmanAttack},
};

// "ADDR:PORT" into an address; false when either part is missing or unknown.
bool ParseEndpoint(const std::string& text, tkx::NetAddress& address)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    address.port = static_cast<uint16_t>(std::atoi(text.c_str() + colon + 1));
    return address.port != 0 && address.SetHost(text.substr(0, colon).c_str());
}

bool ParseOptions(int argc, char** argv, netbed::AttackOptions& options)
{
    bool haveServer = false;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--server") {
            haveServer = ParseEndpoint(value, options.server);
            if (!haveServer)
                return false;
        } else if (option == "--victim") {
            if (!ParseEndpoint(value, options.victim))
                return false;
        } else if (option == "--victim-seed") {
            options.victimSeed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
        } else if (option == "--seconds") {
            options.seconds = std::atof(value);
        } else if (option == "--rate") {
            options.rate = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
        } else {
            return false;
        }
    }
    return haveServer && argc % 2 == 0 && options.rate > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    netbed::AttackOptions options;
    const AttackEntry* attack = nullptr;
    for (const AttackEntry& entry : kAttacks) {
        if (argc > 1 && std::strcmp(argv[1], entry.name) == 0)
            attack = &entry;
    }
    if (!attack || !ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: net_attack leak|blind|disconnect|halfopen|acks|queue|huffman --server ADDR:PORT\n"
                             "                  [--victim ADDR:PORT] [--victim-seed S] [--seconds S] [--rate R]\n");
        return netbed::kAttackSetUpFailed;
    }
    const int result = attack->run(options);
    if (result == netbed::kAttackNoRawSockets)
        std::fprintf(stderr, "net_attack: raw sockets are not allowed here\n");
    else if (result == netbed::kAttackSetUpFailed)
        std::fprintf(stderr, "net_attack: could not set the attack up\n");
    return result;
}
