#include "NetMeasure.h"

#include "Core/Profiler.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Net/NetPackets.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/ObjContainer.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace netbed {

namespace {

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The loopback's transmitted bytes and datagrams from /proc/net/dev (on the loopback each
// datagram is sent once and received once).
void ReadLoopback(NetMeasure& measure)
{
    std::ifstream file("/proc/net/dev");
    std::string line;
    while (std::getline(file, line)) {
        const size_t colon = line.find(':');
        const size_t name = line.find_first_not_of(' ');
        if (colon == std::string::npos || line.substr(name, colon - name) != "lo")
            continue;
        std::istringstream fields(line.substr(colon + 1));
        uint64_t value[10] = {};
        for (uint64_t& v : value)
            fields >> v;
        measure.wireBytes = value[8];
        measure.wireDatagrams = value[9];
    }
}

// The server's packets of the world's replication (beside the vehicle states).
bool IsReplication(uint32_t command)
{
    switch (command) {
    case tkx::CMD_SRV_CREATE_OBJECT:
    case tkx::CMD_SRV_CREATE_EFFECT:
    case tkx::CMD_SRV_ADD_OBJ_TO_REPOSITORY:
    case tkx::CMD_SRV_CHANGE_VEHICLE_SKIN:
    case tkx::CMD_SRV_DAMAGE_VEHICLE:
    case tkx::CMD_SRV_HEAL_VEHICLE:
    case tkx::CMD_SRV_INIT_VEHICLE:
    case tkx::CMD_SRV_UPDATE_WEAPON:
    case tkx::CMD_SRV_DELETE_OBJECT:
    case tkx::CMD_SRV_REPLACE_VEHICLE_PART:
    case tkx::CMD_SRV_CREATE_SHELL:
        return true;
    default:
        return false;
    }
}

}  // namespace

uint64_t ResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtoull(line.c_str() + 6, nullptr, 10);
    return 0;
}

NetMeasure TakeNetMeasure(const ai::Network& network, uint64_t frames)
{
    NetMeasure measure;
    measure.frames = frames;
    if (tkx::APP0)
        if (const tkx::ProfilerSection* section = tkx::APP0->GetProfiler().FindSection("Network update"))
            measure.networkUpdateMs = section->GetTotal();
    measure.cpuMs = ProcessCpuMs();
    for (const auto& [key, count] : network.GetStatistics().GetSent()) {
        measure.sentPackets += count.packets;
        measure.sentBytes += count.bytes;
        const uint32_t command = key >> 16;
        if (command == tkx::CMD_SRV_UPDATE_VEHICLE || command == tkx::CMD_SRV_UPDATE_VEHICLE_DELTA) {
            measure.vehicleStates += count.packets;
            measure.vehicleStateBytes += count.bytes;
        }
        if (IsReplication(command)) {
            measure.replicationPackets += count.packets;
            measure.replicationBytes += count.bytes;
        }
    }
    for (const auto& [key, count] : network.GetStatistics().GetReceived()) {
        measure.receivedPackets += count.packets;
        measure.receivedBytes += count.bytes;
    }
    ReadLoopback(measure);
    measure.residentKb = ResidentKb();
    measure.objects = ai::theObjects ? ai::theObjects->GetAllObjects().GetCount() : 0;
    return measure;
}

std::string FormatNetMeasure(const NetMeasure& before, const NetMeasure& after, double seconds)
{
    char line[768];
    std::snprintf(line, sizeof line,
                  "measured: seconds %.3f frames %llu update_ms %.0f cpu_ms %.1f sent_packets %llu sent_bytes %llu "
                  "received_packets %llu received_bytes %llu vehicle_states %llu vehicle_state_bytes %llu "
                  "replication_packets %llu replication_bytes %llu wire_datagrams %llu wire_bytes %llu "
                  "rss_start_kb %llu rss_end_kb %llu objects_start %lld objects_end %lld",
                  seconds, static_cast<unsigned long long>(after.frames - before.frames),
                  after.networkUpdateMs - before.networkUpdateMs, after.cpuMs - before.cpuMs,
                  static_cast<unsigned long long>(after.sentPackets - before.sentPackets),
                  static_cast<unsigned long long>(after.sentBytes - before.sentBytes),
                  static_cast<unsigned long long>(after.receivedPackets - before.receivedPackets),
                  static_cast<unsigned long long>(after.receivedBytes - before.receivedBytes),
                  static_cast<unsigned long long>(after.vehicleStates - before.vehicleStates),
                  static_cast<unsigned long long>(after.vehicleStateBytes - before.vehicleStateBytes),
                  static_cast<unsigned long long>(after.replicationPackets - before.replicationPackets),
                  static_cast<unsigned long long>(after.replicationBytes - before.replicationBytes),
                  static_cast<unsigned long long>(after.wireDatagrams - before.wireDatagrams),
                  static_cast<unsigned long long>(after.wireBytes - before.wireBytes),
                  static_cast<unsigned long long>(before.residentKb), static_cast<unsigned long long>(after.residentKb),
                  static_cast<long long>(before.objects), static_cast<long long>(after.objects));
    return line;
}

}  // namespace netbed
