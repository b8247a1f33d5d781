// The settings of a network game that the server announces and its packets carry: what the LAN
// locator reply describes, what INIT_GAME tells a joining client, and the clock offset a client
// adds to its time stamps. A fresh record holds empty texts and zeros, one team and eight players.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

struct NetGameSettings {
    CStr gameDescription;
    uint16_t gamePort = 0;
    // Compared with a joining client's password, exactly; never logged.
    CStr password;
    CStr mapName;
    CStr vehiclePrototype;
    int32_t difficulty = 0;
    uint8_t teamCount = 1;
    uint8_t maxPlayers = 8;
    // Milliseconds.
    int32_t timeLimit = 0;
    int32_t fragLimit = 0;
    // Milliseconds: the server's time minus this machine's.
    int32_t clockOffset = 0;
};

}  // namespace tkx
