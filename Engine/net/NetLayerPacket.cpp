// Size and name tables of the game packets.
#include "Engine/net/NetLayerPacket.h"

#include "Core/Assert.h"

#include <array>

namespace tkx {

namespace {

// Indexed by the kind byte, so the entries must follow the order of NetPacketKind; a kind added
// there without an entry here would silently get size 0. Sizes include the two header bytes:
// PACKET_SIMPLE, with 2, is a header alone.
constexpr std::array<uint16_t, PACKET_KIND_COUNT> kPacketSizes = {
    0, 2, 0, 6, 202, 11, 34, 47, 30, 46, 80, 46, 75, 14, 85, 19, 23, 18, 15, 54, 6, 12, 16, 20, 91, 7, 435};

constexpr std::array<const char*, PACKET_KIND_COUNT> kPacketKindNames = {
    "PACKET_UNKNOWN", "PACKET_SIMPLE", "PACKET_SMALL_CONTAINER", "PACKET_SESSION_INIT", "PACKET_TEXT",
    "PACKET_TIME_SYNC", "PACKET_INIT_GAME", "PACKET_JOIN_GAME", "PACKET_CREATE_OBJECT",
    "PACKET_CREATE_PHYSIC_OBJECT", "PACKET_CREATE_DUMMY_OBJECT", "PACKET_CREATE_SGNODE_OBJECT",
    "PACKET_CREATE_PLAYER", "PACKET_CREATE_EFFECT", "PACKET_UPDATE_VEHICLE", "PACKET_CHANGE_VEHICLE_SKIN",
    "PACKET_CLIENT_INPUT", "PACKET_DAMAGE_VEHICLE", "PACKET_HEAL_VEHICLE", "PACKET_INIT_VEHICLE",
    "PACKET_DELETE_OBJECT", "PACKET_UPDATE_WEAPON", "PACKET_REPLACE_VEHICLE_PART", "PACKET_CREATE_SHELL",
    "PACKET_GAME_STATS", "PACKET_JOIN_TEAM", "PACKET_TEAMS_INFO"};

// In NetPacketCommand's order. An entry left out at the end would be a null pointer, not "?".
constexpr std::array<const char*, CMD_COUNT> kCommandNames = {
    "CMD_UNSPECIFIED", "CMD_TEXT_MESSAGE", "CMD_PING", "CMD_TIME_SYNC", "CMD_WRONG_PASSWORD", "CMD_QUIT",
    "CMD_QUIT_TOO_MANY_PLAYERS", "CMD_SRV_HELLO", "CMD_CLT_HELLO", "CMD_SRV_GIVE_PASSWORD",
    "CMD_CLT_PASSWORD", "CMD_SRV_INIT_GAME", "CMD_CLT_JOIN", "CMD_CLT_PLAY", "CMD_SRV_SPECTATE",
    "CMD_SRV_PLAY", "CMD_SRV_CREATE_OBJECT", "CMD_SRV_CREATE_EFFECT", "CMD_SRV_ADD_OBJ_TO_REPOSITORY",
    "CMD_SRV_UPDATE_VEHICLE", "CMD_SRV_CHANGE_VEHICLE_SKIN", "CMD_SRV_UPDATE_VEHICLE_DELTA",
    "CMD_SRV_DAMAGE_VEHICLE", "CMD_SRV_HEAL_VEHICLE", "CMD_SRV_INIT_VEHICLE", "CMD_CLT_CHANGE_VEHICLE_SKIN",
    "CMD_SRV_UPDATE_WEAPON", "CMD_SRV_DELETE_OBJECT", "CMD_CLT_INPUT", "CMD_CLT_UPDATE_WEAPON",
    "CMD_CLT_UPDATE_VEHICLE", "CMD_CLT_UPDATE_VEHICLE_DELTA", "CMD_SRV_REPLACE_VEHICLE_PART",
    "CMD_SRV_CREATE_SHELL", "CMD_CLT_CREATE_SHELL", "CMD_SRV_UPDATE_GAME_STATS", "CMD_SRV_JOIN_TEAM_NOTIFY",
    "CMD_CLT_JOIN_TEAM_REQUEST", "CMD_SRV_UPDATE_TEAMS", "CMD_SRV_FINISH_GAME"};

}  // namespace

size_t GetPacketKindSize(uint8_t kind)
{
    return kind < PACKET_KIND_COUNT ? kPacketSizes[kind] : 0;
}

size_t GetPacketSize(std::span<const uint8_t> packet)
{
    if (packet.empty())
        return 0;
    // The length byte is the third, hence the test for more than 2 bytes before it is read: a
    // value of 5 gives 8. The result is what the packet claims, which may exceed the bytes at
    // hand, so callers compare it with the span's size.
    if (packet[0] == PACKET_SMALL_CONTAINER)
        return packet.size() > 2 ? 3u + packet[2] : 0u;
    return GetPacketKindSize(packet[0]);
}

Vector<uint8_t> CopyPacket(std::span<const uint8_t> packet)
{
    const size_t packetSize = GetPacketSize(packet);
    // Only a missing size asserts; a truncated packet is turned away quietly. Bytes after the
    // packet's end are not copied.
    if (!Assert(packetSize != 0, "packetSize") || packet.size() < packetSize)
        return {};
    return Vector<uint8_t>(packet.begin(), packet.begin() + packetSize);
}

namespace {

// The loop shared by delta making and applying. Each byte is read before its place is written, so
// the result may be the same buffer as either input.
template <typename Combine>
void CombinePackets(std::span<const uint8_t> base, std::span<const uint8_t> other, std::span<uint8_t> result,
                    Combine combine)
{
    const size_t len = GetPacketSize(base);
    // The result's size is read from its own header, so the caller must fill that in first: a
    // zeroed result has size 0 and is refused against a sized base. Spans shorter than the size
    // return without an assert.
    if (!Assert(len == GetPacketSize(other), "len == GetPacketSize( next )") ||
        !Assert(len == GetPacketSize(result), "len == GetPacketSize( res )") ||
        base.size() < len || other.size() < len || result.size() < len)
        return;
    for (size_t i = 2; i < len; ++i)
        result[i] = static_cast<uint8_t>(combine(base[i], other[i]));
}

}  // namespace

// The cast back to a byte wraps the difference: base 250 and next 4 give -246, stored as 10.
// ApplyPacketDelta then makes 250 + 10 = 260, stored as 4 again.
void MakePacketDelta(std::span<const uint8_t> base, std::span<const uint8_t> next, std::span<uint8_t> result)
{
    CombinePackets(base, next, result, [](uint8_t b, uint8_t n) { return n - b; });
}

void ApplyPacketDelta(std::span<const uint8_t> base, std::span<const uint8_t> delta, std::span<uint8_t> result)
{
    CombinePackets(base, delta, result, [](uint8_t b, uint8_t d) { return b + d; });
}

const char* GetPacketKindName(uint8_t kind)
{
    return kind < PACKET_KIND_COUNT ? kPacketKindNames[kind] : "?";
}

const char* GetPacketCommandName(uint8_t command)
{
    return command < CMD_COUNT ? kCommandNames[command] : "?";
}

}  // namespace tkx
