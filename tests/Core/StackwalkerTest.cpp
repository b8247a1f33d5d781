// Crash reports are written by a process that dies: each case crashes a death-test child in a
// temporary folder and reads the files the child left there.
#include "Core/Stackwalker.h"

#include "Core/CaseMap.h"
#include "platform/crash/CrashSignals.h"
#include "platform/crash/ProcessState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Exported (the test program is linked like the game, with its symbols dynamic), so reports name it.
__attribute__((noinline, no_sanitize("address", "undefined"))) void StackwalkerTestWriteNull()
{
    // The pointer itself is volatile too, so the compiler cannot see that it is null and must emit
    // the store. The sanitizers are off for this function so that they do not step in before the
    // signal is raised.
    volatile int* volatile target = nullptr;
    *target = 1;
}

__attribute__((noinline)) void StackwalkerTestLogStack()
{
    tkx::LogCurrentStack();
    asm volatile("" ::: "memory");  // keeps this frame: no tail call
}

namespace {

// Not exported: its frames have no symbol.
__attribute__((noinline)) int RecurseThenCrash(int depth)
{
    // Volatile, and added to after the inner call returns, so the recursion cannot become a loop
    // and each level keeps its own frame.
    volatile int kept = depth;
    if (depth == 0)
        StackwalkerTestWriteNull();
    else
        kept = kept + RecurseThenCrash(depth - 1);
    return kept;
}

__attribute__((noinline, no_sanitize("address", "undefined"))) void DivideByZero()
{
    // Volatile operands keep the compiler from working out the division in advance; it has to
    // happen at run time to raise SIGFPE.
    volatile int dividend = 7, zero = 0;
    volatile int result = dividend / zero;
    (void)result;
}

__attribute__((noinline)) void IllegalInstruction() { __builtin_trap(); }
__attribute__((noinline)) void Abort() { std::abort(); }
__attribute__((noinline)) void Breakpoint() { std::raise(SIGTRAP); }
// Sends the signal without any bad memory access, so there is no fault address to report.
__attribute__((noinline)) void KilledBySegvSignal() { kill(getpid(), SIGSEGV); }

__attribute__((noinline, no_sanitize("address", "undefined"))) int OverflowStack(int depth)
{
    // The padding makes each frame large, and it is read after the inner call, so the frames pile
    // up until the stack runs out.
    volatile int next = depth + 1;
    volatile char pad[512];
    pad[0] = static_cast<char>(depth);
    if (next > 0)
        next = OverflowStack(next);
    return next + pad[0];
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Searching resumes one character after each hit, so overlapping matches count as well.
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Gives each test a temporary folder of its own, so report numbers start at 0 again. The parent
// prepares the folder, a child process crashes inside it, and the parent then reads the files.
class StackwalkerTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = m_folder.path();
        // The folder for reports must exist before the child starts, and a failure here ends the
        // test.
        ASSERT_EQ(mkdir((m_dir + "/exceptions").c_str(), 0755), 0);
        WriteFile(m_dir + "/Skidrail.log", "the game's log\nsecond line\n");
        const std::string exe = platform::ExecutablePath();
        m_name = exe.substr(exe.rfind('/') + 1);
        // Report files carry the program's name in lower case, so the expected names must too.
        for (char& c : m_name)
            c = tkx::ToLowerChar(c);
    }

    // Runs in the child: the report goes into the test folder, the message to standard error.
    void StartChild(bool installFilter, int detailLevel = 1) const
    {
        // Comes before Init and before anything is written, so relative paths end up in the test
        // folder. Code 3 matches none of the expected exits, so a failed chdir shows as a failed
        // test.
        if (chdir(m_dir.c_str()) != 0)
            std::_Exit(3);
        // SDL then needs no display, so the crash message cannot wait for someone to close a
        // window.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        tkx::Stackwalker::Init(detailLevel, installFilter);
    }

