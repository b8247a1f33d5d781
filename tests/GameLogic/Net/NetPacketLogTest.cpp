// The packet logs and the packet counts with their dump files.
#include "Core/cvar/EngineConfig.h"
#include "Engine/net/NetLayerPacket.h"
#include "GameLogic/Net/NetConnectionStates.h"
#include "GameLogic/Net/NetPacketLog.h"
#include "GameLogic/Net/NetPacketStatistics.h"
#include "GameLogic/Net/NetPackets.h"
#include "support/CVarOverride.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ai::NetPacketLog;
using ai::NetPacketStatistics;

// Two bytes, the kind and then the command; the 2 in the size column of the rows below is their
// count.
const std::vector<uint8_t> kFinish = tkx::NetPacketSimple{tkx::CMD_SRV_FINISH_GAME}.Write();

TEST(NetPacketLogs, ALineNamesTheConnectionStateKindAndCommandRightAligned)
{
    EXPECT_EQ(NetPacketLog::FormatLine(2, ai::NS_SRV_PLAYING, kFinish),
              "|   2 |             NS_SRV_PLAYING |              PACKET_SIMPLE |         CMD_SRV_FINISH_GAME |    2 |\n");
    // Kind 30, command 41 and state 99 have no names, so their columns fall back to a question
    // mark. The size column shows 0 although five bytes are passed, so it does not print the
    // length of the span.
    const std::vector<uint8_t> unknown = {30, 41, 1, 2, 3};
    EXPECT_EQ(NetPacketLog::FormatLine(0, 99, unknown),
              "|   0 |                          ? |                          ? |                           ? |    0 |\n");
}

