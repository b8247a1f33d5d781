// Crash reports. When the program dies of a fatal signal it leaves, for each crash, a numbered
// set of files in the "exceptions" folder of the working folder: a text report (the exception,
// a walk of the crashing thread's stack, the registers), a text dump of the process under the
// .dmp name (registers, threads, module map) and a copy of "Skidrail.log" as it stood at the
// crash. The application calls Stackwalker::Init at the start of its init and Done at shutdown.
// Everything the signal handler needs (paths, buffers, the unwinder) is prepared by Init, so the
// handler makes only async-signal-safe calls.
//
// LogCurrentStack appends the calling thread's stack to the same report (the kernel calls it on
// fatal conditions); WriteDump writes "game.dmp" for the game's dump command.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace platform {
struct CrashContext;
}

namespace tkx {

// The executable's file name in lower case, set by Stackwalker::Init. The assertion dialog shows
// it once and empties it.
extern CStr g_ExeName;

class Stackwalker {
public:
    // Chooses this run's numbered report, dump and log-copy names, installs the crash handler when
    // asked and prepares stack capture at the given detail level (1 verbose, 0 compact frames).
    // Returns 0 when stack capture was prepared now, 1 when it is not available, 2 when it was
    // prepared already.
    static int Init(int detailLevel, bool installFilter);
    // Removes the crash handler and stops stack capture.
    static void Done();
    // What a fatal signal does: the dump (first crash of the run only), the log copy, the report
    // appended to this run's report file, then the message to the user. The process ends after it.
    static void OnCrash(const platform::CrashContext& crash);
};

// Writes a text dump of the process to path: the crash's context, or the calling thread's when
// crash is null. error is 0 on success, else the errno of the failure. Does nothing before Init.
void WriteMiniDump(const char* path, const platform::CrashContext* crash, uint32_t& error);

// Appends the calling thread's stack to the report file (standard output when it can't be opened).
void LogCurrentStack();

// Writes "game.dmp" in the working folder. The application waits for the render thread first.
void WriteDump();

}  // namespace tkx
