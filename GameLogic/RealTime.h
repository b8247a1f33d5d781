// The kernel timer's real milliseconds since start-up: the clock of the game's time stamps (the
// vehicle states and input records a network game exchanges, the clock offset a client measures
// against its server, the path searches' time budget). The net layer runs on its own live clock
// (Engine/net/NetTime.h); the two have different origins and are never compared.
#pragma once
#include <cstdint>

namespace ai {

uint32_t RealTime();
// Replaces the clock (tests drive time themselves); null restores the kernel timer.
void SetRealTimeClock(uint32_t (*clock)());

}  // namespace ai
