// One LAN game found by the locator: made from a server's reply and handed to the interface
// with the application event AE_SERVER_FOUND, which owns it.
#pragma once
#include "Core/stringtkx.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/net/NetAddress.h"

#include <cstdint>

namespace tkx {
struct NetLocatorReply;
}  // namespace tkx

namespace ai {

// Application event: a server answered the locator; the event's object is its ServerDescription.
constexpr int AE_SERVER_FOUND = 66575;

struct ServerDescription final : tkx::ApplicationEventObject {
    // The reverse-lookup name of the server's address, or its dotted form when that name
    // resolves to another address.
    CStr hostText;
    // The replying host with the game port of the reply.
    tkx::NetAddress address;
    // Half the round trip in ms.
    int32_t ping = 0;
    CStr description;
    CStr mapName;
    CStr vehicle;
    uint8_t players = 0;
    uint8_t maxPlayers = 0;
    uint8_t teamCount = 0;
};

// The description of the reply from sender, read at now (the kernel timer's real time in ms).
ServerDescription MakeServerDescription(const tkx::NetLocatorReply& reply, const tkx::NetAddress& sender,
                                        uint32_t now);

}  // namespace ai
