// The attacks of the test bed on an echo server of the reliable layer, each a remote that need
// not play by the rules, from addresses of 127.0.0.0/8. Each prints one JSON line of figures;
// the script that runs it beside honest clients (attack_soak.sh) judges the server's and the
// clients' results. Forged sources go through a raw socket (support/ForgedUdp.h).
//   leak        a connection sends a compressed datagram whose matches copy window positions
//               the datagram never wrote, in a reliable payload the server echoes; the figure is
//               how many of the echoed bytes are the victim client's payload bytes
//   blind       a connection request from an address that receives nothing, then the
//               acknowledgement of the answer, five payloads and a disconnect (data 0xB11D), all
//               forged blind for every slot
//   disconnect  disconnects (data 0xD15C) forged from the victim client's address and port to
//               the server, and from the server's to the client, for every session value
//   halfopen    connection requests from addresses that never answer: two from the victim's
//               own address and eight from others, then for the run's seconds a flood of them
//               from addresses all over 127.0.0.0/8
//   acks        seven connections send acknowledgements of sent times a day old and of the
//               connection's first moments, then fall silent; a probe then tries to connect
//               every second until it gets in
//   queue       a connection sends reliable payloads for the run's seconds (sending again what
//               the server has not acknowledged) and acknowledges what comes back only five
//               times a second, then disconnects at once (data 0xC0E0)
//   huffman     a flood of compressed datagrams of random bits, half of the run's seconds
//               without a connection, half on one
#pragma once
#include "Engine/net/NetAddress.h"

#include <cstdint>
#include <string>

namespace netbed {

struct AttackOptions {
    tkx::NetAddress server;
    tkx::NetAddress victim;  // the victim client's address and port, where an attack needs it
    uint32_t victimSeed = 1;
    double seconds = 10;
    uint32_t rate = 20000;  // datagrams per second of a flood
};

// The exit codes of an attack: it ran (its figures judge it), it could not be set up, or raw
// sockets are not allowed here.
constexpr int kAttackRan = 0;
constexpr int kAttackSetUpFailed = 2;
constexpr int kAttackNoRawSockets = 77;

int RunLeakAttack(const AttackOptions& options);
int RunBlindAttack(const AttackOptions& options);
int RunDisconnectAttack(const AttackOptions& options);
int RunHalfOpenAttack(const AttackOptions& options);
int RunAcknowledgeAttack(const AttackOptions& options);
int RunQueueAttack(const AttackOptions& options);
int RunHuffmanAttack(const AttackOptions& options);

// Waits while the datagrams sent run ahead of the rate since the start (steady milliseconds).
void PaceTo(uint64_t sent, uint32_t rate, uint64_t start);
// The milliseconds since the epoch, which the server's result line uses too.
uint64_t EpochMilliseconds();

}  // namespace netbed
