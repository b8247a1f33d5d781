/*
 * Supplies kernel thread ids and sleeping.
 */
#include "platform/Thread.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace platform {

uint32_t CurrentThreadId()
{
    // Asked once per thread, then kept, so later calls need no system call.
    static thread_local const uint32_t id = static_cast<uint32_t>(gettid());
    return id;
}

void SleepMilliseconds(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