    // Builds the path of one report file: number 1 with ".dmp" gives the program's name followed
    // by 0001.dmp in the exceptions folder.
    std::string Numbered(int n, const char* suffix) const
    {
        char number[8];
        std::snprintf(number, sizeof number, "%04d", n);
        return m_dir + "/exceptions/" + m_name + number + suffix;
    }

    test::TempFolder m_folder;
    std::string m_dir;
    std::string m_name;
};

TEST_F(StackwalkerTest, NullWriteLeavesReportDumpAndLogCopyUnderTheFirstFreeNumber)
{
    // Number 0 is taken by a report. Number 1 has a leftover dump and log copy but no .log, so it
    // counts as free and the leftovers are replaced.
    WriteFile(Numbered(0, ".log"), "an older report\n");
    WriteFile(Numbered(1, ".dmp"), "stale dump\n");
    WriteFile(Numbered(1, "_game.log"), "stale copy\n");

    // The block runs in a child process. The child must still die of SIGSEGV after writing its
    // report, and the pattern is matched against its standard error.
    EXPECT_EXIT({
        StartChild(true);
        StackwalkerTestWriteNull();
    }, testing::KilledBySignal(SIGSEGV), "Application Error: \\*\\*\\* Unhandled Exception!");

    EXPECT_EQ(test::ReadWholeFile(Numbered(0, ".log")), "an older report\n");
    EXPECT_FALSE(std::ifstream(Numbered(2, ".log")).good());
    const std::string report = test::ReadWholeFile(Numbered(1, ".log"));
    for (const char* line : {"-== Log category   : Unhandled exception info\n",
                             "-== Build          : Dustrover: Skirmish  v1.0\n",
                             "-== Exception      : 0xC0000005 at address 0x",
                             "-== Exception type : ACCESS VIOLATION  write attempt to address 0x00000000 \n",
                             "Data from MemoryManager:\n", "Physical memory =",
                             "Registers:\n\tCS:RIP 0x", "\tSS:RSP 0x", "\t   RDX        "})
        EXPECT_NE(report.find(line), std::string::npos) << line;
    EXPECT_EQ(report.find("Minidump could not be written"), std::string::npos);
    // The walk starts at the failing instruction: frame 0 is the crashing function.
    const size_t firstFrame = report.find("1:   0     ");
    ASSERT_NE(firstFrame, std::string::npos) << report;
    // The function's name must appear before frame 0's line ends. If it is missing, find gives
    // npos, the largest value, and the comparison fails.
    EXPECT_LT(report.find("StackwalkerTestWriteNull", firstFrame), report.find('\n', firstFrame + 1));

    const std::string dump = test::ReadWholeFile(Numbered(1, ".dmp"));
    // A search from the back limited to position 0 tests whether the text starts with this.
    EXPECT_EQ(dump.rfind("Process dump of ", 0), 0u);
    EXPECT_NE(dump.find("Exception: 0xC0000005"), std::string::npos);
    EXPECT_NE(dump.find("Modules:\n"), std::string::npos);
    EXPECT_EQ(test::ReadWholeFile(Numbered(1, "_game.log")), "the game's log\nsecond line\n");
}

TEST_F(StackwalkerTest, SecondCrashAppendsAReportButNoSecondDump)
{
    // The child reports a made-up breakpoint by calling the handler directly. That call has to
    // return, so that the real null write can follow as a second crash in the same process.
    EXPECT_EXIT({
        StartChild(true);
        platform::CrashContext first;
        platform::CaptureContext(first);
        first.signal = SIGTRAP;
        first.exceptionCode = 0x80000003;
        tkx::Stackwalker::OnCrash(first);
        StackwalkerTestWriteNull();
    }, testing::KilledBySignal(SIGSEGV), "");

    const std::string report = test::ReadWholeFile(Numbered(0, ".log"));
    // Both reports share number 0, in the order in which they happened.
    EXPECT_EQ(Count(report, "Unhandled exception info"), 2);
    EXPECT_LT(report.find("BREAKPOINT"), report.find("ACCESS VIOLATION"));
    const std::string dump = test::ReadWholeFile(Numbered(0, ".dmp"));
    EXPECT_NE(dump.find("Exception: 0x80000003"), std::string::npos);
    // The dump still describes the first crash; the second neither replaced it nor added to it.
    EXPECT_EQ(dump.find("0xC0000005"), std::string::npos);
}

