/*
 * Logs a failed assertion and, off the render thread, shows it in a message box whose text is kept
 * to a limited size. AssertCallback writes the log line first, then either returns early on the
 * render thread or goes on to ShowAssertionDialog. The render thread is known by an id held in an
 * atomic, since any thread may fail an assertion while that id is being set.
 */
#include "Engine/AssertHandler.h"

#include "Core/Log.h"
#include "Core/Stackwalker.h"
#include "platform/DebugBreak.h"
#include "platform/Desktop.h"
#include "platform/Thread.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace tkx {

namespace {
constexpr int kLineWidth = 120;
constexpr int kProgramPrefix = 11;
constexpr int kFilePrefixWidth = 8;
constexpr int kKeptTail = 109;
constexpr int kFolderReach = 75;
constexpr int kShortName = 37;
constexpr int kFolderHead = 72;
constexpr int kFolderPiece = 17;
constexpr int kMaxText = 1080;
constexpr int kCutText = 1074;
constexpr const char* kEllipsis = "...";

std::atomic<uint32_t> g_renderThreadId {0};

int Length(const char* text)
{
    return static_cast<int>(std::strlen(text));
}

// Names of up to 109 characters stay whole. A longer one keeps its last 106 behind the ellipsis,
// 109 in all, so the end of the path with the program's own name survives.
CStr ProgramName(const CStr& name)
{
    const int length = name.Length();
    if (length + kProgramPrefix <= kLineWidth)
        return name;
    return CStr(kEllipsis) + name.SubStr(length - kKeptTail + 3);
}

// Length of the last path component, counted with the separator before it.
int LastComponentLength(const CStr& path)
{
    // "src\a.cpp" gives 6, separator included; a path without a separator gives its whole length,
    // which makes the folder part 0 long.
    const int length = path.Length();
    for (int i = length - 1; i >= 0; --i)
        if (path[i] == '\\' || path[i] == '/')
            return length - i;
    return length;
}

CStr FileName(const CStr& path)
{
    const int length = path.Length();
    if (length + kFilePrefixWidth <= kLineWidth)
        return path;
    const int name = LastComponentLength(path);
    const int folder = length - name;
    // Long folder, short name: the name stays whole and the folder loses its end. With 130
    // characters and a name of 20, 89 + 3 + 20 = 112 remain, the longest length that is shown
    // uncut.
    if (folder > kFolderReach && name < kShortName)
        return path.SubStr(0, kKeptTail - name) + kEllipsis + path.SubStr(length - name);
    // Both parts are long: the start of the folder, the start of the name and the end of the name
    // are kept, 72 + 3 + 17 + 3 + 17 = 112.
    if (folder >= kFolderReach)
        return path.SubStr(0, kFolderHead) + kEllipsis + path.SubStr(folder, kFolderPiece) + kEllipsis +
               path.SubStr(length - kFolderPiece);
    // Short folder, long name: the cut falls inside the name. A folder of 50 with a name of 100
    // keeps 59 + 3 + 50 = 112.
    return path.SubStr(0, kKeptTail - name / 2) + kEllipsis + path.SubStr(length - name / 2);
}

// Two threads may fail assertions at once: the name is read and emptied under a lock.
CStr TakeProgramName()
{
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    CStr name = g_ExeName;
    g_ExeName = CStr();
    return name;
}

bool OnRenderThread()
{
    const uint32_t renderThread = g_renderThreadId.load();
    // 0 stands for no registered render thread and must not match a thread.
    return renderThread != 0 && renderThread == platform::CurrentThreadId();
}

void BreakIfDebugged()
{
    if (platform::IsDebuggerAttached())
        platform::DebugBreak("assertion failed");
}
}  // namespace

void AssertCallback(const char* expression, const char* file, int line)
{
    const char* safeExpression = expression ? expression : "";
    const char* safeFile = file ? file : "";
    LogLine(LOG_INFO, CStr("Assertion failed at ") + safeFile + ":" + CStr(line) + "\nexpression " + safeExpression);
    if (OnRenderThread()) {
        BreakIfDebugged();
        return;
    }
    ShowAssertionDialog(safeExpression, safeFile, line);
}

void SetRenderThreadId(uint32_t threadId)
{
    g_renderThreadId.store(threadId);
}

CStr AssertionDialogText(const char* expression, const char* file, int line)
{
    CStr text("Assertion failed!\n\n");
    text += CStr("Program: ") + ProgramName(TakeProgramName()) + "\n";
    text += CStr("File: ") + FileName(CStr(file)) + "\n";
    text += CStr("Line: ") + CStr(line) + "\n\n";
    text += "Expression: ";
    // With 200 characters in front, an expression of 877 still fits whole; one of 878 is cut to
    // 874 plus the ellipsis, so both texts end up 1077 long.
    const int room = kCutText - text.Length();
    if (Length(expression) + text.Length() + 3 > kMaxText)
        text += CStr(expression).SubStr(0, room) + kEllipsis;
    else
        text += expression;
    return text;
}

void ShowAssertionDialog(const char* expression, const char* file, int line)
{
    const CStr text = AssertionDialogText(expression, file, line);
    platform::ShowMessageBox(text.c_str(), "Dust Rover", platform::MessageBoxKind::Error);
    BreakIfDebugged();
}

}  // namespace tkx
