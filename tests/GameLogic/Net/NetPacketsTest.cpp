#include "GameLogic/Net/NetPackets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace tkx;

using Bytes = std::vector<uint8_t>;

platform::CodePageInfo PacketCodePage()
{
    platform::CodePageInfo info;
    EXPECT_TRUE(platform::GetCodePageInfo(1251, info));
    return info;
}

// Fills a packet of the given size with its header and the given bytes at their offsets.
Bytes Golden(size_t size, uint8_t kind, uint8_t command, std::vector<std::pair<size_t, Bytes>> fields)
{
    Bytes bytes(size, 0);
    bytes[0] = kind;
    bytes[1] = command;
    for (const auto& [offset, value] : fields)
        std::copy(value.begin(), value.end(), bytes.begin() + offset);
    return bytes;
}

TEST(NetPacketsTest, RecordsWriteTheirGoldenBytes)
{
    NetPacketInitGame init;
    init.mapName = "twelvebytes!";
    init.playerObjectName = "plr3";
    init.playerServerId = 0x01020304;
    init.belong = 1100;
    init.difficulty = 2;
    init.teamCount = 3;
    init.clockOffset = -2;
    NetPacketGameStats stats;
    stats.count = 1;
    stats.players[0] = {0x11223344, 1, 0x0102, 7, 0x0300};
    NetPacketText text;
    text.name = "Password";
    text.text = "hunter2";
    text.command = CMD_CLT_PASSWORD;
    NetPacketJoinGame join;
    join.playerName = "Ab";
    join.logo = 3;

    const struct {
        const char* name;
        Bytes written;
        Bytes golden;
    } cases[] = {
        {"simple", NetPacketSimple{CMD_SRV_FINISH_GAME}.Write(), {PACKET_SIMPLE, CMD_SRV_FINISH_GAME}},
        {"session init", NetPacketSessionInit{CMD_CLT_HELLO, 0xA1B2C3D4}.Write(),
         {PACKET_SESSION_INIT, CMD_CLT_HELLO, 0xD4, 0xC3, 0xB2, 0xA1}},
        {"text", text.Write(),
         Golden(202, PACKET_TEXT, CMD_CLT_PASSWORD,
                {{2, {'P', 'a', 's', 's', 'w', 'o', 'r', 'd'}}, {27, {'h', 'u', 'n', 't', 'e', 'r', '2'}}})},
        {"time sync", NetPacketTimeSync{CMD_TIME_SYNC, 0x10, 0x01000020, 9}.Write(),
         {PACKET_TIME_SYNC, CMD_TIME_SYNC, 0x10, 0, 0, 0, 0x20, 0, 0, 1, 9}},
        {"init game", init.Write(),
         Golden(34, PACKET_INIT_GAME, CMD_SRV_INIT_GAME,
                {{2, {'t', 'w', 'e', 'l', 'v', 'e', 'b', 'y', 0}},
                 {11, {'p', 'l', 'r', '3'}},
                 {20, {4, 3, 2, 1}},
                 {24, {0x4C, 0x04, 0, 0}},
                 {28, {2, 3, 0xFE, 0xFF, 0xFF, 0xFF}}})},
        {"join game", join.Write(PacketCodePage()),
         Golden(47, PACKET_JOIN_GAME, CMD_CLT_JOIN, {{2, {'A', 0, 'b', 0, 0, 0}}, {42, {3}}})},
        {"delete object", NetPacketDeleteObject{CMD_SRV_DELETE_OBJECT, 0x4005}.Write(),
         {PACKET_DELETE_OBJECT, CMD_SRV_DELETE_OBJECT, 0x05, 0x40, 0, 0}},
        {"join team", NetPacketJoinTeam{CMD_SRV_JOIN_TEAM_NOTIFY, NetPacketJoinTeam::kRefused, 7}.Write(),
         {PACKET_JOIN_TEAM, CMD_SRV_JOIN_TEAM_NOTIFY, 255, 7, 0, 0, 0}},
        {"game stats", stats.Write(),
         Golden(91, PACKET_GAME_STATS, CMD_SRV_UPDATE_GAME_STATS,
                {{2, {1, 0x44, 0x33, 0x22, 0x11, 1, 0x02, 0x01, 7, 0, 0x00, 0x03}}})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.written, c.golden) << c.name;
        EXPECT_EQ(GetPacketSize(c.written), c.written.size()) << c.name;
    }
}

TEST(NetPacketsTest, ReadersGiveBackWhatTheWritersPut)
{
    NetPacketInitGame init;
    init.mapName = "twelvebytes!";
    init.clockOffset = -1234;
    init.belong = 1100;
    const auto readInit = NetPacketInitGame::Read(init.Write());
    ASSERT_TRUE(readInit);
    EXPECT_STREQ(readInit->mapName.c_str(), "twelveby");
    EXPECT_EQ(readInit->clockOffset, -1234);
    EXPECT_EQ(readInit->belong, 1100u);

    NetPacketJoinGame join;
    join.playerName = "abcdefghijklmnopqrstuvwxy";
    const auto readJoin = NetPacketJoinGame::Read(join.Write(PacketCodePage()), PacketCodePage());
    ASSERT_TRUE(readJoin);
    EXPECT_STREQ(readJoin->playerName.c_str(), "abcdefghijklmnopqrs");
    EXPECT_EQ(readJoin->logo, 255);

    NetPacketGameStats stats;
    stats.count = 3;
    for (int k = 0; k < 3; ++k)
        stats.players[k] = {static_cast<uint32_t>(k + 1), 1, 20, static_cast<uint16_t>(k), 0};
    const Bytes statBytes = stats.Write();
    EXPECT_EQ(statBytes.size(), 91u);
    EXPECT_TRUE(std::all_of(statBytes.begin() + 3 + 3 * 11, statBytes.end(), [](uint8_t b) { return b == 0; }));
    const auto readStats = NetPacketGameStats::Read(statBytes);
    ASSERT_TRUE(readStats);
    EXPECT_EQ(readStats->count, 3);
    EXPECT_EQ(readStats->players[2].kills, 2);
    EXPECT_EQ(readStats->players[3].serverId, 0u);

    const auto spectate = NetPacketJoinTeam::Read(NetPacketJoinTeam{CMD_CLT_JOIN_TEAM_REQUEST, 254, 9}.Write());
    ASSERT_TRUE(spectate);
    EXPECT_EQ(spectate->team, NetPacketJoinTeam::kSpectate);
}

TEST(NetPacketsTest, ShortMislabelledOrOverfullPacketsAreRefused)
{
    Bytes init = NetPacketInitGame{}.Write();
    init.pop_back();
    EXPECT_FALSE(NetPacketInitGame::Read(init));
    EXPECT_FALSE(NetPacketInitGame::Read(NetPacketSimple{}.Write()));
    EXPECT_FALSE(NetPacketSimple::Read(Bytes{}));
    EXPECT_FALSE(NetPacketDeleteObject::Read(Bytes{PACKET_DELETE_OBJECT, CMD_SRV_DELETE_OBJECT, 1, 2, 3}));

    Bytes stats = NetPacketGameStats{}.Write();
    stats[2] = 9;
    EXPECT_FALSE(NetPacketGameStats::Read(stats));
}

}  // namespace
