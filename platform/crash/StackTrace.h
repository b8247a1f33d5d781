// Stack capture and symbol look-up for the stack walker. Frames come from the unwinder
// (backtrace); each address is named through the dynamic linker (dladdr), which knows the
// module and, for functions the executable exports (it is linked with -rdynamic), the symbol.
// The module-relative offset of a frame lets addr2line find its source line offline.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// Loads the unwinder ahead of any crash (its first use allocates); false when it gives no frames.
bool WarmUpStackCapture();

// Return addresses of the caller's frames, the caller first; at most capacity.
int CaptureStack(uintptr_t* frames, int capacity);

struct FrameSymbol {
    const char* modulePath = nullptr;  // null when no module holds the address
    uintptr_t moduleBase = 0;
    const char* symbol = nullptr;      // raw (mangled) name; null when the module exports none there
    uintptr_t symbolAddress = 0;
};

// Safe in a signal handler as long as the crash did not happen inside the dynamic linker.
FrameSymbol DescribeAddress(uintptr_t address);

// Demangles a C++ name into out; false (out untouched) for a name that is not mangled.
// Allocates: never call it on the crash path.
bool Demangle(const char* mangled, char* out, size_t size);

}  // namespace platform
