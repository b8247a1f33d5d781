/*
 * Captures return addresses with backtrace and names them with dladdr, keeping the two steps apart
 * so that addresses can be collected first and described one by one. WarmUpStackCapture belongs
 * before the first capture on a crash path, and Demangle is a separate step for callers that may
 * allocate.
 */
#include "platform/crash/StackTrace.h"

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

namespace platform {

namespace {
constexpr int kMaxFrames = 512;
constexpr int kSkippedFrames = 4;
}

bool WarmUpStackCapture()
{
    void* frames[4];
    return backtrace(frames, 4) > 0;
}

__attribute__((noinline)) int CaptureStack(uintptr_t* frames, int capacity)
{
    // The extra places make up for the leading frames that are dropped, so the caller can still
    // get the full number it asked for.
    void* raw[kMaxFrames + kSkippedFrames];
    const int wanted = capacity < kMaxFrames ? capacity : kMaxFrames;
    const int got = backtrace(raw, wanted + kSkippedFrames);
    // The caller's frame is the one that returns where this call returns; the frames before it
    // are this function and, in instrumented builds, the sanitizer's wrapper of backtrace.
    const void* caller = __builtin_return_address(0);
    // If the caller is not found among the first few frames, only this function's own frame is
    // left out.
    int first = 1;
    for (int i = 0; i < got && i < kSkippedFrames; ++i)
        if (raw[i] == caller)
            first = i;
    int count = 0;
    for (int i = first; i < got && count < wanted; ++i)
        frames[count++] = reinterpret_cast<uintptr_t>(raw[i]);
    return count;
}

FrameSymbol DescribeAddress(uintptr_t address)
{
    FrameSymbol frame;
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0)
        return frame;
    // The path and symbol names are not copied; they point into the loaded module's data and hold
    // only while it stays loaded.
    frame.modulePath = info.dli_fname;
    frame.moduleBase = reinterpret_cast<uintptr_t>(info.dli_fbase);
    if (info.dli_sname && *info.dli_sname) {
        frame.symbol = info.dli_sname;
        frame.symbolAddress = reinterpret_cast<uintptr_t>(info.dli_saddr);
    }
    return frame;
}

bool Demangle(const char* mangled, char* out, size_t size)
{
    if (!mangled || size == 0)
        return false;
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status != 0 || !text) {
        std::free(text);
        return false;
    }
    std::strncpy(out, text, size - 1);
    // strncpy writes no terminator when it cuts a long name.
    out[size - 1] = '\0';
    std::free(text);
    return true;
}

}  // namespace platform
