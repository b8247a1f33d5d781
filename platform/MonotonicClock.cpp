/*
 * Reduces the monotonic clock to 32-bit milliseconds.
 */
#include "platform/MonotonicClock.h"

#include <time.h>

namespace platform {

uint32_t MonotonicMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t milliseconds = static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
    // Keeps the low 32 bits, wrapping after about 49.7 days.
    return static_cast<uint32_t>(milliseconds);
}

}  // namespace platform
