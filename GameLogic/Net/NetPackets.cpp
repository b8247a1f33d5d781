// Byte layouts of the game packet records.
#include "GameLogic/Net/NetPackets.h"

#include "Engine/net/NetByteOrder.h"
#include "GameLogic/Net/NetPacketFields.h"
#include "GameLogic/Net/NetTextFields.h"

namespace tkx {

NetPacketBytes NetPacketSimple::Write() const
{
    // The command in the header is all this record carries, so nothing is stored behind it.
    return BeginPacket(PACKET_SIMPLE, command);
}

std::optional<NetPacketSimple> NetPacketSimple::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_SIMPLE);
    // Reading at[1] and later offsets is allowed only after this test, because WholePacket returns
    // null for a short packet or another kind. The other Read methods rely on the same order.
    if (!at)
        return std::nullopt;
    return NetPacketSimple{at[1]};
}

NetPacketBytes NetPacketSessionInit::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_SESSION_INIT, command);
    NetStoreLittle32(&bytes[2], protocol);
    return bytes;
}

std::optional<NetPacketSessionInit> NetPacketSessionInit::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_SESSION_INIT);
    if (!at)
        return std::nullopt;
    // The protocol value is returned as received, without comparing it with kNetProtocolConstant.
    // A mismatch is therefore for the caller to detect.
    return NetPacketSessionInit{at[1], NetLoadLittle32(at + 2)};
}

NetPacketBytes NetPacketText::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_TEXT, command);
    // The name's 25 bytes end at 26 and the text's 175 bytes run from 27 to 201. Read repeats
    // these numbers, so a changed width has to be changed there too.
    WriteNarrowText(&bytes[2], 25, name.c_str());
    WriteNarrowText(&bytes[27], 175, text.c_str());
    return bytes;
}

std::optional<NetPacketText> NetPacketText::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_TEXT);
    if (!at)
        return std::nullopt;
    return NetPacketText{at[1], ReadNarrowText(at + 2, 25), ReadNarrowText(at + 27, 175)};
}

NetPacketBytes NetPacketTimeSync::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_TIME_SYNC, command);
    NetStoreLittle32(&bytes[2], clientTime);
    NetStoreLittle32(&bytes[6], serverTime);
    // The two times fill bytes 2 to 9, four bytes each, which leaves the exchange number at 10.
    bytes[10] = exchange;
    return bytes;
}

std::optional<NetPacketTimeSync> NetPacketTimeSync::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_TIME_SYNC);
    if (!at)
        return std::nullopt;
    return NetPacketTimeSync{at[1], NetLoadLittle32(at + 2), NetLoadLittle32(at + 6), at[10]};
}

NetPacketBytes NetPacketInitGame::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_INIT_GAME, command);
    // Two fields of nine bytes each, 2 to 10 and 11 to 19, put the player's server id at 20.
    WriteNarrowText(&bytes[2], 9, mapName.c_str());
    WriteNarrowText(&bytes[11], 9, playerObjectName.c_str());
    NetStoreLittle32(&bytes[20], playerServerId);
    NetStoreLittle32(&bytes[24], belong);
    bytes[28] = difficulty;
    bytes[29] = teamCount;
    // The offset can be negative and travels as its unsigned bit pattern: -5 is stored as
    // 0xFFFFFFFB, and the cast in Read turns it back into -5.
    NetStoreLittle32(&bytes[30], static_cast<uint32_t>(clockOffset));
    return bytes;
}

std::optional<NetPacketInitGame> NetPacketInitGame::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_INIT_GAME);
    if (!at)
        return std::nullopt;
    // Starts from the defaults and assigns by name, so this reader does not depend on the
    // declaration order as the brace-initialised ones do.
    NetPacketInitGame packet;
    packet.command = at[1];
    packet.mapName = ReadNarrowText(at + 2, 9);
    packet.playerObjectName = ReadNarrowText(at + 11, 9);
    packet.playerServerId = NetLoadLittle32(at + 20);
    packet.belong = NetLoadLittle32(at + 24);
    packet.difficulty = at[28];
    packet.teamCount = at[29];
    packet.clockOffset = static_cast<int32_t>(NetLoadLittle32(at + 30));
    return packet;
}

NetPacketBytes NetPacketJoinGame::Write(const platform::CodePageInfo& codePage) const
{
    NetPacketBytes bytes = BeginPacket(PACKET_JOIN_GAME, command);
    // The name has the 40 bytes from 2 to 41, the same space as in the create-player record, and
    // the logo follows at 42.
    WriteWideText(&bytes[2], playerName.c_str(), codePage);
    bytes[42] = logo;
    NetStoreLittle32(&bytes[43], reserved);
    return bytes;
}

std::optional<NetPacketJoinGame> NetPacketJoinGame::Read(std::span<const uint8_t> bytes,
                                                         const platform::CodePageInfo& codePage)
{
    const uint8_t* at = WholePacket(bytes, PACKET_JOIN_GAME);
    if (!at)
        return std::nullopt;
    return NetPacketJoinGame{at[1], ReadWideText(at + 2, codePage), at[42], NetLoadLittle32(at + 43)};
}

