// The two records of the LAN server locator: a client's request and a server's reply. They travel
// in plain UDP datagrams, outside the connection layer, with no kind or command byte: each opens
// with the protocol constant and a length byte that also tells them apart. A datagram may hold
// several records back to back; Read looks at the record at the start of the bytes only.
#pragma once
#include "Core/stringtkx.h"
#include "GameLogic/Net/NetPackets.h"
#include "platform/CodePages.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tkx {

struct NetLocatorRequest {
    static constexpr uint8_t kSize = 9;

    uint32_t protocol = kNetProtocolConstant;
    // The sender's engine timer in milliseconds.
    uint32_t time = 0;

    NetPacketBytes Write() const;
    // Nothing unless the bytes open with the protocol constant and the request's length byte.
    static std::optional<NetLocatorRequest> Read(std::span<const uint8_t> bytes);
};

struct NetLocatorReply {
    static constexpr uint8_t kSize = 78;

    uint32_t protocol = kNetProtocolConstant;
    // Copied from the request.
    uint32_t time = 0;
    CStr gameDescription;
    CStr mapName;
    CStr vehiclePrototype;
    uint8_t players = 0;
    uint8_t maxPlayers = 0;
    uint8_t teamCount = 0;
    uint16_t gamePort = 0;

    NetPacketBytes Write(const platform::CodePageInfo& codePage) const;
    // Nothing unless the bytes open with the protocol constant and hold a whole reply.
    static std::optional<NetLocatorReply> Read(std::span<const uint8_t> bytes, const platform::CodePageInfo& codePage);
};

}  // namespace tkx
