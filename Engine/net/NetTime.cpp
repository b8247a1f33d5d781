/*
 * Derives the net time as a replaceable clock minus a base, both held in atomics.
 */
#include "Engine/net/NetTime.h"

#include <atomic>

namespace tkx {

namespace {

std::atomic<platform::MillisecondClock> g_netClock{platform::MonotonicMilliseconds};
std::atomic<uint32_t> g_netTimeBase{0};

}  // namespace

uint32_t NetTimeGet()
{
    return g_netClock.load(std::memory_order_relaxed)() - g_netTimeBase.load(std::memory_order_relaxed);
}

void NetTimeSet(uint32_t milliseconds)
{
    // The subtraction may wrap: setting 5000 at clock 1000 stores -4000 modulo 2^32, and clock
    // 1010 then reads 5010.
    g_netTimeBase.store(g_netClock.load(std::memory_order_relaxed)() - milliseconds,
                        std::memory_order_relaxed);
}

void NetTimeSetClock(platform::MillisecondClock clock)
{
    // Null restores the monotonic clock. The base stays, so the net time jumps by the difference
    // between the clocks.
    g_netClock.store(clock ? clock : platform::MonotonicMilliseconds, std::memory_order_relaxed);
}

}  // namespace tkx
