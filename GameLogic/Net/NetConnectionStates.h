// The protocol states of a network connection: which handshake step a participant has reached,
// on the server's side (NS_SRV_*) or the client's (NS_CLT_*). The dispatch picks a packet's
// handler by the state of its connection and the packet's command.
#pragma once
#include <cstdint>

namespace ai {

enum NetConnectionState : int32_t {
    NS_DOWN,
    NS_ERROR,
    NS_SRV_HELLO_SENT,
    NS_SRV_SECURITY_INIT,
    NS_SRV_TIME_SYNC,
    NS_SRV_REQUESTING_PASSWORD,
    NS_SRV_INITIALIZING,
    NS_SRV_PLAYING,
    NS_SRV_GAME_FINISHED,
    NS_SRV_DISCONNECTED,
    NS_CLT_CONNECTED,
    NS_CLT_GOT_HELLO,
    NS_CLT_SENT_PASSWORD,
    NS_CLT_PLAYING,
    NS_CLT_GAME_FINISHED,
    NS_CLT_DISCONNECTED,
    NS_COUNT
};

// "NS_..." as text; "?" for a value beyond the table.
const char* GetConnectionStateName(int state);

}  // namespace ai
