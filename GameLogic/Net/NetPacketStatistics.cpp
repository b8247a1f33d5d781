// Packet counts of a network game and their dump.
#include "GameLogic/Net/NetPacketStatistics.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/file/ReportFile.h"
#include "Engine/net/NetLayerPacket.h"

#include <list>

namespace ai {

namespace {

constexpr const char* kBannerRule = "-==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==-\n";

struct Row {
    uint32_t key;
    NetPacketCount count;
    float percent;
};

// In descending percent; among equal percents the later key first.
std::list<Row> SortedRows(const NetPacketCounts& counts, uint32_t totalBytes)
{
    std::list<Row> rows;
    for (const auto& [key, count] : counts) {
        // An empty total gives a zero share instead of a division by zero. The product is made in
        // double because bytes times 100 would overflow 32 bits from about 43 million bytes.
        const float percent = totalBytes ? static_cast<float>(double(count.bytes) * 100.0 / totalBytes) : 0.0f;
        auto at = rows.begin();
        // The walk stops at the first row that is not larger, so a new row goes in front of its
        // equals. Shares of 20, 50 and 20 for keys 1, 2 and 3 end in the order 2, 3, 1.
        while (at != rows.end() && at->percent > percent)
            ++at;
        rows.insert(at, Row{key, count, percent});
    }
    return rows;
}

// A file that cannot be opened is skipped silently, so one failure does not keep the other table
// from being written.
void WriteFile(const char* name, const CStr& text)
{
    tkx::ReportFile file;
    if (file.Open(name)) {
        file.Text(text);
        file.Close();
    }
}

}  // namespace

void NetPacketStatistics::Count(std::span<const uint8_t> packet, bool sent)
{
    // The key needs both header bytes, so anything shorter than two bytes is not counted.
    if (!CVAR(net_collectStats).GetB() || packet.size() < 2)
        return;
    // Command 3 with kind 2 gives key 196610, so the map orders by command first and then by kind.
    // The first packet of a pair creates its entry with zero counts.
    NetPacketCount& count = (sent ? m_sent : m_received)[uint32_t(packet[1]) * 65536u + packet[0]];
    ++count.packets;
    count.bytes += static_cast<uint32_t>(tkx::GetPacketSize(packet));
}

void NetPacketStatistics::Reset()
{
    m_sent.clear();
    m_received.clear();
}

// The counts are left as they are, so a later dump includes them again unless Reset is called in
// between.
void NetPacketStatistics::Dump() const
{
    if (!CVAR(net_collectStats).GetB())
        return;
    WriteFile("NetRecieveStats.log", FormatTable(m_received, false));
    WriteFile("NetSendStats.log", FormatTable(m_sent, true));
}

CStr NetPacketStatistics::FormatTable(const NetPacketCounts& counts, bool sent)
{
    uint32_t packets = 0;
    uint32_t bytes = 0;
    // The totals come first because the byte total is also the divisor for each row's share.
    for (const auto& entry : counts) {
        packets += entry.second.packets;
        bytes += entry.second.bytes;
    }
    CStr text;
    text.Format("%s-==\n-== Log category  : %s\n-== Build         :  %s \n-==\n%s\n", kBannerRule,
                sent ? "Outgoing packets stats" : "Incoming packets stats", tkx::ReportFile::kBuildText, kBannerRule);
    CStr general;
    general.Format(sent ? "** General stats **\nBytes sent: %d \nPackets sent: %d\n"
                        : "** General stats **\nBytes recieved: %d \nPackets recieved: %d\n",
                   static_cast<int>(bytes), static_cast<int>(packets));
    text += general;
    const char* rule = sent ? "+----------------------------+----------------------------+--------+--------+-----+--------+\n"
                            : "+----------------------------+----------------------------+--------+---------+-----+--------+\n";
    text += CStr("\n\n** Packets stats **\n") + rule +
            (sent ? "| Command                    | Packet type                | Packs  | Bytes  | Len | %      |\n"
                  : "| Command                    | Packet type                | Packs  | Bytes   | Len | %      |\n") +
            rule;
    for (const Row& row : SortedRows(counts, bytes)) {
        CStr line;
        // The shift and the mask undo the key made in Count: 196610 gives back command 3 and kind
        // 2. The length is a whole-number average, so 100 bytes in 3 packets show as 33. The zero
        // test is for callers, who may pass counts that Count did not make.
        line.Format("|%27s |%27s |%7d |%8d |%4d |%6.2f%% |\n", tkx::GetPacketCommandName(uint8_t(row.key >> 16)),
                    tkx::GetPacketKindName(uint8_t(row.key & 0xFFFF)), static_cast<int>(row.count.packets),
                    static_cast<int>(row.count.bytes),
                    static_cast<int>(row.count.packets ? row.count.bytes / row.count.packets : 0),
                    double(row.percent));
        text += line;
    }
    return text;
}

}  // namespace ai