TEST_F(StackwalkerTest, DeepRecursionEndsTheWalkAfter200Frames)
{
    // 300 nested calls are well over the limit, so the walk is cut off inside the recursion.
    EXPECT_EXIT({
        StartChild(true);
        RecurseThenCrash(300);
    }, testing::KilledBySignal(SIGSEGV), "");

    const std::string report = test::ReadWholeFile(Numbered(0, ".log"));
    // Frames count from 0, so 199 is the last of the 200; a closing line then says that the walk
    // was cut.
    EXPECT_NE(report.find("\n1: 199"), std::string::npos);
    EXPECT_EQ(report.find("\n1: 200"), std::string::npos);
    EXPECT_NE(report.find("\nToo much frames: 200\n"), std::string::npos);
    // The recursion's frames have no exported symbol: module, offset and the symbol type show.
    const size_t frame = report.find("\n1:   1");
    ASSERT_NE(frame, std::string::npos);
    // Cuts out the text of frame 1 alone, so that a match in another frame cannot satisfy the
    // checks below.
    const std::string entry = report.substr(frame, report.find("\n1:   2", frame) - frame);
    EXPECT_NE(entry.find("1:     Mod:  " + m_name + ", base: "), std::string::npos) << entry;
    EXPECT_NE(entry.find("1:     Offset: 0x"), std::string::npos) << entry;
    EXPECT_NE(entry.find("1:     Sym:  type: -nosymbols-, file: "), std::string::npos) << entry;
}

TEST_F(StackwalkerTest, LoggedStacksAndTheCrashShareOneReport)
{
    // Each walk takes the next number within one process: the two logged stacks are 1 and 2, and
    // the crash is 3.
    EXPECT_EXIT({
        StartChild(true);
        StackwalkerTestLogStack();
        StackwalkerTestLogStack();
        StackwalkerTestWriteNull();
    }, testing::KilledBySignal(SIGSEGV), "");

    const std::string report = test::ReadWholeFile(Numbered(0, ".log"));
    // Walks outside a crash are demangled; frame 0 is LogCurrentStack itself.
    EXPECT_NE(report.find("\n1:   0     tkx::LogCurrentStack +"), std::string::npos) << report;
    EXPECT_NE(report.find("1:     Decl: StackwalkerTestLogStack()"), std::string::npos) << report;
    EXPECT_NE(report.find("\n2:   0     tkx::LogCurrentStack +"), std::string::npos);
    EXPECT_LT(report.find("\n2:   0"), report.find("Unhandled exception info"));
    // The crash walk leaves the name mangled: 24 is the length of StackwalkerTestWriteNull, and v
    // stands for its empty parameter list.
    EXPECT_NE(report.find("\n3:   0     Sig:  _Z24StackwalkerTestWriteNullv +"), std::string::npos);
}

TEST_F(StackwalkerTest, InitReportsPreparedStackCaptureAndDumpCommandWritesGameDmp)
{
    // Checks made inside the child do not reach the parent, so it sends their result as its exit
    // code: 0 if the second Init returns 2 and the program name matches.
    EXPECT_EXIT({
        StartChild(false);
        const int again = tkx::Stackwalker::Init(1, false);
        tkx::WriteDump();
        std::exit(again == 2 && tkx::g_ExeName == m_name.c_str() ? 0 : 1);
    }, testing::ExitedWithCode(0), "");

    // A dump on request goes to the working folder under a fixed name, without a number, and
    // records that there was no exception.
    const std::string dump = test::ReadWholeFile(m_dir + "/game.dmp");
    EXPECT_NE(dump.find("Exception: none (written on request)\n"), std::string::npos);
    EXPECT_NE(dump.find("Threads: "), std::string::npos);
    EXPECT_NE(dump.find("Modules:\n"), std::string::npos);
}

