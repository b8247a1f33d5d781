// The kernel timer's scaled total in milliseconds, read now (Timer::GetTime): the clock that
// load steps are timed with.
#pragma once
#include "Core/Kernel.h"
#include "Core/timer/Timer.h"

#include <cstdint>

namespace tkx {

inline uint32_t KernelTime() { return g_Kernel->GetTimer()->GetTime(); }

}  // namespace tkx
