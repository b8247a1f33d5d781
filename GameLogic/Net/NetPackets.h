// Wire records of the game packets, built into and read from byte arrays field by field
// (little-endian, packed). Each record's Write fills exactly its kind's size; Read accepts only
// bytes that start with the record's kind and hold the whole packet, and returns nothing for
// anything else, so that a peer's short or mislabelled packet is dropped by its handler; nor does
// a record read whose NetVector is longer than any writer makes (NetVector::InRange), which
// would be sent on to the other peers.
#pragma once
#include "Core/stringtkx.h"
#include "Engine/net/NetLayerPacket.h"
#include "Engine/net/NetQuantized.h"
#include "platform/CodePages.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tkx {

using NetPacketBytes = std::vector<uint8_t>;

// The fixed 32-bit value that opens the hello packets and the LAN locator records.
constexpr uint32_t kNetProtocolConstant = 0x534B0001;
// A server id or prototype index field that names nothing (-1).
constexpr uint32_t kNetNoId = 0xFFFFFFFFu;

struct NetPacketSimple {
    uint8_t command = CMD_UNSPECIFIED;

    NetPacketBytes Write() const;
    static std::optional<NetPacketSimple> Read(std::span<const uint8_t> bytes);
};

struct NetPacketSessionInit {
    uint8_t command = CMD_SRV_HELLO;
    uint32_t protocol = kNetProtocolConstant;

    NetPacketBytes Write() const;
    static std::optional<NetPacketSessionInit> Read(std::span<const uint8_t> bytes);
};

struct NetPacketText {
    uint8_t command = CMD_TEXT_MESSAGE;
    CStr name;
    CStr text;

    NetPacketBytes Write() const;
    static std::optional<NetPacketText> Read(std::span<const uint8_t> bytes);
};

struct NetPacketTimeSync {
    uint8_t command = CMD_TIME_SYNC;
    uint32_t clientTime = 0;
    uint32_t serverTime = 0;
    uint8_t exchange = 0;

    NetPacketBytes Write() const;
    static std::optional<NetPacketTimeSync> Read(std::span<const uint8_t> bytes);
};

struct NetPacketInitGame {
    uint8_t command = CMD_SRV_INIT_GAME;
    CStr mapName;
    CStr playerObjectName;
    uint32_t playerServerId = 0;
    uint32_t belong = 0;
    uint8_t difficulty = 0;
    uint8_t teamCount = 1;
    int32_t clockOffset = 0;

    NetPacketBytes Write() const;
    static std::optional<NetPacketInitGame> Read(std::span<const uint8_t> bytes);
};

struct NetPacketJoinGame {
    uint8_t command = CMD_CLT_JOIN;
    CStr playerName;
    uint8_t logo = 255;
    uint32_t reserved = 0;

    NetPacketBytes Write(const platform::CodePageInfo& codePage) const;
    static std::optional<NetPacketJoinGame> Read(std::span<const uint8_t> bytes, const platform::CodePageInfo& codePage);
};

struct NetPacketDeleteObject {
    uint8_t command = CMD_SRV_DELETE_OBJECT;
    uint32_t serverId = 0;

    NetPacketBytes Write() const;
    static std::optional<NetPacketDeleteObject> Read(std::span<const uint8_t> bytes);
};

struct NetPacketJoinTeam {
    static constexpr uint8_t kSpectate = 254;
    static constexpr uint8_t kRefused = 255;

    uint8_t command = CMD_CLT_JOIN_TEAM_REQUEST;
    uint8_t team = 0;
    uint32_t playerServerId = 0;

    NetPacketBytes Write() const;
    static std::optional<NetPacketJoinTeam> Read(std::span<const uint8_t> bytes);
};

struct NetPacketGameStats {
    static constexpr int kMaxPlayers = 8;

    struct Player {
        uint32_t serverId = 0;
        uint8_t status = 0;
        uint16_t ping = 0;
        uint16_t kills = 0;
        uint16_t deaths = 0;
    };

    uint8_t command = CMD_SRV_UPDATE_GAME_STATS;
    uint8_t count = 0;
    std::array<Player, kMaxPlayers> players{};

    NetPacketBytes Write() const;
    // A count above eight is refused.
    static std::optional<NetPacketGameStats> Read(std::span<const uint8_t> bytes);
};

struct NetPacketTeamsInfo {
    static constexpr int SC_MAX_TEAMS = 8;

    struct Team {
        int32_t belong = 0;  // 16 bits on the wire, sign-extended when read
        std::array<uint32_t, 3> colors{};
        CStr name;
    };

    uint8_t command = CMD_SRV_UPDATE_TEAMS;
    // As received: a reader of the teams caps it at SC_MAX_TEAMS.
    uint8_t count = 0;
    std::array<Team, SC_MAX_TEAMS> teams{};

    NetPacketBytes Write(const platform::CodePageInfo& codePage) const;
    static std::optional<NetPacketTeamsInfo> Read(std::span<const uint8_t> bytes, const platform::CodePageInfo& codePage);
};

}  // namespace tkx
