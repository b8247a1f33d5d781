// The engine's millisecond clock: CLOCK_MONOTONIC in milliseconds, wrapping at 2^32 like a
// 32-bit tick count. The timer reads it as its performance counter and the profiler as its tick
// count; both take the clock as a function so that tests can drive time themselves.
#pragma once
#include <cstdint>

namespace platform {

// A source of milliseconds; only differences between two readings mean anything.
using MillisecondClock = uint32_t (*)();

uint32_t MonotonicMilliseconds();

}  // namespace platform
