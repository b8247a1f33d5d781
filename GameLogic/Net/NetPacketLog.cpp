// The packet logs of a network game.
#include "GameLogic/Net/NetPacketLog.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/file/ReportFile.h"
#include "Engine/net/NetLayerPacket.h"
#include "GameLogic/Net/NetConnectionStates.h"
#include "platform/SystemInfo.h"

namespace ai {

namespace {

// Each run of dashes is one longer than the matching width in FormatLine, for the space before the
// bar: %4d gives five dashes and %27s gives 28. Change both together.
constexpr const char* kTableRule =
    "+-----+----------------------------+----------------------------+-----------------------------+------+\n";
constexpr size_t kLongestComputerName = 1024;

CStr TableHead()
{
    return CStr("\n\n** Packets and protocol state **\n") + kTableRule +
           "| Pl# | Protocol state             | Packet type                | Command                     | Size |\n" +
           kTableRule;
}

// Flushing after each write hands the line to the system at once, so the log still ends with the
// latest packets if the process stops abruptly.
void WriteText(std::ofstream& file, const CStr& text)
{
    file << text.c_str();
    file.flush();
}

}  // namespace

void NetPacketLog::Open(const char* role)
{
    // Opening a stream that is already open fails, so files of an earlier game are closed first.
    Close();
    if (!CVAR(net_logging).GetB())
        return;
    m_incoming.open((std::string("NetRecieve_") + role + ".log").c_str(), std::ios::out | std::ios::trunc);
    if (!m_incoming.is_open())
        return;
    m_outgoing.open((std::string("NetSend_") + role + ".log").c_str(), std::ios::out | std::ios::trunc);
    // The logs work as a pair: when the second file fails, the first is closed again and m_open
    // stays false.
    if (!m_outgoing.is_open()) {
        m_incoming.close();
        return;
    }
    std::string computer = platform::ComputerName();
    if (computer.size() > kLongestComputerName)
        computer.resize(kLongestComputerName);
    WriteText(m_incoming, tkx::MakeReportBanner("Incoming packets") + "** General stats **\nComputer name: " +
                              computer.c_str() + "\n" + TableHead());
    WriteText(m_outgoing, tkx::MakeReportBanner("Outgoing packets") + "** General stats **\n" + TableHead());
    m_open = true;
}

void NetPacketLog::Close()
{
    m_incoming.close();
    m_outgoing.close();
    m_open = false;
}

void NetPacketLog::Write(int connection, int state, std::span<const uint8_t> packet, bool outgoing)
{
    // The setting is read again for each packet, so switching it off pauses the logs. Switching it
    // on later has no effect unless Open succeeded.
    if (!m_open || !CVAR(net_logging).GetB())
        return;
    WriteText(outgoing ? m_outgoing : m_incoming, FormatLine(connection, state, packet));
}

CStr NetPacketLog::FormatLine(int connection, int state, std::span<const uint8_t> packet)
{
    // A packet too short for its header bytes is logged with zeros for them, without reading past
    // its end.
    const uint8_t kind = packet.empty() ? 0 : packet[0];
    const uint8_t command = packet.size() < 2 ? 0 : packet[1];
    CStr line;
    line.Format("|%4d |%27s |%27s |%28s |%5d |\n", connection, GetConnectionStateName(state),
                tkx::GetPacketKindName(kind), tkx::GetPacketCommandName(command),
                static_cast<int>(tkx::GetPacketSize(packet)));
    return line;
}

}  // namespace ai
