// Counts of the game packets sent and received (with net_collectStats on), per command and kind
// (key command x 65536 + kind), and their dump into "NetRecieveStats.log" and "NetSendStats.log"
// with the rows in descending share of the bytes.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>
#include <map>
#include <span>

namespace ai {

struct NetPacketCount {
    uint32_t packets = 0;
    uint32_t bytes = 0;
};

using NetPacketCounts = std::map<uint32_t, NetPacketCount>;

class NetPacketStatistics {
public:
    // Counts the packet while net_collectStats is on.
    void Count(std::span<const uint8_t> packet, bool sent);
    void Reset();
    // Both files while net_collectStats is on: the received table first.
    void Dump() const;

    const NetPacketCounts& GetSent() const { return m_sent; }
    const NetPacketCounts& GetReceived() const { return m_received; }

    // A table's file text.
    static CStr FormatTable(const NetPacketCounts& counts, bool sent);

private:
    NetPacketCounts m_sent;
    NetPacketCounts m_received;
};

}  // namespace ai
