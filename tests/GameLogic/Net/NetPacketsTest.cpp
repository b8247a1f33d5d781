/*
 * Pins the byte layout of the network records and checks that their readers accept what the
 * writers make and refuse damaged input. A shared table pairs the bytes from each listed record's
 * writer with bytes laid out by hand, plus a function that reads a packet and writes it again. One
 * test compares the two byte strings, another drives the reread function with whole, cut and
 * relabelled packets. The locator records have no kind byte and are tested beside the table. The
 * remaining tests cover single rules: cut texts, folded values, count limits and the longest
 * vector allowed.
 */
#include "GameLogic/Net/NetLocatorRecords.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetPackets.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Net/NetVehicleUpdate.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace tkx;

using Bytes = std::vector<uint8_t>;

// Uses EXPECT because ASSERT needs a function that returns void. If the lookup fails, the test is
// marked failed but goes on with whatever info holds.
platform::CodePageInfo PacketCodePage()
{
    platform::CodePageInfo info;
    EXPECT_TRUE(platform::GetCodePageInfo(1251, info));
    return info;
}

// Fills a packet of the given size with its header and the given bytes at their offsets.
Bytes Golden(size_t size, uint8_t kind, uint8_t command, std::vector<std::pair<size_t, Bytes>> fields)
{
    // Bytes that no field names stay zero, so comparing with a written packet also checks its
    // padding and the tails of its texts. Offsets count from the start of the packet, header
    // included, so the first field is at 2. The copy checks no bounds: offset plus length must
    // stay within size.
    Bytes bytes(size, 0);
    bytes[0] = kind;
    bytes[1] = command;
    for (const auto& [offset, value] : fields)
        std::copy(value.begin(), value.end(), bytes.begin() + offset);
    return bytes;
}

// (3, 4, 0) as a NetVector, the identity and zero as a NetQuaternion and a NetVector.
const Bytes kVector34 = {0xCC, 0xCC, 0x65, 0xE6, 0x00, 0x80, 0x05, 0x00};
// These constants fit component * 32767 + 32768, cut to an integer and stored low byte first: 0
// gives 0x8000, 1 gives 0xFFFF. In kVector34 the first three numbers are the unit direction (0.6,
// 0.8, 0) and the fourth is the length, 5; for 0.6 the sum is 52428.2, stored as 0xCCCC.
const Bytes kIdentity = {0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0xFF, 0xFF};
const Bytes kZeroVector = {0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x00};
const CVector kPoint34(3.0f, 4.0f, 0.0f);

// Lets neighbouring fields share one offset in Golden: a vector and a quaternion of 8 bytes each,
// placed at 30, put the next part at 46.
Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

using RereadFunction = std::function<std::optional<Bytes>(std::span<const uint8_t>)>;

// The written bytes come from the code under test and the golden ones from hand, so a change to
// both a writer and its reader still shows. The reread function returns nullopt when the reader
// refuses the packet.
struct RecordCase {
    const char* name;
    RereadFunction reread;
    Bytes written;
    Bytes golden;
};

