/*
 * Reads the processor's time-stamp counter and the kernel's monotonic clock.
 */
#include "platform/CpuClock.h"

#include <cpuid.h>
#include <time.h>
#include <x86intrin.h>

namespace platform {

bool HasTimeStampCounter()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    return (edx & (1u << 4)) != 0;
}

uint64_t ReadTimeStampCounter()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // CPUID makes earlier instructions finish before the counter is read; its results are not
    // used.
    __cpuid(0, eax, ebx, ecx, edx);
    return __rdtsc();
}

int64_t MonotonicNanoseconds()
{
    // Seconds are widened to 64 bits before the multiplication.
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace platform
