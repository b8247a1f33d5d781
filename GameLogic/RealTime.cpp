/*
 * Reads time through a function pointer that is never null: SetRealTimeClock swaps null for
 * KernelRealTime, so RealTime calls it unchecked.
 */
#include "GameLogic/RealTime.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"

namespace ai {

namespace {

uint32_t KernelRealTime()
{
    return tkx::g_Kernel->GetTimer()->GetRealTime();
}

uint32_t (*g_realTimeClock)() = KernelRealTime;

}  // namespace

uint32_t RealTime()
{
    return g_realTimeClock();
}

void SetRealTimeClock(uint32_t (*clock)())
{
    g_realTimeClock = clock ? clock : KernelRealTime;
}

}  // namespace ai
