// The engine's one text log file ("Skidrail.log"). Each line carries a type letter, the writer's
// source file and line, the local date and time, the block indentation and the text. The file is
// opened and closed around every write, so a crash loses nothing that was written.
//
// Writers call LogLine or LogF (below), which fill in the caller's source position; code that
// may run before the application opened the log is safe: without a log they write nothing.
#pragma once
#include "Core/Allocate.h"
#include "Core/stringtkx.h"

#include <mutex>
#include <source_location>

namespace tkx {

enum LogType : int {
    LOG_ALL = -1,
    LOG_IN = 1,
    LOG_OUT = 2,
    LOG_FUNCTION = 4,
    LOG_DEBUG = 16,
    LOG_INFO = 18,
    LOG_WARNING = 20,
    LOG_ERROR = 24,
    LOG_CRITICAL = 32,
};

class Log : public KernelHeap {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Creates the file (truncating it) with the opening line; true at once when already open.
    // A relative name is placed in the working folder.
    bool Open(const char* fileName, bool flush);
    // Writes the closing line and four empty lines; later writes are ignored.
    void Close();

    // Source file shown in the next line's prefix (the part after the last separator).
    void SetFile(const char* file);
    void Write(const CStr& text, int type);
    // Write with the prefix's source position set under the same lock, so that threads never
    // mix each other's positions.
    void WriteAt(const char* file, int line, const CStr& text, int type);
    // The text as it is: no prefix, no line end, no type mask.
    void WriteRaw(const char* text);
    void BeginBlock(const char* text, int type);
    void EndBlock(const char* text, int type);
    // Lines of 20 bytes in hexadecimal and as characters.
    void WriteHex(const void* bytes, int count, int type);
    CStr MakePrefix(int type);

    bool IsOpened() const { return m_opened; }
    const CStr& GetPath() const { return m_path; }

    int m_nextLine = 0;  // source line of the next line's prefix, set by the writer
    int m_typeMask = -1;

private:
    bool Passes(int type) const { return m_opened && (type & m_typeMask) != 0; }
    bool Append(const CStr& text);

    bool m_opened = false;
    CStr m_path;
    CStr m_nextFile;
    int m_indent = 0;
    int m_indentStep = 4;
    bool m_flush = false;
    std::recursive_mutex m_lock;
};

// Writes one line through the kernel's log, naming the caller's source position.
void LogLine(int type, const CStr& text, std::source_location where = std::source_location::current());

// A printf format that remembers where it was written.
struct FormatAt {
    FormatAt(const char* text, std::source_location place = std::source_location::current())
        : format(text), where(place) {}
    const char* format;
    std::source_location where;
};

// Formats and writes one line through the kernel's log, naming the caller's source position.
void LogF(int type, FormatAt format, ...);

}  // namespace tkx