TEST(NetPacketLogs, TheLogsOpenOnlyWithLoggingOnAtTheStart)
{
    test::TempFolder folder;
    // The log and dump files are named relative to the current folder, so this line is what sends
    // them into the temporary one.
    test::WorkingFolder working(folder.path());
    {
        test::CVarOverride logging(CVAR(net_logging), "false");
        NetPacketLog log;
        log.Open("srv");
        // Turning the switch on after Open changes nothing: the decision was taken in Open, so the
        // Write below makes no file.
        CVAR(net_logging).SetBool(true, true);
        log.Write(1, ai::NS_SRV_PLAYING, kFinish, true);
        EXPECT_FALSE(log.IsOpen());
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
    test::CVarOverride logging(CVAR(net_logging), "true");
    for (const char* role : {"srv", "clt"}) {
        // The log is still alive while its files are read back, so a row must be readable as soon
        // as Write returns, not when the log closes.
        NetPacketLog log;
        log.Open(role);
        // The last argument picks the file: true goes to NetSend, false to NetRecieve, giving one
        // row in the first and two in the second.
        log.Write(2, ai::NS_SRV_PLAYING, kFinish, true);
        log.Write(0, ai::NS_CLT_PLAYING, kFinish, false);
        log.Write(0, ai::NS_CLT_PLAYING, kFinish, false);
        const std::string sent = test::ReadWholeFile(folder / (std::string("NetSend_") + role + ".log"));
        const std::string received = test::ReadWholeFile(folder / (std::string("NetRecieve_") + role + ".log"));
        EXPECT_EQ(sent.rfind("-==- -==- ", 0), 0u);
        EXPECT_NE(sent.find("-== Log category  : Outgoing packets\n"), std::string::npos);
        EXPECT_NE(received.find("-== Log category  : Incoming packets\n"), std::string::npos);
        EXPECT_NE(received.find("** General stats **\nComputer name: "), std::string::npos);
        EXPECT_NE(sent.find("** General stats **\n\n\n** Packets and protocol state **\n+-----+"), std::string::npos);
        const std::string line = NetPacketLog::FormatLine(2, ai::NS_SRV_PLAYING, kFinish).c_str();
        EXPECT_EQ(sent.substr(sent.size() - line.size()), line);
        const std::string mine = NetPacketLog::FormatLine(0, ai::NS_CLT_PLAYING, kFinish).c_str();
        // The match begins at the plus sign that closes the table head, and adding 2 skips it and
        // the line break. Taking the rest of the file from there proves that exactly these two
        // rows follow.
        EXPECT_EQ(received.substr(received.find("+\n|   0 |") + 2), mine + mine);
    }
}

// Counts each packet as received, under whatever net_collectStats holds at the call; with the
// switch off the result stays empty.
NetPacketStatistics Counted(const std::vector<std::vector<uint8_t>>& packets)
{
    NetPacketStatistics statistics;
    for (const std::vector<uint8_t>& packet : packets)
        statistics.Count(packet, false);
    return statistics;
}

TEST(NetPacketStatistics, CountsNeedTheSwitchAndDumpInDescendingShare)
{
    const std::vector<uint8_t> ping = tkx::NetPacketSimple{tkx::CMD_PING}.Write();
    const std::vector<uint8_t> sync = tkx::NetPacketTimeSync{}.Write();
    {
        test::CVarOverride counting(CVAR(net_collectStats), "false");
        EXPECT_TRUE(Counted({ping, sync}).GetReceived().empty());
    }
    test::CVarOverride counting(CVAR(net_collectStats), "true");
    // The ping and the finish are 2 bytes each: the same share, the later key (finish) first.
    const NetPacketStatistics statistics = Counted({ping, sync, kFinish, sync});
    // The command sits in the upper 16 bits and the kind in the lower, so comparing keys compares
    // commands first.
    const uint32_t syncKey = tkx::CMD_TIME_SYNC * 65536u + tkx::PACKET_TIME_SYNC;
    EXPECT_EQ(statistics.GetReceived().at(syncKey).packets, 2u);
    const std::string text = NetPacketStatistics::FormatTable(statistics.GetReceived(), false).c_str();
    const size_t syncRow = text.find("|              CMD_TIME_SYNC |           PACKET_TIME_SYNC |      2 |");
    // Shares go by bytes: two syncs of 11 bytes and two packets of 2 make 26, and 2 / 26 is 7.69%.
    const size_t finishRow = text.find("|        CMD_SRV_FINISH_GAME |              PACKET_SIMPLE |      1 |       2 |   2 |  7.69% |");
    const size_t pingRow = text.find("|                   CMD_PING |              PACKET_SIMPLE |      1 |");
    // A missing row gives npos, the largest size_t, which could let the order checks below pass
    // for a lost row; hence the stop here.
    ASSERT_NE(syncRow, std::string::npos) << text;
    ASSERT_NE(finishRow, std::string::npos) << text;
    ASSERT_NE(pingRow, std::string::npos) << text;
    EXPECT_LT(syncRow, finishRow);
    EXPECT_LT(finishRow, pingRow);
    EXPECT_NE(text.find("-== Log category  : Incoming packets stats\n-== Build         :  "), std::string::npos);
    EXPECT_NE(text.find("Packets recieved: 4\n"), std::string::npos);
    EXPECT_NE(std::string(NetPacketStatistics::FormatTable(statistics.GetReceived(), true).c_str()).find("Packets sent: 4\n"),
              std::string::npos);
}

TEST(NetPacketStatistics, TheDumpWritesBothFilesOnlyWhileCounting)
{
    test::TempFolder folder;
    test::WorkingFolder working(folder.path());
    test::CVarOverride counting(CVAR(net_collectStats), "true");
    NetPacketStatistics statistics = Counted({kFinish});
    // The counts are already held, yet Dump looks at the switch again and writes nothing.
    CVAR(net_collectStats).SetBool(false, true);
    statistics.Dump();
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    CVAR(net_collectStats).SetBool(true, true);
    statistics.Dump();
    EXPECT_NE(test::ReadWholeFile(folder / "NetRecieveStats.log").find("CMD_SRV_FINISH_GAME"), std::string::npos);
    // The file for sent packets appears even though none were counted, with a total of 0.
    EXPECT_NE(test::ReadWholeFile(folder / "NetSendStats.log").find("Packets sent: 0\n"), std::string::npos);
    statistics.Reset();
    EXPECT_TRUE(statistics.GetReceived().empty());
}

}  // namespace
