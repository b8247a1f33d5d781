// The records that a peer's queues hold: messages waiting to be sent or awaiting their
// acknowledgement, received payload messages waiting for delivery, and acknowledgements to
// send. Each record lives in exactly one queue at a time; removing it without passing it on
// deletes it, and deleting a command releases its payload's reference.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Engine/net/NetWireFormat.h"

#include <cstdint>
#include <deque>

namespace tkx {

class NetPayload;

struct NetOutgoingCommand : KernelHeap {
    NetOutgoingCommand() = default;
    NetOutgoingCommand(const NetOutgoingCommand&) = delete;
    NetOutgoingCommand& operator=(const NetOutgoingCommand&) = delete;
    ~NetOutgoingCommand();

    uint32_t reliableSequence = 0;
    uint32_t unreliableSequence = 0;
    uint32_t sentTime = 0;
    uint32_t roundTripTimeout = 0;
    uint32_t roundTripTimeoutLimit = 0;
    uint32_t fragmentOffset = 0;
    uint16_t fragmentLength = 0;
    // The header (its length still without payload bytes) and fixed part of the message.
    NetMessage message;
    NetPayload* payload = nullptr;  // one reference held
};

struct NetIncomingCommand : KernelHeap {
    NetIncomingCommand() = default;
    NetIncomingCommand(const NetIncomingCommand&) = delete;
    NetIncomingCommand& operator=(const NetIncomingCommand&) = delete;
    ~NetIncomingCommand();

    uint32_t reliableSequence = 0;
    uint32_t unreliableSequence = 0;
    uint32_t fragmentCount = 0;
    uint32_t fragmentsRemaining = 0;
    uint32_t* fragments = nullptr;  // fragmentCount bits, kernel heap; null without fragments
    NetMessage message;
    NetPayload* payload = nullptr;  // one reference held
};

struct NetAcknowledgement : KernelHeap {
    uint32_t sentTime = 0;  // of the datagram that carried the message
    NetMessageHeader message;
};

template <class T> using NetQueue = std::deque<T*, KernelAllocator<T*>>;

// Deletes every record of the queue and empties it.
template <class T> void NetClearQueue(NetQueue<T>& queue)
{
    for (T* record : queue)
        delete record;
    queue.clear();
}

struct NetChannel {
    uint32_t outgoingReliableSequence = 0;
    uint32_t outgoingUnreliableSequence = 0;
    uint32_t incomingReliableSequence = 0;
    uint32_t incomingUnreliableSequence = 0;
    NetQueue<NetIncomingCommand> incomingReliable;
    NetQueue<NetIncomingCommand> incomingUnreliable;
};

}  // namespace tkx