template <class Bytes2> Bytes ToBytes(const Bytes2& bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

// Reads a record and writes it again, so records can be compared as bytes and need no equality
// operator. A field that the reader drops shows up only if its value differs from the default,
// which is why the cases use distinct values.
template <class Record> std::optional<Bytes> Reread(std::span<const uint8_t> bytes)
{
    const auto record = Record::Read(bytes);
    return record ? std::optional(ToBytes(record->Write())) : std::nullopt;
}

// For records with a wide text, whose Read and Write both take a code page; the same one must
// serve both ways for the name to come back.
template <class Record> std::optional<Bytes> RereadWide(std::span<const uint8_t> bytes)
{
    const auto record = Record::Read(bytes, PacketCodePage());
    return record ? std::optional(record->Write(PacketCodePage())) : std::nullopt;
}

// The order of the arguments is the order in the packet: the name at 2, the server id at 17, the
// parent at 21, the prototype at 25 and the belong byte at 29. Whatever a record adds starts at
// 30.
NetObjectFields SomeObject(const char* name, uint32_t serverId, uint32_t parent, uint32_t prototype, uint8_t belong)
{
    return {name, serverId, parent, prototype, belong};
}

// Each record written from distinct values, its golden bytes, and how to read it and write it again.
std::vector<RecordCase> RecordCases()
{
    NetPacketInitGame init;
    // Longer than its field on purpose: nine bytes hold eight characters and a zero, so "twelveby"
    // is what travels, and the next name starts at 11.
    init.mapName = "twelvebytes!";
    init.playerObjectName = "plr3";
    init.playerServerId = 0x01020304;
    init.belong = 1100;
    init.difficulty = 2;
    init.teamCount = 3;
    init.clockOffset = -2;
    NetPacketGameStats stats;
    stats.count = 1;
    // An entry takes 11 bytes: 4 for the id, 1, and three numbers of 2. With the three bytes
    // before them, eight slots make the fixed 91 bytes, however many are in use.
    stats.players[0] = {0x11223344, 1, 0x0102, 7, 0x0300};
    NetPacketText text;
    text.name = "Password";
    text.text = "hunter2";
    text.command = CMD_CLT_PASSWORD;
    NetPacketJoinGame join;
    join.playerName = "Ab";
    join.logo = 3;
    NetPacketCreateDummyObject dummy;
    dummy.object = SomeObject("dmy", 9, kNetNoId, kNetNoId, 1);
    dummy.position = NetVector(kPoint34);
    dummy.modelName = "rock_a";
    dummy.nodeScale = 2.0f;
    NetPacketCreatePlayer player{CMD_SRV_CREATE_OBJECT, SomeObject("plr1", 0x4001, kNetNoId, 5, 0), "Ab", 2};
    NetPacketUpdateVehicle update;
    update.time = 0x01020304;
    update.vehicleServerId = 7;
    update.position = NetVector(kPoint34);
    update.controlFlags = 0x0A;
    update.angularVelocity = NetVector(kPoint34);
    // Shares a byte with the teleporting flag: gear 3 in the low bits and 0x10 for the flag give
    // the 0x13 in the golden bytes.
    update.gear = 3;
    update.teleporting = true;
    update.gunAngles = {1, 2, 3, 4, 5, 0x0600};
    update.guns = {{{0, 1, 5}, {kNoGunIndex, 0, 0}, {1, 0, 2}}};
    update.wheelOffsets = {0x7FFF, 0, 0, 0, 0, 0xFFFF};
    const NetVehicleUpdate updateBytes = update.Write();
    NetPacketUpdateVehicle still;
    still.vehicleServerId = 7;
    still.teleporting = true;
    still.guns[0].chargeState = 1;
    // The same bytes serve as base and as new state in the delta case. The packet then still
    // carries the vehicle id, 7, and its third byte, 14, is the number of bytes that follow it, 17
    // in all.
    const NetVehicleUpdate stillBytes = still.Write();
    NetPacketInitVehicle initVehicle;
    initVehicle.vehicleServerId = 5;
    // Tells how many of the slots count. A slot is 6 bytes, a hash and a float, and all are sent:
    // they fill the packet from 7 up to the chassis health at 49, used or not.
    initVehicle.numParts = 2;
    initVehicle.parts[0] = {0x1234, 1.0f};
    initVehicle.parts[1] = {0x5678, 2.0f};
    initVehicle.chassisHealth = 100.0f;
    initVehicle.brokenWheels = 0x05;
    // A delta can be read only against the base it was built from, so the lambda carries that
    // base. It is captured by value because the function is returned in the table and outlives
    // this call; a reference would dangle. The command byte is read only after the reader has
    // accepted the packet, so it exists by then.
    const auto rereadDelta = [stillBytes](std::span<const uint8_t> bytes) -> std::optional<Bytes> {
        const auto update = ReadVehicleDeltaPacket(stillBytes, bytes);
        if (!update)
            return std::nullopt;
        return BuildVehicleDeltaPacket(stillBytes, *update, bytes[1]);
    };

    // Numbers travel low byte first. Several rows pin a layout that the member order does not
    // reveal. The damage row packs 0xA and 0x3 into one byte, 0xA3. The heal row sends 0.25 before
    // 75, the reverse of the initializer. The weapon row puts its flag in the top bit of the last
    // 16 bits, so 0x0005 with true becomes 0x8005. Rows made with Golden state their full size as
    // the first argument, which the comparison checks too.
    return {
        {"simple", Reread<NetPacketSimple>,
         NetPacketSimple{CMD_SRV_FINISH_GAME}.Write(), {PACKET_SIMPLE, CMD_SRV_FINISH_GAME}},
        {"session init", Reread<NetPacketSessionInit>, NetPacketSessionInit{CMD_CLT_HELLO, 0xA1B2C3D4}.Write(),
         {PACKET_SESSION_INIT, CMD_CLT_HELLO, 0xD4, 0xC3, 0xB2, 0xA1}},
        {"text", Reread<NetPacketText>, text.Write(),
         Golden(202, PACKET_TEXT, CMD_CLT_PASSWORD,
                {{2, {'P', 'a', 's', 's', 'w', 'o', 'r', 'd'}}, {27, {'h', 'u', 'n', 't', 'e', 'r', '2'}}})},
        {"time sync", Reread<NetPacketTimeSync>, NetPacketTimeSync{CMD_TIME_SYNC, 0x10, 0x01000020, 9}.Write(),
         {PACKET_TIME_SYNC, CMD_TIME_SYNC, 0x10, 0, 0, 0, 0x20, 0, 0, 1, 9}},
        {"init game", Reread<NetPacketInitGame>, init.Write(),
         Golden(34, PACKET_INIT_GAME, CMD_SRV_INIT_GAME,
                {{2, {'t', 'w', 'e', 'l', 'v', 'e', 'b', 'y', 0}},
                 {11, {'p', 'l', 'r', '3'}},
                 {20, {4, 3, 2, 1}},
                 {24, {0x4C, 0x04, 0, 0}},
                 {28, {2, 3, 0xFE, 0xFF, 0xFF, 0xFF}}})},
        {"join game", RereadWide<NetPacketJoinGame>, join.Write(PacketCodePage()),
         Golden(47, PACKET_JOIN_GAME, CMD_CLT_JOIN, {{2, {'A', 0, 'b', 0, 0, 0}}, {42, {3}}})},
        {"delete object", Reread<NetPacketDeleteObject>, NetPacketDeleteObject{CMD_SRV_DELETE_OBJECT, 0x4005}.Write(),
         {PACKET_DELETE_OBJECT, CMD_SRV_DELETE_OBJECT, 0x05, 0x40, 0, 0}},
        {"join team", Reread<NetPacketJoinTeam>,
         NetPacketJoinTeam{CMD_SRV_JOIN_TEAM_NOTIFY, NetPacketJoinTeam::kRefused, 7}.Write(),
         {PACKET_JOIN_TEAM, CMD_SRV_JOIN_TEAM_NOTIFY, 255, 7, 0, 0, 0}},
        {"game stats", Reread<NetPacketGameStats>, stats.Write(),
         Golden(91, PACKET_GAME_STATS, CMD_SRV_UPDATE_GAME_STATS,
                {{2, {1, 0x44, 0x33, 0x22, 0x11, 1, 0x02, 0x01, 7, 0, 0x00, 0x03}}})},
        {"create object", Reread<NetPacketCreateObject>,
         NetPacketCreateObject{CMD_SRV_ADD_OBJ_TO_REPOSITORY, SomeObject("crate7", 0x14005, kNetNoId, 12, 3)}.Write(),
         Golden(30, PACKET_CREATE_OBJECT, CMD_SRV_ADD_OBJ_TO_REPOSITORY,
                {{2, {'c', 'r', 'a', 't', 'e', '7', 0}},
                 {17, {0x05, 0x40, 0x01, 0, 0xFF, 0xFF, 0xFF, 0xFF, 12, 0, 0, 0, 3}}})},
        {"create physic object", Reread<NetPacketCreatePhysicObject>,
         NetPacketCreatePhysicObject{PACKET_CREATE_PHYSIC_OBJECT, CMD_SRV_PLAY, SomeObject("a", 1, 2, 3, 4),
                                     NetVector(kPoint34), NetQuaternion()}
             .Write(),
         Golden(46, PACKET_CREATE_PHYSIC_OBJECT, CMD_SRV_PLAY,
                {{2, {'a'}}, {17, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4}}, {30, Join({kVector34, kIdentity})}})},
        {"create scene-node object", Reread<NetPacketCreatePhysicObject>,
         NetPacketCreatePhysicObject{PACKET_CREATE_SGNODE_OBJECT, CMD_SRV_CREATE_OBJECT,
                                     SomeObject("node", 6, kNetNoId, 0, 0), NetVector(), NetQuaternion()}
             .Write(),
         Golden(46, PACKET_CREATE_SGNODE_OBJECT, CMD_SRV_CREATE_OBJECT,
                {{2, {'n', 'o', 'd', 'e'}},
                 {17, {6, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
                 {30, Join({kZeroVector, kIdentity})}})},
        {"create dummy object", Reread<NetPacketCreateDummyObject>, dummy.Write(),
         Golden(80, PACKET_CREATE_DUMMY_OBJECT, CMD_SRV_CREATE_OBJECT,
                {{2, {'d', 'm', 'y'}},
                 {17, {9, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1}},
                 {30, Join({kVector34, kIdentity, {'r', 'o', 'c', 'k', '_', 'a'}})},
                 {76, {0, 0, 0, 0x40}}})},
        {"create player", RereadWide<NetPacketCreatePlayer>, player.Write(PacketCodePage()),
         Golden(75, PACKET_CREATE_PLAYER, CMD_SRV_CREATE_OBJECT,
                {{2, {'p', 'l', 'r', '1'}},
                 {17, {0x01, 0x40, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0, 0}},
                 {30, {'A', 0, 'b', 0, 0, 0}},
                 {70, {2, 0, 0, 0, 0}}})},
        {"create effect", Reread<NetPacketCreateEffect>,
         NetPacketCreateEffect{CMD_SRV_CREATE_EFFECT, 0x123, NetVector(kPoint34)}.Write(),
         Golden(14, PACKET_CREATE_EFFECT, CMD_SRV_CREATE_EFFECT, {{2, Join({{0x23, 0x01, 0, 0}, kVector34})}})},
        {"update vehicle", Reread<NetPacketUpdateVehicle>, Bytes(updateBytes.begin(), updateBytes.end()),
         Golden(85, PACKET_UPDATE_VEHICLE, CMD_SRV_UPDATE_VEHICLE,
                {{2, {4, 3, 2, 1, 7, 0, 0, 0}},
                 {10, Join({kVector34, kIdentity, {0x0A}, kZeroVector, kVector34, {0x13}, kZeroVector})},
                 {52, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0, 6}},
                 {64, {0, 1, 5, 255, 0, 0, 1, 0, 2}},
                 {73, {0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}}})},
        {"vehicle delta, nothing changed", rereadDelta,
         BuildVehicleDeltaPacket(stillBytes, stillBytes, CMD_SRV_UPDATE_VEHICLE_DELTA),
         {PACKET_SMALL_CONTAINER, CMD_SRV_UPDATE_VEHICLE_DELTA, 14, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0x04, 0x40, 0, 0}},
        {"change vehicle skin", Reread<NetPacketChangeVehicleSkin>,
         NetPacketChangeVehicleSkin{CMD_CLT_CHANGE_VEHICLE_SKIN, 0x11, 2, {0xFFC02020, 0xFF601010, 0xFFF0F0F0}}.Write(),
         Golden(19, PACKET_CHANGE_VEHICLE_SKIN, CMD_CLT_CHANGE_VEHICLE_SKIN,
                {{2, {0x11, 0, 0, 0, 2, 0x20, 0x20, 0xC0, 0xFF, 0x10, 0x10, 0x60, 0xFF, 0xF0, 0xF0, 0xF0, 0xFF}}})},
        {"client input", Reread<NetPacketClientInput>,
         NetPacketClientInput{CMD_CLT_INPUT, 5, NetVector(kPoint34)}.Write(),
         Golden(23, PACKET_CLIENT_INPUT, CMD_CLT_INPUT,
                {{2, Join({{5}, kVector34, {0xFF, 0x7F, 0xFF, 0x7F}, kZeroVector})}})},
        {"damage vehicle", Reread<NetPacketDamageVehicle>,
         NetPacketDamageVehicle{CMD_SRV_DAMAGE_VEHICLE, 0x4002, 0xBEEF, 10.0f, 0.5f, 0xA, 0x3, 1099}.Write(),
         Golden(18, PACKET_DAMAGE_VEHICLE, CMD_SRV_DAMAGE_VEHICLE,
                {{2, {0x02, 0x40, 0, 0, 0xEF, 0xBE, 0, 0, 0x20, 0x41, 0, 0, 0, 0x3F, 0xA3, 1}}})},
        {"heal vehicle", Reread<NetPacketHealVehicle>,
         NetPacketHealVehicle{CMD_SRV_HEAL_VEHICLE, 3, NetPacketHealVehicle::kBasket, 75.0f, 0.25f}.Write(),
         Golden(15, PACKET_HEAL_VEHICLE, CMD_SRV_HEAL_VEHICLE,
                {{2, {3, 0, 0, 0, 2, 0, 0, 0x80, 0x3E, 0, 0, 0x96, 0x42}}})},
        {"init vehicle", Reread<NetPacketInitVehicle>, initVehicle.Write(),
         Golden(54, PACKET_INIT_VEHICLE, CMD_SRV_INIT_VEHICLE,
                {{2, {5, 0, 0, 0, 2, 0x34, 0x12, 0, 0, 0x80, 0x3F, 0x78, 0x56, 0, 0, 0, 0x40}},
                 {49, {0, 0, 0xC8, 0x42, 0x05}}})},
        {"update weapon", Reread<NetPacketUpdateWeapon>,
         NetPacketUpdateWeapon{CMD_CLT_UPDATE_WEAPON, 1000, 2, 0x0005, true}.Write(),
         {PACKET_UPDATE_WEAPON, CMD_CLT_UPDATE_WEAPON, 0xE8, 0x03, 0, 0, 2, 0, 0, 0, 0x05, 0x80}},
        {"replace vehicle part", Reread<NetPacketReplaceVehiclePart>,
         NetPacketReplaceVehiclePart{CMD_SRV_REPLACE_VEHICLE_PART, 4, kNetNoId, 6, 0xABCD}.Write(),
         {PACKET_REPLACE_VEHICLE_PART, CMD_SRV_REPLACE_VEHICLE_PART, 4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 6, 0, 0, 0, 0xCD,
          0xAB}},
        {"create shell", Reread<NetPacketCreateShell>,
         NetPacketCreateShell{CMD_CLT_CREATE_SHELL, 0x0102, NetVector(kPoint34), NetVector()}.Write(),
         Golden(20, PACKET_CREATE_SHELL, CMD_CLT_CREATE_SHELL, {{2, Join({{0x02, 0x01}, kVector34, kZeroVector})}})},
    };
}

NetLocatorReply SomeReply()
{
    return {kNetProtocolConstant, 0x0A0B0C0D, "LAN", "demo", "dustHauler", 2, 8, 1, 23456};
}

TEST(NetPacketsTest, RecordsWriteTheirGoldenBytes)
{
    for (const auto& c : RecordCases()) {
        EXPECT_EQ(c.written, c.golden) << c.name;
        // The size must also be found from the packet's own bytes, for the delta with its length
        // byte as well as for the records of fixed size.
        EXPECT_EQ(GetPacketSize(c.written), c.written.size()) << c.name;
    }

    // The locator records carry no kind: the protocol constant and their length open them.
    const NetLocatorRequest request{kNetProtocolConstant, 0x0A0B0C0D};
    EXPECT_EQ(request.Write(),
              (Bytes{0x01, 0x00, 0x4B, 0x53, 9, 0x0D, 0x0C, 0x0B, 0x0A}));
    // Laid out without Golden, which would put a kind and a command into the first two bytes. Here
    // the first four are the protocol constant and the fifth is the record's length, 78.
    Bytes replyGolden(78, 0);
    for (const auto& [offset, value] :
         std::vector<std::pair<size_t, Bytes>>{{0, {0x01, 0x00, 0x4B, 0x53, 78, 0x0D, 0x0C, 0x0B, 0x0A}},
                                               {9, {'L', 0, 'A', 0, 'N', 0}},
                                               {49, {'d', 'e', 'm', 'o'}},
                                               {58, {'d', 'u', 's', 't', 'H', 'a', 'u', 'l', 'e', 'r'}},
                                               {73, {2, 8, 1, 0xA0, 0x5B}}})
        std::copy(value.begin(), value.end(), replyGolden.begin() + offset);
    EXPECT_EQ(SomeReply().Write(PacketCodePage()), replyGolden);
}

TEST(NetPacketsTest, EveryRecordReadsBackWhatItWroteAndRefusesItCutOrMislabelled)
{
    for (const auto& c : RecordCases()) {
        EXPECT_EQ(c.reread(c.written), c.written) << c.name;
        // Losing a single byte at the end must be enough for a refusal; no reader may fill in the
        // missing field.
        const Bytes cut(c.written.begin(), c.written.end() - 1);
        EXPECT_FALSE(c.reread(cut)) << c.name;
        Bytes mislabelled = c.written;
        // The length stays right here, so the kind byte alone has to cause the refusal.
        mislabelled[0] = PACKET_UNKNOWN;
        EXPECT_FALSE(c.reread(mislabelled)) << c.name;
    }

    const Bytes reply = SomeReply().Write(PacketCodePage());
    const auto readReply = NetLocatorReply::Read(reply, PacketCodePage());
    ASSERT_TRUE(readReply);
    EXPECT_EQ(readReply->Write(PacketCodePage()), reply);
    const Bytes request = NetLocatorRequest{kNetProtocolConstant, 77}.Write();
    EXPECT_EQ(NetLocatorRequest::Read(request)->time, 77u);
    Bytes otherProtocol = request, wrongLength = reply;
    otherProtocol[3] ^= 1;
    // Gives a reply of 78 bytes the length byte of a request, 9. The reader has to compare that
    // byte with its own record, since the protocol constant still matches.
    wrongLength[4] = 9;
    EXPECT_FALSE(NetLocatorRequest::Read(otherProtocol));
    EXPECT_FALSE(NetLocatorReply::Read(wrongLength, PacketCodePage()));
    EXPECT_FALSE(NetLocatorReply::Read(std::span(reply).first(77), PacketCodePage()));
    // Requests and replies open with the same constant, so the length is what tells them apart.
    EXPECT_FALSE(NetLocatorRequest::Read(reply));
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
    // Of these 25 letters 19 arrive: the field is 40 bytes, 20 units of two bytes, and the last
    // unit is kept for the terminator.
    join.playerName = "abcdefghijklmnopqrstuvwxy";
    const auto readJoin = NetPacketJoinGame::Read(join.Write(PacketCodePage()), PacketCodePage());
    ASSERT_TRUE(readJoin);
    EXPECT_STREQ(readJoin->playerName.c_str(), "abcdefghijklmnopqrs");
    // The logo was not set above, so 255 is the default and comes through the packet unchanged.
    EXPECT_EQ(readJoin->logo, 255);

    NetPacketGameStats stats;
    stats.count = 3;
    for (int k = 0; k < 3; ++k)
        stats.players[k] = {static_cast<uint32_t>(k + 1), 1, 20, static_cast<uint16_t>(k), 0};
    const Bytes statBytes = stats.Write();
    EXPECT_EQ(statBytes.size(), 91u);
    // Skips the kind, the command and the count, then three entries of 11 bytes; the 55 bytes left
    // over, five unused slots, must be zero.
    EXPECT_TRUE(std::all_of(statBytes.begin() + 3 + 3 * 11, statBytes.end(), [](uint8_t b) { return b == 0; }));
    const auto readStats = NetPacketGameStats::Read(statBytes);
    ASSERT_TRUE(readStats);
    EXPECT_EQ(readStats->count, 3);
    EXPECT_EQ(readStats->players[2].kills, 2);
    EXPECT_EQ(readStats->players[3].serverId, 0u);

    const auto spectate = NetPacketJoinTeam::Read(NetPacketJoinTeam{CMD_CLT_JOIN_TEAM_REQUEST, 254, 9}.Write());
    ASSERT_TRUE(spectate);
    EXPECT_EQ(spectate->team, NetPacketJoinTeam::kSpectate);

    // Damage sources 845..1100 travel unchanged; others arrive folded into that range.
    const std::vector<std::pair<int32_t, int32_t>> sources = {
        {1100, 1100}, {845, 845}, {1000, 1000}, {844, 1100}, {1101, 845}};
    // The pairs fit one byte holding 1100 - source, cut to 8 bits: 1100 is sent as 0 and 845 as
    // 255. For 844 the difference is 256, which is cut to 0 and read as 1100; for 1101 it is -1,
    // which becomes 255 and reads as 845.
    for (const auto& [sent, arrives] : sources) {
        NetPacketDamageVehicle damage;
        damage.source = sent;
        const auto read = NetPacketDamageVehicle::Read(damage.Write());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->source, arrives) << sent;
    }

    NetPacketHealVehicle heal;
    EXPECT_TRUE(heal.SetPart("CABIN"));
    EXPECT_EQ(heal.part, NetPacketHealVehicle::kCabin);
    // The whole name has to match, not just its beginning, and a refused name leaves the part as
    // it was.
    EXPECT_FALSE(heal.SetPart("CABIN_SMALL_GUN"));
    EXPECT_EQ(heal.part, NetPacketHealVehicle::kCabin);
}

