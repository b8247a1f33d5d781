// The calling thread's CPU time, so that other work on the machine does not count in a timing.
#pragma once
#include <ctime>

namespace testsupport {

inline double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

}  // namespace testsupport
