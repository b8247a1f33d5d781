/*
 * Turns a fatal signal, or an explicit request, into files written from state prepared beforehand.
 * Init fills the static path buffers first, then installs the handler and warms up stack capture;
 * OnCrash later reads those buffers and runs dump, log copy, report and message in that order.
 * Crash reports and LogCurrentStack both end in Walk, which numbers the walk and writes it under
 * the library lock. Walks and dumps depend on g_loaded, which LoadStackCapture sets and Done
 * clears.
 */
#include "Core/Stackwalker.h"

#include "Core/CaseMap.h"
#include "Core/CrashReport.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/StackWalk.h"
#include "platform/Desktop.h"
#include "platform/LocalTime.h"
#include "platform/Thread.h"
#include "platform/crash/CrashSignals.h"
#include "platform/crash/ProcessState.h"
#include "platform/crash/SafeFile.h"
#include "platform/crash/SafeWriter.h"
#include "platform/crash/StackTrace.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace tkx {

CStr g_ExeName;

namespace {
constexpr int kPathBytes = 4096;
// More than the 200 frames a walk prints, because a crash capture can begin with the handler's own
// frames, which are dropped before printing.
constexpr int kCaptureFrames = 512;
constexpr int kMessageBytes = 512;
constexpr const char* kFallbackName = "exceptions.log";
constexpr const char* kGameLogName = "Skidrail.log";
constexpr const char* kDumpCommandFile = "game.dmp";
constexpr unsigned kMessageStyle = 0x10 | 0x2000 | 0x10000;  // error icon, task-modal, foreground

// A lock that a fatal signal may take: it never allocates, and a thread that crashes while it
// holds the lock (inside a walk) goes on instead of waiting for itself.
class OwnerLock {
public:
    class Guard {
    public:
        // m_taken is false when this thread already held the lock; the inner guard then releases
        // nothing and leaves that to the outer one.
        explicit Guard(OwnerLock& lock) : m_lock(lock), m_taken(lock.Take()) {}
        ~Guard()
        {
            if (m_taken)
                m_lock.m_owner.store(0);
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        OwnerLock& m_lock;
        bool m_taken;
    };

private:
    // Owner 0 means free, so thread ids must be nonzero. The result tells the guard whether it has
    // to release the lock.
    bool Take()
    {
        const uint32_t self = platform::CurrentThreadId();
        if (m_owner.load() == self)
            return false;
        uint32_t expected = 0;
        while (!m_owner.compare_exchange_weak(expected, self)) {
            // A failed exchange stores the current owner's id in expected. Without this reset the
            // next attempt would match that id and take the lock from its holder.
            expected = 0;
            platform::SleepMilliseconds(1);
        }
        return true;
    }