NetPacketBytes NetPacketDeleteObject::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_DELETE_OBJECT, command);
    NetStoreLittle32(&bytes[2], serverId);
    return bytes;
}

std::optional<NetPacketDeleteObject> NetPacketDeleteObject::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_DELETE_OBJECT);
    if (!at)
        return std::nullopt;
    return NetPacketDeleteObject{at[1], NetLoadLittle32(at + 2)};
}

NetPacketBytes NetPacketJoinTeam::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_JOIN_TEAM, command);
    // The team is a single byte, so the id behind it starts at 3. The special values kSpectate and
    // kRefused pass through here like any team number.
    bytes[2] = team;
    NetStoreLittle32(&bytes[3], playerServerId);
    return bytes;
}

std::optional<NetPacketJoinTeam> NetPacketJoinTeam::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_JOIN_TEAM);
    if (!at)
        return std::nullopt;
    return NetPacketJoinTeam{at[1], at[2], NetLoadLittle32(at + 3)};
}

NetPacketBytes NetPacketGameStats::Write() const
{
    NetPacketBytes bytes = BeginPacket(PACKET_GAME_STATS, command);
    bytes[2] = count;
    // All eight slots are written whatever the count says, because the packet has a fixed size.
    // Slots past the count carry whatever the array holds.
    for (int k = 0; k < kMaxPlayers; ++k) {
        // A player takes 11 bytes: four for the id, one for the status and two each for ping,
        // kills and deaths. The last one, k = 7, starts at 80 and ends at 90.
        uint8_t* record = &bytes[3 + 11 * k];
        NetStoreLittle32(record, players[k].serverId);
        record[4] = players[k].status;
        NetStoreLittle16(record + 5, players[k].ping);
        NetStoreLittle16(record + 7, players[k].kills);
        NetStoreLittle16(record + 9, players[k].deaths);
    }
    return bytes;
}

std::optional<NetPacketGameStats> NetPacketGameStats::Read(std::span<const uint8_t> bytes)
{
    const uint8_t* at = WholePacket(bytes, PACKET_GAME_STATS);
    // A count of 8 is accepted and 9 is refused, so code that loops up to count stays inside the
    // players array.
    if (!at || at[2] > kMaxPlayers)
        return std::nullopt;
    NetPacketGameStats packet;
    packet.command = at[1];
    packet.count = at[2];
    for (int k = 0; k < kMaxPlayers; ++k) {
        const uint8_t* record = at + 3 + 11 * k;
        packet.players[k] = {NetLoadLittle32(record), record[4], NetLoadLittle16(record + 5),
                             NetLoadLittle16(record + 7), NetLoadLittle16(record + 9)};
    }
    return packet;
}

NetPacketBytes NetPacketTeamsInfo::Write(const platform::CodePageInfo& codePage) const
{
    NetPacketBytes bytes = BeginPacket(PACKET_TEAMS_INFO, command);
    bytes[2] = count;
    for (int k = 0; k < SC_MAX_TEAMS; ++k) {
        // A team takes 54 bytes: two for the belong, twelve for three colours and forty for the
        // name. Team 7 starts at 381.
        uint8_t* record = &bytes[3 + 54 * k];
        // Only the low 16 bits are sent, so the belong has to lie between -32768 and 32767 to
        // arrive unchanged; 40000 would be read back as -25536.
        NetStoreLittle16(record, static_cast<uint16_t>(teams[k].belong));
        for (int c = 0; c < 3; ++c)
            NetStoreLittle32(record + 2 + 4 * c, teams[k].colors[c]);
        WriteWideText(record + 14, teams[k].name.c_str(), codePage);
    }
    return bytes;
}

std::optional<NetPacketTeamsInfo> NetPacketTeamsInfo::Read(std::span<const uint8_t> bytes,
                                                           const platform::CodePageInfo& codePage)
{
    const uint8_t* at = WholePacket(bytes, PACKET_TEAMS_INFO);
    if (!at)
        return std::nullopt;
    NetPacketTeamsInfo packet;
    packet.command = at[1];
    packet.count = at[2];
    // All eight teams are loaded whatever the count is, so the loop stays inside the packet and
    // the array even for a large count.
    for (int k = 0; k < SC_MAX_TEAMS; ++k) {
        const uint8_t* record = at + 3 + 54 * k;
        Team& team = packet.teams[k];
        // The cast to a signed 16-bit value must come before the widening: 0xFFFF becomes -1 this
        // way, but would otherwise become 65535.
        team.belong = static_cast<int16_t>(NetLoadLittle16(record));
        for (int c = 0; c < 3; ++c)
            team.colors[c] = NetLoadLittle32(record + 2 + 4 * c);
        team.name = ReadWideText(record + 14, codePage);
    }
    return packet;
}

}  // namespace tkx
