/*
 * Raises the debugger break or calls a replaceable hook, and detects a tracer through procfs.
 */
#include "platform/DebugBreak.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

namespace platform {

namespace {
std::atomic<BreakHook> g_breakHook {nullptr};
}

void DebugBreak(const char* reason)
{
    // Loaded once, so a concurrent SetBreakHook cannot null the pointer between test and call.
    if (BreakHook hook = g_breakHook.load())
        hook(reason);
    else
        std::raise(SIGTRAP);
}

bool IsDebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // "TracerPid:" has 10 characters, so the number is parsed after them.
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
            return std::atoi(line.c_str() + 10) != 0;
    return false;
}

BreakHook SetBreakHook(BreakHook hook)
{
    return g_breakHook.exchange(hook);
}

}  // namespace platform
