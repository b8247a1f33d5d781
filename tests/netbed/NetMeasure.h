// What a game server measures over a window for the LAN benchmark: its frames, the profiler's
// "Network update" milliseconds (the millisecond ticks of each call summed: over many frames
// their mean is the mean time of a call), its processor time, the game packets it sent and
// received (net_collectStats), the vehicle states and the world's replication (objects, effects,
// damage and repairs, parts, skins, weapons, shells) among those sent, and the loopback's
// datagrams and bytes in its network namespace (the namespace's whole traffic, with the
// link, IP and UDP headers of each datagram), and its resident memory and game objects at either
// end.
#pragma once
#include <cstdint>
#include <string>

namespace ai {
class Network;
}

namespace netbed {

struct NetMeasure {
    uint64_t frames = 0;
    double networkUpdateMs = 0;
    double cpuMs = 0;
    uint64_t sentPackets = 0, sentBytes = 0;
    uint64_t receivedPackets = 0, receivedBytes = 0;
    uint64_t vehicleStates = 0, vehicleStateBytes = 0;
    uint64_t replicationPackets = 0, replicationBytes = 0;
    uint64_t wireDatagrams = 0, wireBytes = 0;
    uint64_t residentKb = 0;
    int64_t objects = 0;
};

// The process's resident memory (VmRSS), 0 when it cannot be read.
uint64_t ResidentKb();

NetMeasure TakeNetMeasure(const ai::Network& network, uint64_t frames);
// One "measured: key value ..." line of what changed from before to after over the seconds, and
// the resident memory and objects at both ends.
std::string FormatNetMeasure(const NetMeasure& before, const NetMeasure& after, double seconds);

}  // namespace netbed