    std::atomic<uint32_t> m_owner {0};
};

// Paths are plain buffers: the signal handler reads them without touching the heap.
struct Paths {
    char report[kPathBytes] = "";
    char dump[kPathBytes] = "";
    char gameLogCopy[kPathBytes] = "";
    char gameLog[kPathBytes] = "";
    char folder[kPathBytes] = "";
    char exe[kPathBytes] = "";
};

Paths g_paths;
int g_detailLevel = 1;
std::atomic<bool> g_loaded {false};
// True until the first walk is attempted; while it is true, a walk outside a crash may load stack
// capture itself.
std::atomic<bool> g_symbolsPending {true};
std::atomic<uint32_t> g_walkCounter {0};
bool g_filterInstalled = false;
bool g_headless = true;
std::atomic<int> g_crashCount {0};
OwnerLock g_libraryLock;
OwnerLock g_filterLock;

void Copy(char* target, const std::string& text)
{
    std::snprintf(target, kPathBytes, "%s", text.c_str());
}

std::string LowerFileName(const std::string& path)
{
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is the
    // name. "/opt/Game" gives "game".
    std::string name = path.substr(path.find_last_of('/') + 1);
    for (char& c : name)
        c = ToLowerChar(c);
    return name;
}

// The first n whose report does not exist yet names all three files of this run.
void ChooseNumberedNames(const std::string& directory, const std::string& name)
{
    for (unsigned n = 0;; ++n) {
        // Four digits are the minimum width, not a limit: after 9999 comes 10000. If the reports
        // 0000 and 0001 exist, the loop stops at n = 2.
        std::snprintf(g_paths.report, kPathBytes, "%s/exceptions/%s%04u.log", directory.c_str(), name.c_str(), n);
        std::snprintf(g_paths.dump, kPathBytes, "%s/exceptions/%s%04u.dmp", directory.c_str(), name.c_str(), n);
        std::snprintf(g_paths.gameLogCopy, kPathBytes, "%s/exceptions/%s%04u_game.log", directory.c_str(), name.c_str(), n);
        if (!platform::FileExists(g_paths.report))
            return;
    }
}

void PreparePaths()
{
    const std::string exePath = platform::ExecutablePath();
    // The fallback keeps its extension inside the numbered names, so the first report is then
    // "exceptions.log0000.log".
    const std::string name = exePath.empty() ? kFallbackName : LowerFileName(exePath);
    // The working folder is read once, here; the handler uses the finished paths and builds none
    // itself.
    const std::string directory = platform::CurrentDirectory();
    Copy(g_paths.exe, exePath);
    Copy(g_paths.folder, directory + "/exceptions");
    Copy(g_paths.gameLog, directory + "/" + kGameLogName);
    g_ExeName = CStr(name.c_str());
    ChooseNumberedNames(directory, name);
    LogLine(LOG_INFO, CStr("Stackwalker: log file name will be '") + g_paths.report + "'");
    LogLine(LOG_INFO, CStr("Stackwalker: dump file name will be '") + g_paths.dump + "'");
    LogLine(LOG_INFO, CStr("Stackwalker: game log file name will be '") + g_paths.gameLogCopy + "'");
}

int LoadStackCapture(int detailLevel)
{
    g_detailLevel = detailLevel;
    // The first backtrace call may load a library and allocate, which a signal handler must not
    // do, so it happens here in normal context.
    if (!platform::WarmUpStackCapture()) {
        std::printf("backtrace(): no frames, stack walks are not available\n");
        return 1;
    }
    g_loaded.store(true);
    return 0;
}

// The walk's start: the frame of the failing instruction when the unwinder went through the
// signal frame to it, else the whole capture (the handler's own frames included).
int FirstCrashFrame(const uintptr_t* frames, int count, uintptr_t failedAt)
{
    for (int i = 0; i < count; ++i)
        if (frames[i] == failedAt)
            return i;
    return 0;
}

// Walks the given frames into fd under the library lock; inCrash keeps it signal-safe.
void Walk(int fd, const uintptr_t* frames, int count, bool inCrash)
{
    // Loading is left out in a crash because it is not signal-safe; the crash path uses only what
    // was prepared earlier.
    if (!g_loaded.load() && g_symbolsPending.load() && !inCrash)
        LoadStackCapture(g_detailLevel);
    if (!g_loaded.load()) {
        // This line carries the number of the last finished or running walk; the counter is not
        // raised for it.
        WriteWalkUnavailable(fd, g_walkCounter.load());
        g_symbolsPending.store(false);
        return;
    }
    OwnerLock::Guard guard(g_libraryLock);
    StackWalk walk;
    walk.fd = fd;
    // Counted under the lock, so numbers rise in the order in which the walks are written. The
    // first walk is number 1.
    walk.number = ++g_walkCounter;
    walk.detailLevel = g_detailLevel;
    walk.inCrash = inCrash;
    g_symbolsPending.store(false);
    WriteStackWalk(walk, frames, count);
}

void AppendReport(const platform::CrashContext& crash, uint32_t dumpError)
{
    platform::SafeFile file(g_paths.report, platform::SafeFile::Mode::Append);
    const int fd = file.IsOpen() ? file.fd() : platform::kStandardOutput;
    {
        // The scope ends this writer before Walk writes to the same descriptor, which keeps the
        // header ahead of the frames even if the writer holds text back.
        platform::SafeWriter out(fd);
        WriteExceptionHeader(out, crash, dumpError);
    }
    // With 8-byte addresses this array takes 4096 bytes of the handler's stack; consider that
    // stack's size before raising kCaptureFrames.
    uintptr_t frames[kCaptureFrames];
    const int count = platform::CaptureStack(frames, kCaptureFrames);
    const int first = FirstCrashFrame(frames, count, crash.exceptionAddress);
    // With 40 frames captured and the failing instruction at index 6, the walk gets the 34 frames
    // from index 6 on.
    Walk(fd, frames + first, count - first, true);
    platform::SafeWriter out(fd);
    WriteRegisters(out, crash);
}

void TellUser(const platform::CrashContext& crash)
{
    char text[kMessageBytes];
    FormatCrashMessage(crash, text, sizeof text);
    if (g_headless || !g_Kernel) {
        platform::SafeWriter(platform::kStandardError).Text("Application Error: ").Text(text).Char('\n');
        return;
    }
    // Last, after every file is on disk: the box is not signal-safe.
    g_Kernel->MessageBox(nullptr, text, "Application Error", kMessageStyle);
}
}  // namespace

int Stackwalker::Init(int detailLevel, bool installFilter)
{
    // Must precede InstallCrashHandler: from then on a signal can arrive at any time, and OnCrash
    // reads these paths and g_headless.
    PreparePaths();
    platform::PrepareLocalClock();
    g_headless = platform::IsHeadless();
    if (installFilter) {
        if (!platform::InstallCrashHandler(&Stackwalker::OnCrash))
            LogLine(LOG_ERROR, "Stackwalker: fatal signals could not all be caught");
        // Set even when some signals could not be caught, so that Done still removes the handlers
        // that were installed.
        g_filterInstalled = true;
    }
    // Capture that is already loaded keeps its earlier detail level; the new argument is ignored.
    if (g_loaded.load())
        return 2;
    return LoadStackCapture(detailLevel);
}

void Stackwalker::Done()
{
    {
        // Waits for a walk that holds the lock on another thread to finish before capture is
        // turned off.
        OwnerLock::Guard guard(g_libraryLock);
        g_loaded.store(false);
    }
    if (g_filterInstalled) {
        platform::RemoveCrashHandler();
        g_filterInstalled = false;
    }
}

void Stackwalker::OnCrash(const platform::CrashContext& crash)
{
    // A second thread that crashes waits here until the first report is complete, while a crash
    // inside this handler on the same thread passes through.
    OwnerLock::Guard guard(g_filterLock);
    platform::MakeFolder(g_paths.folder);
    uint32_t dumpError = 0;
    // The dump file is opened in Replace mode, so a dump of a later crash would overwrite that of
    // the first. It comes before the report because the report's header includes dumpError.
    if (g_crashCount.load() == 0)
        WriteMiniDump(g_paths.dump, &crash, dumpError);
    ++g_crashCount;
    platform::CopyFile(g_paths.gameLog, g_paths.gameLogCopy);
    AppendReport(crash, dumpError);
    TellUser(crash);
}

void WriteMiniDump(const char* path, const platform::CrashContext* crash, uint32_t& error)
{
    error = 0;
    // error stays 0 on this path, so 0 alone does not tell a caller that a file was written.
    if (!g_loaded.load())
        return;
    // Declared at function level because crash may point to it until the dump is written.
    platform::CrashContext current;
    if (!crash) {
        platform::CaptureContext(current);
        crash = &current;
    }
    platform::SafeFile file(path, platform::SafeFile::Mode::Replace);
    if (!file.IsOpen()) {
        error = static_cast<uint32_t>(file.error());
        return;
    }
    WriteProcessDump(file.fd(), *crash, g_paths.exe);
}

void LogCurrentStack()
{
    // The folder buffer is empty until Init has run, and then there is no folder to make.
    if (g_paths.folder[0])
        platform::MakeFolder(g_paths.folder);
    uintptr_t frames[kCaptureFrames];
    const int count = platform::CaptureStack(frames, kCaptureFrames);
    platform::SafeFile file(g_paths.report, platform::SafeFile::Mode::Append);
    // Unlike a crash report, this passes the whole capture, with no search for a failing frame.
    Walk(file.IsOpen() ? file.fd() : platform::kStandardOutput, frames, count, false);
}

void WriteDump()
{
    uint32_t error = 0;
    // A relative name: it follows the working folder at the time of the call, whereas the crash
    // files keep the folder read by Init.
    WriteMiniDump(kDumpCommandFile, nullptr, error);
    if (error)
        LogF(LOG_ERROR, "WriteDump: %s could not be written, errno = %u", kDumpCommandFile, error);
}

}  // namespace tkx
