/*
 * Writes a stack walk as text to a file descriptor: the time, the system's memory figures, the
 * kernel heap's counters, then the frames. One SafeWriter is handed through all the steps, so the
 * text follows the order of the calls, and some helpers finish a line that their caller began.
 * Each nonzero frame address is looked up once and goes to the verbose or the compact writer, as
 * the detail level says. Names are built in fixed buffers on the stack.
 */
#include "Core/StackWalk.h"

#include "Core/Kernel.h"
#include "platform/crash/ProcessState.h"
#include "platform/crash/SafeWriter.h"
#include "platform/crash/StackTrace.h"

#include <cstring>

namespace tkx {

namespace {
constexpr int kNameBytes = 1024;
constexpr int kMegabyteShift = 20;

using platform::SafeWriter;

// Starts a line with the number of the walk, as in "7: ", and returns the writer so that the rest
// of the line can be chained on.
SafeWriter& Number(SafeWriter& out, uint32_t number)
{
    return out.Unsigned(number).Text(": ");
}

// Gives the last two digits of a value that must not be negative: 7 becomes "07" and 123 becomes
// "23".
SafeWriter& TwoDigits(SafeWriter& out, int value)
{
    return out.Char(static_cast<char>('0' + value / 10 % 10)).Char(static_cast<char>('0' + value % 10));
}

void WriteTime(SafeWriter& out, uint32_t number)
{
    const platform::ClockTime now = platform::LocalClock();
    Number(out, number);
    TwoDigits(out, now.month).Char('/');
    TwoDigits(out, now.day).Char('/');
    TwoDigits(out, now.year % 100).Char(' ');
    TwoDigits(out, now.hour).Char(':');
    TwoDigits(out, now.minute).Char(':');
    TwoDigits(out, now.second).Char('\n');
}

// Pairs a label with the MemoryStatus member it shows, so one loop can print them all. The order
// of the table is the order of the output.
struct MemoryLine {
    const char* label;
    uint64_t platform::MemoryStatus::*bytes;
};
constexpr MemoryLine kMemoryLines[] = {
    {"Physical memory =", &platform::MemoryStatus::totalPhysical},
    {"Total memory    =", &platform::MemoryStatus::totalPageFile},
    {"Physical memory available      =", &platform::MemoryStatus::availablePhysical},
    {"Total virtual memory           =", &platform::MemoryStatus::totalVirtual},
    {"Total virtual memory available =", &platform::MemoryStatus::availableVirtual},
    {"Page file available            =", &platform::MemoryStatus::availablePageFile},
};

void WriteMemory(SafeWriter& out, uint32_t number)
{
    platform::MemoryStatus status;
    if (!platform::ReadMemoryStatus(status)) {
        Number(out, number).Text("sysinfo() failed\n");
        return;
    }
    // The shift divides by 1048576 and drops the rest, so 1572864 bytes show as 1 MB.
    for (const MemoryLine& line : kMemoryLines)
        Number(out, number).Text(line.label).Unsigned(status.*line.bytes >> kMegabyteShift, 5).Text(" MB\n");
}

void WriteMemoryManager(SafeWriter& out, uint32_t number)
{
    out.Char('\n');
    Number(out, number).Text("Data from MemoryManager:\n");
    // Without a kernel there are no counters to ask for, and the heading stands alone.
    if (!g_Kernel)
        return;
    Number(out, number).Text("mem used:          ").Signed(g_Kernel->GetMemUsed(), 10).Char('\n');
    Number(out, number).Text("mem allocated:     ").Signed(g_Kernel->GetMemAllocated(), 10).Char('\n');
    Number(out, number).Text("mem overhead:      ").Signed(g_Kernel->GetMemOverhead(), 10).Char('\n');
    Number(out, number).Text("last allocation:   ").Signed(g_Kernel->GetLastFailedAllocSize(), 10).Char('\n');
    out.Char('\n');
}

// Returns a pointer into path, not a copy, so the path must outlive it. "/usr/lib/libm.so" gives
// "libm.so"; a path without a slash comes back whole.
const char* BaseName(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (*c == '/')
            name = c + 1;
    return name;
}

// The demangled declaration cut before its parameter list: the function's name only.
void NameOnly(const char* declaration, char* out, size_t size)
{
    size_t n = 0;
    // Counts open template brackets, so that a parenthesis inside them does not end the name:
    // "Run<void (int)>(char)" gives "Run<void (int)>". The n > 0 test below keeps a leading
    // parenthesis, so "(anonymous namespace)::Foo(int)" gives "(anonymous namespace)::Foo".
    int depth = 0;
    // Stops one byte short of size to leave room for the terminator; a longer name is cut.
    for (; declaration[n] && n + 1 < size; ++n) {
        const char c = declaration[n];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == '(' && depth == 0 && n > 0)
            break;
        out[n] = c;
    }
    out[n] = '\0';
}

// Takes 2 KB of stack for a frame and no heap. The empty initializers zero both arrays in full, so
// a name that is never filled in reads as empty.
struct FrameNames {
    char shortName[kNameBytes] = "";
    char declaration[kNameBytes] = "";
};

// Outside a crash the names are demangled; inside one the short name stays empty and the
// declaration is the raw name, so the frame shows as a signature.
void NameFrame(const platform::FrameSymbol& symbol, bool inCrash, FrameNames& names)
{
    // The order of the test matters: inside a crash Demangle is not called at all. When demangling
    // fails outside a crash, the raw name is used as well.
    if (!inCrash && platform::Demangle(symbol.symbol, names.declaration, sizeof names.declaration)) {
        NameOnly(names.declaration, names.shortName, sizeof names.shortName);
        return;
    }
    // strncpy adds no terminator to a name that fills its limit. The copy stops before the last
    // byte, which FrameNames zeroed at the start.
    std::strncpy(names.declaration, symbol.symbol, sizeof names.declaration - 1);
}

void WriteVerboseFrame(SafeWriter& out, const StackWalk& walk, uintptr_t pc, const platform::FrameSymbol& symbol)
{
    if (symbol.symbol) {
        FrameNames names;
        NameFrame(symbol, walk.inCrash, names);
        // The distance from the start of the symbol: a pc of 0x1010 in a symbol at 0x1000 gives
        // 16.
        const int64_t displacement = static_cast<int64_t>(pc - symbol.symbolAddress);
        if (names.shortName[0])
            out.Text("     ").Text(names.shortName).Char(' ').Signed(displacement, 0, true).Text(" bytes\n");
        else
            out.Text("     Sig:  ").Text(symbol.symbol).Char(' ').Signed(displacement, 0, true).Text(" bytes\n");
        Number(out, walk.number).Text("    Decl: ").Text(names.declaration).Char('\n');
    } else {
        // Ends the line that WriteFrame left open after the frame's index; the branch above ends
        // it with the name or signature instead.
        out.Char('\n');
    }
    if (!symbol.modulePath) {
        Number(out, walk.number).Text("dladdr(): no module holds 0x").Hex(pc, 8).Char('\n');
        return;
    }
    Number(out, walk.number).Text("    Mod:  ").Text(BaseName(symbol.modulePath)).Text(", base: ")
        .LowerHex(symbol.moduleBase, 8).Text("h\n");
    // Relative to the module's base, so the offset does not depend on where the module was loaded:
    // 0x7f001234 in a module at 0x7f000000 gives 1234.
    Number(out, walk.number).Text("    Offset: 0x").LowerHex(pc - symbol.moduleBase, 8).Char('\n');
    if (!symbol.symbol)
        Number(out, walk.number).Text("    Sym:  type: -nosymbols-, file: ").Text(symbol.modulePath).Char('\n');
}

void WriteCompactFrame(SafeWriter& out, const StackWalk& walk, uintptr_t pc, const platform::FrameSymbol& symbol)
{
    // Without a symbol both names stay empty, and the line shows a displacement of 0 and empty
    // parentheses.
    FrameNames names;
    if (symbol.symbol)
        NameFrame(symbol, walk.inCrash, names);
    Number(out, walk.number).Text(symbol.modulePath ? BaseName(symbol.modulePath) : "?").Text("(0x")
        .LowerHex(pc - symbol.moduleBase, 8).Text(") ")
        .Signed(symbol.symbol ? static_cast<int64_t>(pc - symbol.symbolAddress) : 0, 0, true).Text(" bytes (")
        .Text(names.shortName[0] ? names.shortName : names.declaration).Text(")\n");
}

void WriteFrame(SafeWriter& out, const StackWalk& walk, int index, uintptr_t pc)
{
    const bool verbose = walk.detailLevel != 0;
    // Leaves the line open on purpose: the text for a zero address or WriteVerboseFrame completes
    // it.
    if (verbose)
        out.Char('\n').Unsigned(walk.number).Text(": ").Signed(index, 3);
    // A zero address is reported here and never reaches the symbol lookup.
    if (pc == 0) {
        if (verbose)
            out.Text("   (-nosymbols- PC == 0)\n");
        else
            Number(out, walk.number).Text("(-nosymbols- PC == 0)\n");
        return;
    }
    const platform::FrameSymbol symbol = platform::DescribeAddress(pc);
    if (verbose)
        WriteVerboseFrame(out, walk, pc, symbol);
    else
        WriteCompactFrame(out, walk, pc, symbol);
}
}  // namespace

void WriteStackWalk(const StackWalk& walk, const uintptr_t* frames, int count)
{
    SafeWriter out(walk.fd);
    WriteTime(out, walk.number);
    WriteMemory(out, walk.number);
    WriteMemoryManager(out, walk.number);
    // Caps the frames that are read from the array; a count of 0 or less writes none, but the time
    // and memory parts still appear.
    const int shown = count < kMaxWalkFrames ? count : kMaxWalkFrames;
    for (int i = 0; i < shown; ++i)
        WriteFrame(out, walk, i, frames[i]);
    // The note marks that the limit was reached, which includes a count of exactly kMaxWalkFrames.
    if (shown == kMaxWalkFrames)
        out.Text("\nToo much frames: ").Signed(kMaxWalkFrames).Char('\n');
    out.Text("\n\n");
}

// Needs no frames and no StackWalk, just the descriptor and the number that starts the line.
void WriteWalkUnavailable(int fd, uint32_t number)
{
    SafeWriter out(fd);
    Number(out, number).Text("Stackwalker not initialized (or was not able to initialize)!\n");
}

}  // namespace tkx
