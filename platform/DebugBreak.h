// The debugger break that stops the program on a corrupted heap or an exhausted system heap.
// By default it raises SIGTRAP; tests install a hook of their own to observe the reason and
// let execution go on.
#pragma once

namespace platform {

using BreakHook = void (*)(const char* reason);

// Stops at a debugger break, or calls the installed hook instead.
void DebugBreak(const char* reason);

// True while a debugger (any tracer) is attached to the process.
bool IsDebuggerAttached();

// Installs a hook in place of the break (null restores the break); returns the previous hook.
BreakHook SetBreakHook(BreakHook hook);

}  // namespace platform
