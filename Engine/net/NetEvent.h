// What a service call of the reliable layer reports to the application: a peer connected, a
// peer disconnected (with the data of its disconnect message, 0 after a time-out), or a payload
// arrived on a channel. A receive event carries one reference to its payload, which the
// application releases.
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

namespace tkx {

class NetPeer;
class NetPayload;

enum NetEventType : uint32_t {
    NET_EVENT_NONE = 0,
    NET_EVENT_CONNECT = 1,
    NET_EVENT_DISCONNECT = 2,
    NET_EVENT_RECEIVE = 3,
};

struct NetEvent {
    uint32_t type = NET_EVENT_NONE;
    NetPeer* peer = nullptr;
    uint8_t channel = 0xFF;
    uint32_t data = 0;
    NetPayload* payload = nullptr;
};

using NetEventList = Vector<NetEvent>;

}  // namespace tkx
