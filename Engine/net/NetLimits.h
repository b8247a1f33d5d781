// Bounds the reliable layer holds everything a remote sends to, so that a hostile or broken peer
// can neither make a host allocate without limit nor stall it. A legitimate sender stays far
// inside them: its window keeps at most 32 KiB of reliable payload in flight.
#pragma once
#include <cstdint>

namespace tkx {

// A reliable message or fragment run numbered further ahead of what the channel has delivered
// is dropped.
constexpr uint32_t kNetMaxReliableAhead = 65536;
// Heap bytes that messages received from one peer may hold until they are delivered: records,
// payloads and reassembly state as the allocator counts them, whatever the payloads' sizes.
constexpr uint32_t kNetMaxUndeliveredBytes = 1u << 20;
// The largest payload a fragment run may announce.
constexpr uint32_t kNetMaxFragmentTotal = 256u * 1024;
// What every fragment carries besides its bytes: the datagram header and the fragment message's
// fixed part. A connection's fragment size is its MTU less this.
constexpr uint32_t kNetFragmentOverhead = 14 + 29;
// The smallest fragment a sender makes, at the smallest MTU. A run may not have more fragments
// than this size allows.
constexpr uint32_t kNetSmallestFragment = 576 - kNetFragmentOverhead;

// Connection attempts of one host address that a host answers at once (not yet completed): a
// newer request from the address has its oldest attempt give its slot up (NetHost::SlotForRequest).
constexpr uint32_t kNetMaxConnectingPerAddress = 2;
// A connection request is repeated this often until it is answered, without growing: no round
// trip is known yet, and a LAN answers well within it; one unanswered for 5 s is given up. A
// host answers each repeat of a pending attempt's request again, so that a lost answer or
// acknowledgement costs one repeat.
constexpr uint32_t kNetConnectRepeat = 200;
// An attempt not completed this long after its request is dropped from its slot.
constexpr uint32_t kNetAttemptLifetime = 5000;
// An attempt out of its slot (given way to a newer request, or dropped) can still be completed
// this long after its request: a requester whose acknowledgements of the answer were lost gets
// in with its next datagram, under the loss a LAN can have.
constexpr uint32_t kNetAttemptCompletionTime = 20000;

// The shortest first-send time-out of a reliable message: a few frames of a game that services
// its host once a frame, so that a remote is not sent to again before it could answer.
constexpr uint32_t kNetLeastRoundTripTimeout = 50;
// The longest first-send time-out of a reliable message, whatever round trips the peer's
// acknowledgements make it out to have: a silent peer is given up in well under a minute.
constexpr uint32_t kNetMaxRoundTripTimeout = 5000;

// Heap bytes a peer's outgoing queues may hold: messages waiting to be sent or acknowledged and
// the payload bytes they carry. A peer past them is given up: it takes far less than it is sent.
constexpr uint32_t kNetMaxQueuedBytes = 8u << 20;

// What a connection may have decoded of compressed message areas, in units of decoding work: a
// coded byte costs the dictionary decoder about one, the Huffman decoder, which walks its tree
// bit by bit, about kNetHuffmanByteWork. The budget fills at its rate up to the burst, and a
// compressed datagram past it is dropped undecoded. A stream of well-compressed datagrams as
// fast as loopback carries stays inside; a flood of Huffman-coded noise on one connection gets
// about 4 MB a second decoded, a sixth of a processor or less.
constexpr uint32_t kNetDecodeWorkPerSecond = 64u << 20;
constexpr uint32_t kNetDecodeWorkBurst = 4u << 20;
constexpr uint32_t kNetHuffmanByteWork = 16;

constexpr uint32_t kNetMinimumWindow = 4096;
constexpr uint32_t kNetMaximumWindow = 32768;

}  // namespace tkx
