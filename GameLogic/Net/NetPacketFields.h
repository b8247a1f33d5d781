// What the byte layouts of the game packet records share: a fresh packet of a kind's size with
// its two header bytes, and the check that received bytes hold a whole packet of a kind.
#pragma once
#include "GameLogic/Net/NetPackets.h"

namespace tkx {

inline NetPacketBytes BeginPacket(NetPacketKind kind, uint8_t command)
{
    NetPacketBytes bytes(GetPacketKindSize(kind), 0);
    bytes[0] = kind;
    bytes[1] = command;
    return bytes;
}

// The packet's bytes when they start with the kind and hold its whole fixed size, else null.
inline const uint8_t* WholePacket(std::span<const uint8_t> bytes, NetPacketKind kind)
{
    if (bytes.empty() || bytes[0] != kind || bytes.size() < GetPacketKindSize(kind))
        return nullptr;
    return bytes.data();
}

}  // namespace tkx
