// The game packets' common rules: the kind byte and the command byte that open every packet,
// the size that follows from the kind, and the kind and command names for the packet logs.
#pragma once
#include "Core/KernelAllocator.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tkx {

enum NetPacketKind : uint8_t {
    PACKET_UNKNOWN,
    PACKET_SIMPLE,
    PACKET_SMALL_CONTAINER,
    PACKET_SESSION_INIT,
    PACKET_TEXT,
    PACKET_TIME_SYNC,
    PACKET_INIT_GAME,
    PACKET_JOIN_GAME,
    PACKET_CREATE_OBJECT,
    PACKET_CREATE_PHYSIC_OBJECT,
    PACKET_CREATE_DUMMY_OBJECT,
    PACKET_CREATE_SGNODE_OBJECT,
    PACKET_CREATE_PLAYER,
    PACKET_CREATE_EFFECT,
    PACKET_UPDATE_VEHICLE,
    PACKET_CHANGE_VEHICLE_SKIN,
    PACKET_CLIENT_INPUT,
    PACKET_DAMAGE_VEHICLE,
    PACKET_HEAL_VEHICLE,
    PACKET_INIT_VEHICLE,
    PACKET_DELETE_OBJECT,
    PACKET_UPDATE_WEAPON,
    PACKET_REPLACE_VEHICLE_PART,
    PACKET_CREATE_SHELL,
    PACKET_GAME_STATS,
    PACKET_JOIN_TEAM,
    PACKET_TEAMS_INFO,
    PACKET_KIND_COUNT
};

enum NetPacketCommand : uint8_t {
    CMD_UNSPECIFIED,
    CMD_TEXT_MESSAGE,
    CMD_PING,
    CMD_TIME_SYNC,
    CMD_WRONG_PASSWORD,
    CMD_QUIT,
    CMD_QUIT_TOO_MANY_PLAYERS,
    CMD_SRV_HELLO,
    CMD_CLT_HELLO,
    CMD_SRV_GIVE_PASSWORD,
    CMD_CLT_PASSWORD,
    CMD_SRV_INIT_GAME,
    CMD_CLT_JOIN,
    CMD_CLT_PLAY,
    CMD_SRV_SPECTATE,
    CMD_SRV_PLAY,
    CMD_SRV_CREATE_OBJECT,
    CMD_SRV_CREATE_EFFECT,
    CMD_SRV_ADD_OBJ_TO_REPOSITORY,
    CMD_SRV_UPDATE_VEHICLE,
    CMD_SRV_CHANGE_VEHICLE_SKIN,
    CMD_SRV_UPDATE_VEHICLE_DELTA,
    CMD_SRV_DAMAGE_VEHICLE,
    CMD_SRV_HEAL_VEHICLE,
    CMD_SRV_INIT_VEHICLE,
    CMD_CLT_CHANGE_VEHICLE_SKIN,
    CMD_SRV_UPDATE_WEAPON,
    CMD_SRV_DELETE_OBJECT,
    CMD_CLT_INPUT,
    CMD_CLT_UPDATE_WEAPON,
    CMD_CLT_UPDATE_VEHICLE,
    CMD_CLT_UPDATE_VEHICLE_DELTA,
    CMD_SRV_REPLACE_VEHICLE_PART,
    CMD_SRV_CREATE_SHELL,
    CMD_CLT_CREATE_SHELL,
    CMD_SRV_UPDATE_GAME_STATS,
    CMD_SRV_JOIN_TEAM_NOTIFY,
    CMD_CLT_JOIN_TEAM_REQUEST,
    CMD_SRV_UPDATE_TEAMS,
    CMD_SRV_FINISH_GAME,
    CMD_COUNT
};

// The length of the packet that starts the bytes: 3 + its length byte for a small container, the
// kind's fixed size otherwise. 0 for PACKET_UNKNOWN, for a kind byte beyond the table (a peer's
// bad packet, to be dropped) and for a small container too short to hold its length byte.
size_t GetPacketSize(std::span<const uint8_t> packet);
// The fixed size of a kind; 0 for PACKET_UNKNOWN, PACKET_SMALL_CONTAINER and unknown kinds.
size_t GetPacketKindSize(uint8_t kind);

// The packet's GetPacketSize bytes, copied into kernel memory. A packet without a size asserts
// "packetSize"; it, and bytes shorter than their size, give an empty copy.
Vector<uint8_t> CopyPacket(std::span<const uint8_t> packet);

// Byte-wise difference and sum over bytes 2..size - 1 of packets of one size, modulo 256; the
// result's header bytes stay as they are. Packets whose sizes differ assert and leave the result
// unchanged.
void MakePacketDelta(std::span<const uint8_t> base, std::span<const uint8_t> next, std::span<uint8_t> result);
void ApplyPacketDelta(std::span<const uint8_t> base, std::span<const uint8_t> delta, std::span<uint8_t> result);

// "PACKET_..." and "CMD_..." as text; "?" for a value beyond the tables.
const char* GetPacketKindName(uint8_t kind);
const char* GetPacketCommandName(uint8_t command);

}  // namespace tkx
