#include "platform/DebugBreak.h"

#include <atomic>
#include <csignal>

namespace platform {

namespace {
std::atomic<BreakHook> g_breakHook {nullptr};
}

void DebugBreak(const char* reason)
{
    if (BreakHook hook = g_breakHook.load())
        hook(reason);
    else
        std::raise(SIGTRAP);
}

BreakHook SetBreakHook(BreakHook hook)
{
    return g_breakHook.exchange(hook);
}

}  // namespace platform
