// Thread identity and locks of the platform. Thread ids are the kernel's 32-bit task ids, so they
// fit the engine's 32-bit id fields and never repeat while the thread lives.
#pragma once
#include <cstdint>

namespace platform {

// Id of the calling thread (never 0).
uint32_t CurrentThreadId();

// Sleeps the calling thread for the given number of milliseconds.
void SleepMilliseconds(unsigned milliseconds);

}  // namespace platform
