// Start and end of the rigid-body library. The physics layer starts the library on first use
// (the first world it creates): every library allocation then comes from the kernel allocator,
// and the library's error, debug and message channels are wired to the engine. An error or an
// internal assertion of the library is written to the log at error level, raises the kernel
// assertion "Critical error, see log" and appends the stack to the crash report; the library
// then ends the process, since its state can't be trusted after it. Plain library messages are
// dropped.
#pragma once

namespace phys {

// Starts the library when it is not running yet; true when it runs.
bool StartLibrary();
// Ends the library when it runs. No world may be left.
void CloseLibrary();
bool IsLibraryRunning();

}  // namespace phys
