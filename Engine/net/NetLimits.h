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
constexpr uint32_t kNetFragmentOverhead = 10 + 29;
// The smallest fragment a sender makes, at the smallest MTU. A run may not have more fragments
// than this size allows.
constexpr uint32_t kNetSmallestFragment = 576 - kNetFragmentOverhead;

// Peers of one host address that may be connecting (not yet connected) at once.
constexpr uint32_t kNetMaxConnectingPerAddress = 2;

constexpr uint32_t kNetMinimumWindow = 4096;
constexpr uint32_t kNetMaximumWindow = 32768;

}  // namespace tkx
