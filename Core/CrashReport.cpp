/*
 * Formats a crash context as a framed report header, a register block, a short message and a
 * process dump. The text goes through SafeWriter into a descriptor or a caller's buffer, with
 * names and labels taken from constant tables, so nothing here allocates memory itself. That
 * matters because a crash handler may run while the heap is locked or damaged. WriteProcessDump
 * alternates its own text with platform calls on the same descriptor, so the order of its blocks
 * is the order of the dump.
 */
#include "Core/CrashReport.h"

#include "platform/crash/CrashSignals.h"
#include "platform/crash/SafeFile.h"
#include "platform/crash/SafeWriter.h"

namespace tkx {

namespace {
using platform::SafeWriter;

constexpr const char* kBuildCaption = "Dustrover: Skirmish  v1.0";
constexpr const char* kFrameLine = "-==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==-\n";
// The one exception code for which WriteAccess reports a read or write address.
constexpr uint32_t kAccessViolation = 0xC0000005;

struct ExceptionEntry {
    uint32_t code;
    const char* name;
};
constexpr ExceptionEntry kExceptionNames[] = {
    {0x40010005, "DBG CONTROL C "},
    {0x80000002, "DATATYPE MISALIGNMENT"},
    {0x80000003, "BREAKPOINT"},
    {0x80000004, "SINGLE STEP"},
    {0xC0000005, "ACCESS VIOLATION"},
    {0xC0000006, "IN PAGE ERROR"},
    {0xC000001D, "ILLEGAL INSTRUCTION"},
    {0xC0000025, "NONCONTINUABLE EXCEPTION"},
    {0xC0000026, "INVALID DISPOSITION"},
    {0xC000008C, "ARRAY BOUNDS EXCEEDED"},
    {0xC000008D, "FLT DENORMAL OPERAND"},
    {0xC000008E, "FLT DIVIDE BY ZERO"},
    {0xC000008F, "FLT INEXACT RESULT"},
    {0xC0000090, "FLT INVALID OPERATION"},
    {0xC0000091, "FLT OVERFLOW"},
    {0xC0000092, "FLT STACK CHECK"},
    {0xC0000093, "FLT UNDERFLOW"},
    {0xC0000094, "INT DIVIDE BY ZERO"},
    {0xC0000095, "INT OVERFLOW"},
    {0xC0000096, "PRIV INSTRUCTION"},
    {0xC00000FD, "STACK OVERFLOW"},
};

// Pairs a printed label with a pointer to the member that holds the register, so one loop can
// print a whole table. Adding a register to a block takes only a new row.
struct RegisterLine {
    const char* label;
    uint64_t platform::CrashRegisters::*value;
};
constexpr RegisterLine kGeneralRegisters[] = {
    {"\t   RAX        ", &platform::CrashRegisters::rax},
    {"\t   RBX        ", &platform::CrashRegisters::rbx},
    {"\t   RCX        ", &platform::CrashRegisters::rcx},
    {"\t   RDX        ", &platform::CrashRegisters::rdx},
};
constexpr RegisterLine kDumpRegisters[] = {
    {"RIP", &platform::CrashRegisters::rip}, {"RSP", &platform::CrashRegisters::rsp},
    {"RBP", &platform::CrashRegisters::rbp}, {"RAX", &platform::CrashRegisters::rax},
    {"RBX", &platform::CrashRegisters::rbx}, {"RCX", &platform::CrashRegisters::rcx},
    {"RDX", &platform::CrashRegisters::rdx}, {"RSI", &platform::CrashRegisters::rsi},
    {"RDI", &platform::CrashRegisters::rdi}, {"R8 ", &platform::CrashRegisters::r8},
    {"R9 ", &platform::CrashRegisters::r9},  {"R10", &platform::CrashRegisters::r10},
    {"R11", &platform::CrashRegisters::r11}, {"R12", &platform::CrashRegisters::r12},
    {"R13", &platform::CrashRegisters::r13}, {"R14", &platform::CrashRegisters::r14},
    {"R15", &platform::CrashRegisters::r15}, {"EFL", &platform::CrashRegisters::flags},
};
// A 64-bit register fills 16 hex digits at four bits each, which keeps the columns aligned.
constexpr int kRegisterDigits = 16;

// Finishes the exception type line that WriteExceptionHeader has begun, so it writes no line end.
// It adds nothing for exceptions other than access violations, unless the signal was sent.
void WriteAccess(SafeWriter& out, const platform::CrashContext& crash)
{
    // A signal sent by a process has no faulting access to describe, so the sender is named
    // instead and the address is left out.
    if (crash.sent) {
        out.Text("signal ").Signed(crash.signal).Text(" sent by process ").Unsigned(crash.senderProcess).Char(' ');
        return;
    }
    if (crash.exceptionCode != kAccessViolation || crash.access == platform::AccessKind::None)
        return;
    out.Text(crash.access == platform::AccessKind::Write ? " write attempt to address 0x" : " read attempt to address 0x")
        .Hex(crash.faultAddress, 8).Char(' ');
}

void Segment(SafeWriter& out, const char* label, uint16_t segment, uint64_t value)
{
    out.Text(label).Text(" 0x").Hex(segment, 4).Char(':').Hex(value, kRegisterDigits).Char('\n');
}
}  // namespace

// Searches the table in order and returns a constant string that the caller must not free.
const char* ExceptionName(uint32_t code)
{
    for (const ExceptionEntry& entry : kExceptionNames)
        if (entry.code == code)
            return entry.name;
    return "<unkown exception>";
}

void WriteExceptionHeader(SafeWriter& out, const platform::CrashContext& crash, uint32_t dumpError)
{
    out.Text(kFrameLine).Text("-==\n").Text("-== Log category   : Unhandled exception info\n");
    out.Text("-== Build          : ").Text(kBuildCaption).Char('\n').Text("-==\n");
    // The error line appears only for a nonzero dumpError; otherwise the frame goes straight on to
    // the exception.
    if (dumpError)
        out.Text("-== Minidump could not be written, errno = ").Unsigned(dumpError).Char('\n');
    out.Text("-== Exception      : 0x").Hex(crash.exceptionCode, 8).Text(" at address 0x").Hex(crash.exceptionAddress, 8).Char('\n');
    out.Text("-== Exception type : ").Text(ExceptionName(crash.exceptionCode)).Char(' ');
    WriteAccess(out, crash);
    out.Char('\n').Text("-==\n").Text(kFrameLine).Char('\n');
}

void WriteRegisters(SafeWriter& out, const platform::CrashContext& crash)
{
    const platform::CrashRegisters& r = crash.registers;
    out.Text("Registers:\n");
    Segment(out, "\tCS:RIP", r.cs, r.rip);
    Segment(out, "\tSS:RSP", r.ss, r.rsp);
    Segment(out, "\tDS:RDI", r.ds, r.rdi);
    Segment(out, "\tES:RSI", r.es, r.rsi);
    // The member access binds before the pointer-to-member operator, so this reads
    // r.*(line.value).
    for (const RegisterLine& line : kGeneralRegisters)
        out.Text(line.label).Hex(r.*line.value, kRegisterDigits).Char('\n');
    out.Char('\n');
}

// Fills the caller's buffer, with size passed on to the writer as its limit.
void FormatCrashMessage(const platform::CrashContext& crash, char* text, size_t size)
{
    SafeWriter out(text, size);
    out.Text("*** Unhandled Exception!\n   ExpCode: 0x").Hex(crash.exceptionCode, 8);
    out.Text("\n   ExpFlags: 0\n   ExpAddress: 0x").Hex(crash.exceptionAddress, 8).Text("\n   Please report!");
}

void WriteProcessDump(int fd, const platform::CrashContext& crash, const char* exePath)
{
    {
        // The writer's scope closes before WriteThreadIds uses the same descriptor. Text still
        // held by a live writer could otherwise land after the thread ids.
        SafeWriter out(fd);
        out.Text("Process dump of ").Text(exePath).Char('\n');
        out.Text("Thread: ").Unsigned(crash.threadId).Char('\n');
        // Signal 0 marks a dump made without a crash, so the exception fields are skipped while
        // registers, threads and modules are still written.
        if (crash.signal) {
            out.Text("Exception: 0x").Hex(crash.exceptionCode, 8).Text(" at address 0x").Hex(crash.exceptionAddress, 8);
            out.Text(" (signal ").Signed(crash.signal).Text(", code ").Signed(crash.signalCode);
            if (crash.sent)
                out.Text(", sent by process ").Unsigned(crash.senderProcess).Text(")\n");
            else
                out.Text(", fault address 0x").Hex(crash.faultAddress, 8).Text(")\n");
        } else {
            out.Text("Exception: none (written on request)\n");
        }
        out.Text("\nRegisters:\n");
        for (const RegisterLine& line : kDumpRegisters)
            out.Text(line.label).Char(' ').Hex(crash.registers.*line.value, kRegisterDigits).Char('\n');
        out.Text("CS ").Hex(crash.registers.cs, 4).Text(" SS ").Hex(crash.registers.ss, 4);
        out.Text(" FS ").Hex(crash.registers.fs, 4).Text(" GS ").Hex(crash.registers.gs, 4).Char('\n');
        // The line is left open for the thread ids; the next block begins with the line breaks
        // that end it.
        out.Text("\nThreads: ");
    }
    platform::WriteThreadIds(fd);
    {
        SafeWriter out(fd);
        out.Text("\n\nModules:\n");
    }
    // On Linux this file lists the mapped address ranges with their files. Subtracting a module's
    // load address from RIP gives the place inside that module.
    platform::CopyInto("/proc/self/maps", fd);
}

}  // namespace tkx