TEST(NetPacketsTest, ShortMislabelledOrOverfullPacketsAreRefused)
{
    Bytes init = NetPacketInitGame{}.Write();
    init.pop_back();
    EXPECT_FALSE(NetPacketInitGame::Read(init));
    EXPECT_FALSE(NetPacketInitGame::Read(NetPacketSimple{}.Write()));
    // An empty span has no kind byte to look at, so the reader must check the length first.
    EXPECT_FALSE(NetPacketSimple::Read(Bytes{}));
    EXPECT_FALSE(NetPacketDeleteObject::Read(Bytes{PACKET_DELETE_OBJECT, CMD_SRV_DELETE_OBJECT, 1, 2, 3}));

    Bytes stats = NetPacketGameStats{}.Write();
    // Byte 2 is the count, and 9 is one more than the eight slots. The packet keeps its right
    // length, so only a check of the count can refuse it.
    stats[2] = 9;
    EXPECT_FALSE(NetPacketGameStats::Read(stats));
    Bytes parts = NetPacketInitVehicle{}.Write();
    // Byte 6 is the number of parts, after the header and the 4-byte vehicle id. One above the
    // limit is refused, and the limit itself is accepted below.
    parts[6] = NetPacketInitVehicle::kMaxParts + 1;
    EXPECT_FALSE(NetPacketInitVehicle::Read(parts));
    parts[6] = NetPacketInitVehicle::kMaxParts;
    EXPECT_TRUE(NetPacketInitVehicle::Read(parts));
}

}  // namespace

