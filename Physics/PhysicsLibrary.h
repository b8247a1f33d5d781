// Start and end of the rigid-body library. The application routes the library's allocations to
// the kernel allocator when it is made and ends the library at shutdown; the physics layer
// starts the library on first use (the first world it creates), routing the allocations too
// where no application did, and wires its error, debug and message channels to the engine. An
// error or an internal assertion of the library is written to the log at error level, raises
// the kernel assertion "Critical error, see log" and appends the stack to the crash report; the
// library then ends the process, since its state can't be trusted after it. Plain library
// messages are dropped.
#pragma once

namespace phys {

// Every allocation of the library from then on comes from the kernel allocator.
void SetOdeAllocators();
// Starts the library when it is not running yet; true when it runs.
bool StartLibrary();
// Ends the library when it runs. No world may be left.
void CloseLibrary();
bool IsLibraryRunning();

}  // namespace phys
