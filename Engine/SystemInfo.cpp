/*
 * Writes a description of the machine to the log and answers whether its processor can run the
 * engine. The shorter LogSystemInfo reads the real processor and hands it to the longer one, which
 * does all the logging, so a caller can also supply a processor description of its own. The memory
 * lines come last and appear only after both processor checks have passed.
 */
#include "Engine/SystemInfo.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "platform/SystemInfo.h"
#include "platform/crash/ProcessState.h"

namespace tkx {

namespace {
constexpr int64_t kHertzPerMegahertz = 1000000;
constexpr int kMegabyteShift = 20;

void Info(const CStr& text)
{
    LogLine(LOG_INFO, text);
}

CStr Megabytes(uint64_t bytes)
{
    // The shift comes before the cast, so sizes beyond 32 bits are reduced first. It rounds down:
    // 1572864 bytes, one and a half megabytes, logs as "1 MB".
    return CStr(static_cast<unsigned long>(bytes >> kMegabyteShift)) + " MB";
}

bool CheckFeature(bool present, const char* name)
{
    if (!present) {
        Info(CStr("Processor should support ") + name + " in order to run this program");
        return false;
    }
    Info(CStr("Processor supports ") + name);
    return true;
}

void LogMemory()
{
    platform::MemoryStatus status;
    // Unreadable memory figures cost only their log lines; the result of LogSystemInfo does not
    // depend on them.
    if (!platform::ReadMemoryStatus(status)) {
        Info("Memory figures are not available");
        return;
    }
    Info(CStr("Physical memory: ") + Megabytes(status.totalPhysical));
    Info(CStr("Total memory:    ") + Megabytes(status.totalPageFile));
    Info(CStr("Physical memory available: ") + Megabytes(status.availablePhysical));
    Info(CStr("Total memory available:    ") + Megabytes(status.availableVirtual));
}
}  // namespace

bool LogSystemInfo(const CStr& directory, const CStr& exePath)
{
    return LogSystemInfo(directory, exePath, platform::ReadCpuIdentity());
}

bool LogSystemInfo(const CStr& directory, const CStr& exePath, const platform::CpuIdentity& cpu)
{
    Info(CStr("Path: ") + directory);
    Info(CStr("Exe: ") + exePath);
    Info(CStr("OS version: ") + platform::OsVersion().c_str());
    Info(CStr("Computer name: ") + platform::ComputerName().c_str());
    Info(CStr("Cpu: ") + cpu.vendor.c_str());
    Info(CStr("Cpu brand: ") + cpu.brand.c_str());
    // Without a kernel the clock is logged as 0. The division drops the fraction, so 2999500000 Hz
    // gives 2999.
    const int64_t clock = g_Kernel ? g_Kernel->m_processorClock : 0;
    Info(CStr("Cpu clock: ~") + CStr(clock / kHertzPerMegahertz));
    // The first missing feature ends the check: without MMX, no SSE line is logged.
    if (!CheckFeature(cpu.hasMmx, "MMX") || !CheckFeature(cpu.hasSse, "SSE"))
        return false;
    LogMemory();
    // No thread is bound to a processor: the monotonic clock needs no binding, and every thread
    // made later (render, sound, the driver's workers) would inherit the binding.
    return true;
}

}  // namespace tkx
