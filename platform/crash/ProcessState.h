// Figures about the running process and the machine that crash reports and the start-up system
// information print. The memory figures and the clock are read with plain system calls and
// are safe in a fatal-signal handler; PrepareLocalClock must run once before a crash.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Bytes. The page file of the engine's figures is memory plus swap; the virtual figures are the
// process's address space (its limit, or the x86-64 user space) and the part of it not mapped.
struct MemoryStatus {
    uint64_t totalPhysical = 0;
    uint64_t availablePhysical = 0;
    uint64_t totalPageFile = 0;
    uint64_t availablePageFile = 0;
    uint64_t totalVirtual = 0;
    uint64_t availableVirtual = 0;
};

// False when the kernel's figures cannot be read.
bool ReadMemoryStatus(MemoryStatus& status);

struct ClockTime {
    int year, month, day;  // month 1..12
    int hour, minute, second;
};

// Records the local time zone's offset so that LocalClock needs no time-zone look-up.
void PrepareLocalClock();
ClockTime LocalClock();

// Full path of the running executable; empty when it cannot be read.
std::string ExecutablePath();

}  // namespace platform
