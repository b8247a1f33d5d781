// Names of the connection states.
#include "GameLogic/Net/NetConnectionStates.h"

namespace ai {

namespace {

// Indexed by the state's value, so the order must follow NetConnectionState exactly. A state added
// to the enum without a name here would leave a null pointer in the table, not a "?".
constexpr const char* kStateNames[NS_COUNT] = {
    "NS_DOWN",         "NS_ERROR",         "NS_SRV_HELLO_SENT",    "NS_SRV_SECURITY_INIT",
    "NS_SRV_TIME_SYNC", "NS_SRV_REQUESTING_PASSWORD", "NS_SRV_INITIALIZING", "NS_SRV_PLAYING",
    "NS_SRV_GAME_FINISHED", "NS_SRV_DISCONNECTED", "NS_CLT_CONNECTED", "NS_CLT_GOT_HELLO",
    "NS_CLT_SENT_PASSWORD", "NS_CLT_PLAYING", "NS_CLT_GAME_FINISHED", "NS_CLT_DISCONNECTED",
};

}  // namespace

const char* GetConnectionStateName(int state)
{
    return state >= 0 && state < NS_COUNT ? kStateNames[state] : "?";
}

}  // namespace ai
