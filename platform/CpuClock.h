// Processor time-stamp counter and the monotonic clock, used to measure the processor's clock.
#pragma once
#include <cstdint>

namespace platform {

// True when the processor has a time-stamp counter (identification leaf 1, feature bit 4).
bool HasTimeStampCounter();

// Serialises the processor and reads its time-stamp counter.
uint64_t ReadTimeStampCounter();

// The monotonic clock in nanoseconds, the engine's performance counter.
int64_t MonotonicNanoseconds();

}  // namespace platform
