// The texts of a crash: the exception report's header and register block, the message shown
// to the user, and the text dump of the process that stands in for a minidump (the crash's
// registers, the threads and the module map). All of it is written with signal-safe calls.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {
struct CrashContext;
class SafeWriter;
}

namespace tkx {

// The name of an exception code, "<unkown exception>" for codes without one.
const char* ExceptionName(uint32_t code);

// The report's framed header; dumpError is 0 when the dump was written.
void WriteExceptionHeader(platform::SafeWriter& out, const platform::CrashContext& crash, uint32_t dumpError);
void WriteRegisters(platform::SafeWriter& out, const platform::CrashContext& crash);
// The text of the "Application Error" box.
void FormatCrashMessage(const platform::CrashContext& crash, char* text, size_t size);
void WriteProcessDump(int fd, const platform::CrashContext& crash, const char* exePath);

}  // namespace tkx
