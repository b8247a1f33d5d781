// Bounds the reliable layer holds everything a remote sends to, so that a hostile or broken peer
// can neither make a host allocate without limit nor stall it. A legitimate sender stays far
// inside them: its window keeps at most 32 KiB of reliable payload in flight.
#pragma once
#include <cstdint>

namespace tkx {

// A reliable message or fragment run numbered further ahead of what the channel has delivered
// is dropped.
constexpr uint32_t kNetMaxReliableAhead = 65536;
// Payload bytes received from one peer and not yet delivered (reassembly buffers included).
constexpr uint32_t kNetMaxUndeliveredBytes = 1u << 20;
// The largest payload a fragment run may announce.
constexpr uint32_t kNetMaxFragmentTotal = 256u * 1024;
// The smallest fragment a sender makes: the smallest MTU less the datagram header and the
// fragment message's fixed part. A run may not have more fragments than this size allows.
constexpr uint32_t kNetSmallestFragment = 576 - 10 - 29;

constexpr uint32_t kNetMinimumWindow = 4096;
constexpr uint32_t kNetMaximumWindow = 32768;

}  // namespace tkx
