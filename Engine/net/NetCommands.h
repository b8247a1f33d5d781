// The records that a peer's queues hold: messages waiting to be sent or awaiting their
// acknowledgement, received payload messages waiting for delivery, and acknowledgements to
// send. Each record lives in exactly one queue at a time; removing it without passing it on
// deletes it, and deleting a command releases its payload's reference.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Engine/net/NetReliableWindow.h"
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

    // The heap bytes a queued command that sends this many payload bytes holds: the record and
    // the queue's pointer to it, and the bytes it sends (a payload shared by fragments is
    // charged to each for its own bytes).
    static uint32_t HeapBytesFor(uint32_t payloadBytes);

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

// A received payload message waiting for delivery, or a fragment run being reassembled: a run
// is complete once every fragment number came and every byte of its payload was written.
struct NetIncomingCommand : KernelHeap {
    NetIncomingCommand() = default;
    NetIncomingCommand(const NetIncomingCommand&) = delete;
    NetIncomingCommand& operator=(const NetIncomingCommand&) = delete;
    ~NetIncomingCommand();

    // The heap bytes a record with this payload length and fragment count holds: the record,
    // its payload, and a run's bit sets.
    static uint32_t HeapBytesFor(uint32_t payloadLength, uint32_t fragmentCount);
    // The bit sets of a run of fragmentCount fragments over the payload; false when they cannot
    // be allocated.
    bool StartRun(uint32_t count);
    // Copies a fragment into the run's payload unless its number came before.
    void AddFragment(uint32_t number, uint32_t offset, const uint8_t* bytes, uint32_t length);
    bool IsComplete() const { return fragmentsRemaining == 0 && missingBytes == 0; }

    uint32_t reliableSequence = 0;
    uint32_t unreliableSequence = 0;
    uint32_t fragmentCount = 0;
    uint32_t fragmentsRemaining = 0;
    uint32_t missingBytes = 0;  // bytes of a run's payload no fragment has written yet
    // A run's bits, kernel heap: fragmentCount bits of the numbers that came, then from the next
    // word one bit for each payload byte written. Null without fragments.
    uint32_t* fragments = nullptr;
    uint32_t heapBytes = 0;  // what HeapBytesFor gave when it was queued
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
    NetReliableWindow incomingReliable;
    NetQueue<NetIncomingCommand> incomingUnreliable;
};

}  // namespace tkx