// A peer's vector longer than any writer makes would be sent on by no writer: every record that
// carries one refuses it, and takes the longest a writer makes.
TEST(NetPacketsTest, RecordsRefuseAVectorLongerThanAWriterMakes)
{
    struct VectorCase {
        const char* name;
        Bytes written;
        // Where the 8-byte vector starts in the packet, header included. Its length is in the last
        // two of those bytes; a layout change that moves the vector must move this number too.
        size_t vectorAt;
        std::function<bool(std::span<const uint8_t>)> reads;
    };
    // The readers return optionals of different types; wrapping each in a function that gives a
    // bool lets them share one table.
    const auto reads = [](auto read) {
        return [read](std::span<const uint8_t> bytes) { return read(bytes).has_value(); };
    };
    // Records with two vectors appear once for each, since a reader could check one and miss the
    // other. In the client input they are at 3 and 15, with 4 bytes between them.
    const VectorCase cases[] = {
        {"physic object", NetPacketCreatePhysicObject{}.Write(), 30, reads(NetPacketCreatePhysicObject::Read)},
        {"dummy object", NetPacketCreateDummyObject{}.Write(), 30, reads(NetPacketCreateDummyObject::Read)},
        {"effect", NetPacketCreateEffect{}.Write(), 6, reads(NetPacketCreateEffect::Read)},
        {"input target", NetPacketClientInput{}.Write(), 3, reads(NetPacketClientInput::Read)},
        {"input vehicle", NetPacketClientInput{}.Write(), 15, reads(NetPacketClientInput::Read)},
        {"shell start", NetPacketCreateShell{}.Write(), 4, reads(NetPacketCreateShell::Read)},
        {"shell direction", NetPacketCreateShell{}.Write(), 12, reads(NetPacketCreateShell::Read)},
    };
    for (const VectorCase& c : cases) {
        Bytes bytes = c.written;
        const auto setLength = [&](uint16_t length) {
            bytes[c.vectorAt + 6] = static_cast<uint8_t>(length);
            bytes[c.vectorAt + 7] = static_cast<uint8_t>(length >> 8);
        };
        // The length changes while the direction bytes stay as written, so it alone decides. The
        // limit is accepted, one more is refused, and so is 65535, the largest that 16 bits can
        // hold.
        setLength(NET_VECTOR_MAX_LEN);
        EXPECT_TRUE(c.reads(bytes)) << c.name;
        setLength(NET_VECTOR_MAX_LEN + 1);
        EXPECT_FALSE(c.reads(bytes)) << c.name;
        setLength(65535);
        EXPECT_FALSE(c.reads(bytes)) << c.name;
    }
}
