// The net clock: one millisecond count shared by every time stamp of the net layer, with
// comparisons that stay right across the 32-bit wrap as long as the two times lie within one
// day of each other. The clock reads a live monotonic millisecond count (the host is serviced
// from the client's pre-update thread while a map loads, when the engine timer stands still);
// tests replace the clock function to drive time themselves.
#pragma once
#include "platform/MonotonicClock.h"

#include <cstdint>

namespace tkx {

constexpr uint32_t kNetTimeWindow = 86400000;

uint32_t NetTimeGet();
// Moves the base so that NetTimeGet now returns the time.
void NetTimeSet(uint32_t milliseconds);
// Replaces the clock (null restores the monotonic clock); the base is kept.
void NetTimeSetClock(platform::MillisecondClock clock);

constexpr bool NetTimeLess(uint32_t a, uint32_t b)
{
    return a - b >= kNetTimeWindow;
}
constexpr bool NetTimeGreater(uint32_t a, uint32_t b)
{
    return b - a >= kNetTimeWindow;
}
constexpr bool NetTimeLessEqual(uint32_t a, uint32_t b)
{
    return b - a < kNetTimeWindow;
}
constexpr bool NetTimeGreaterEqual(uint32_t a, uint32_t b)
{
    return a - b < kNetTimeWindow;
}
constexpr uint32_t NetTimeDifference(uint32_t a, uint32_t b)
{
    return a - b < kNetTimeWindow ? a - b : b - a;
}

}  // namespace tkx