TEST_F(StackwalkerTest, CompactDetailLevelWritesOneLinePerFrame)
{
    // Detail level 0, and no crash: the child logs its stack and exits normally.
    EXPECT_EXIT({
        StartChild(false, 0);
        StackwalkerTestLogStack();
        std::exit(0);
    }, testing::ExitedWithCode(0), "");

    const std::string report = test::ReadWholeFile(Numbered(0, ".log"));
    EXPECT_NE(report.find("\n1: " + m_name + "(0x"), std::string::npos) << report;
    // The second frame must start right after the line break, which shows that frame 0 took up a
    // single line.
    EXPECT_NE(report.find(" bytes (tkx::LogCurrentStack)\n1: " + m_name + "(0x"), std::string::npos) << report;
    EXPECT_EQ(report.find("Decl:"), std::string::npos);
}

// One way to crash, the signal the child must die of, and the code and the start of the type line
// expected in its report.
struct SignalCase {
    const char* name;
    void (*crash)();
    int signal;
    const char* code;
    const char* typeName;
};

// Gives the recursion the plain signature that the table needs, starting at depth 0.
void OverflowTheStack() { OverflowStack(0); }

// Signals with no exception code of their own are reported under the signal number: SIGABRT is 6,
// and a sent SIGSEGV is 11, or 0x0B. A stack overflow also arrives as SIGSEGV but must be told
// apart from an access violation.
const SignalCase kSignalCases[] = {
    {"IntegerDivide", DivideByZero, SIGFPE, "0xC0000094", "INT DIVIDE BY ZERO \n"},
    {"IllegalInstruction", IllegalInstruction, SIGILL, "0xC000001D", "ILLEGAL INSTRUCTION \n"},
    {"Breakpoint", Breakpoint, SIGTRAP, "0x80000003", "BREAKPOINT signal 5 sent by process "},
    {"Abort", Abort, SIGABRT, "0x00000006", "<unkown exception> signal 6 sent by process "},
    {"StackOverflow", OverflowTheStack, SIGSEGV, "0xC00000FD", "STACK OVERFLOW \n"},
    // A segmentation signal from kill is no access at all.
    {"Killed", KilledBySegvSignal, SIGSEGV, "0x0000000B", "<unkown exception> signal 11 sent by process "},
};

TEST_F(StackwalkerTest, EachFatalSignalIsReportedUnderItsExceptionCode)
{
    int index = 0;
    // The children run one after another in the same folder, so each report takes the next free
    // number and index follows along. If a child leaves no report, the cases after it look under
    // the wrong number too.
    for (const SignalCase& signalCase : kSignalCases) {
        SCOPED_TRACE(signalCase.name);
        EXPECT_EXIT({
            StartChild(true);
            signalCase.crash();
        }, testing::KilledBySignal(signalCase.signal), "");
        const std::string report = test::ReadWholeFile(Numbered(index, ".log"));
        EXPECT_NE(report.find(std::string("-== Exception      : ") + signalCase.code + " at address 0x"), std::string::npos)
            << report;
        EXPECT_NE(report.find(std::string("-== Exception type : ") + signalCase.typeName), std::string::npos);
        // None of these cases is an access violation, so no report may name an address that was
        // read or written, not even the two that die of SIGSEGV.
        EXPECT_EQ(report.find("attempt to address"), std::string::npos);
        EXPECT_NE(report.find("Registers:\n"), std::string::npos);
        ++index;
    }
}

}  // namespace
