// The block of system information the application writes to the log at the start of its init,
// right after the crash handler is installed: folder, executable, operating system, computer,
// processor and memory. The engine's code needs MMX and SSE; LogSystemInfo refuses a processor
// without them and the application's init then fails.
#pragma once
#include "Core/stringtkx.h"

namespace platform {
struct CpuIdentity;
}

namespace tkx {

// Logs the lines for the given working folder and executable path (taken when the application
// was built); false, after the refusal line, when the processor lacks MMX or SSE.
bool LogSystemInfo(const CStr& directory, const CStr& exePath);

// The same with the processor described by cpu in place of the one that runs the program.
bool LogSystemInfo(const CStr& directory, const CStr& exePath, const platform::CpuIdentity& cpu);

}  // namespace tkx
