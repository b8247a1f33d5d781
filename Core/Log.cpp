/*
 * Formats log lines and appends them to a file that is open only while text is written. LogLine
 * and LogF find the log through g_Kernel and end in WriteAt, which stores the source position and
 * goes on to Write; that applies the type mask, builds the prefix and appends. The block calls
 * change an indentation that MakePrefix draws in later lines. The lock must be recursive, because
 * writers call one another and MakePrefix while holding it.
 */
#include "Core/Log.h"

#include "Core/Kernel.h"
#include "platform/LocalTime.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace tkx {

namespace {
constexpr int kPrefixBytes = 1024;
constexpr int kHexBytesPerLine = 20;

char TypeLetter(int type)
{
    switch (type) {
    case LOG_ALL: return 'A';
    case LOG_IN: return '>';
    case LOG_OUT: return '<';
    case LOG_FUNCTION: return 'F';
    case LOG_DEBUG: return 'D';
    case LOG_INFO: return 'I';
    case LOG_WARNING: return 'W';
    case LOG_ERROR: return 'E';
    case LOG_CRITICAL: return '!';
    default: return ' ';
    }
}

const char* FileName(const char* path)
{
    const char* name = path ? path : "";
    for (const char* c = name; *c; ++c)
        if (*c == '\\' || *c == '/')
            name = c + 1;
    return name;
}
}  // namespace

Log::~Log()
{
    Close();
}

bool Log::Open(const char* fileName, bool flush)
{
    if (m_opened)
        return true;
    m_flush = flush;
    const platform::LocalTime now = platform::Now();
    m_path = fileName && fileName[0] == '/' ? CStr(fileName)
                                            : CStr(platform::CurrentDirectory().c_str()) + "/" + fileName;
    FILE* file = std::fopen(m_path.c_str(), "w");
    if (!file)
        return false;
    std::fprintf(file, "---------------------------------------------- Log begins on %s ----------------------------------------------\n",
                 now.asctime.c_str());
    if (m_flush)
        std::fflush(file);
    std::fclose(file);
    m_opened = true;
    return true;
}

void Log::Close()
{
    if (!m_opened)
        return;
    const platform::LocalTime now = platform::Now();
    std::lock_guard lock(m_lock);
    CStr closing;
    closing.Format("----------------------------------------------- Log ends on %s -----------------------------------------------\n\n\n\n\n",
                   now.asctime.c_str());
    Append(closing);
    m_opened = false;
}

// Callers hold m_lock; the text is dropped when the file cannot be opened.
bool Log::Append(const CStr& text)
{
    FILE* file = std::fopen(m_path.c_str(), "a");
    if (!file)
        return false;
    std::fwrite(text.c_str(), 1, text.Length(), file);
    if (m_flush)
        std::fflush(file);
    std::fclose(file);
    return true;
}

void Log::SetFile(const char* file)
{
    std::lock_guard lock(m_lock);
    m_nextFile = file;
}

CStr Log::MakePrefix(int type)
{
    std::lock_guard lock(m_lock);
    const platform::LocalTime now = platform::Now();
    char prefix[kPrefixBytes];
    int length = std::snprintf(prefix, sizeof prefix, "%c %20s[%04d]%02d/%02d %02d:%02d:%02d ", TypeLetter(type),
                               FileName(m_nextFile.c_str()), m_nextLine, now.day, now.month, now.hour, now.minute,
                               now.second);
    if (length < 0)
        length = 0;
    // A bar marks column 1 of each indent step: with indent 8 and step 4, columns 1 and 5.
    // snprintf returns the length it wanted, which a long file name can push past the buffer; then
    // no column is added and the terminator goes into the last byte.
    for (int column = 0; column < m_indent && length < kPrefixBytes - 1; ++column)
        prefix[length++] = (column % m_indentStep == 1) ? '|' : ' ';
    prefix[length < kPrefixBytes ? length : kPrefixBytes - 1] = 0;
    return CStr(prefix);
}

void Log::Write(const CStr& text, int type)
{
    std::lock_guard lock(m_lock);
    // Types share bits: a mask of 16 passes debug (16), info (18), warning (20) and error (24) but
    // not critical (32).
    if (!Passes(type))
        return;
    Append(MakePrefix(type) + text + "\n");
}

void Log::WriteAt(const char* file, int line, const CStr& text, int type)
{
    std::lock_guard lock(m_lock);
    // Stored even if the mask then drops the line, so later block lines show this position.
    m_nextLine = line;
    m_nextFile = file;
    Write(text, type);
}

void Log::WriteRaw(const char* text)
{
    std::lock_guard lock(m_lock);
    if (!m_opened || !text)
        return;
    Append(text);
}

void Log::BeginBlock(const char* text, int type)
{
    std::lock_guard lock(m_lock);
    if (!Passes(type))
        return;
    // The indent grows after this line is written and EndBlock shrinks it before writing, so both
    // lines of a pair align.
    if (Append(MakePrefix(type) + " +- " + text + "\n"))
        m_indent += m_indentStep;
}

void Log::EndBlock(const char* text, int type)
{
    std::lock_guard lock(m_lock);
    if (!Passes(type))
        return;
    m_indent = m_indent > m_indentStep ? m_indent - m_indentStep : 0;
    Append(MakePrefix(type) + " +- " + text + "\n");
}

void Log::WriteHex(const void* bytes, int count, int type)
{
    std::lock_guard lock(m_lock);
    if (!Passes(type) || !bytes)
        return;
    const auto* data = static_cast<const unsigned char*>(bytes);
    CStr lines;
    // 45 bytes make three lines, the last with five values and fifteen fillers that keep the
    // columns aligned.
    for (int start = 0; start < count; start += kHexBytesPerLine) {
        char hex[kHexBytesPerLine * 3 + 1] = {};
        char shown[kHexBytesPerLine + 1] = {};
        for (int i = 0; i < kHexBytesPerLine; ++i) {
            if (start + i < count) {
                const unsigned char byte = data[start + i];
                // Writes three characters and a terminator that the next value overwrites; the
                // twentieth value's terminator takes the last of the 61 bytes.
                std::snprintf(hex + i * 3, 4, "%02X ", byte);
                shown[i] = byte >= 32 && byte <= 127 ? static_cast<char>(byte) : '.';
            } else {
                std::memcpy(hex + i * 3, "-- ", 3);
                shown[i] = '.';
            }
        }
        lines += MakePrefix(type) + hex + shown + "\n";
    }
    Append(lines);
}

void LogLine(int type, const CStr& text, std::source_location where)
{
    Log* log = g_Kernel ? g_Kernel->m_log : nullptr;
    if (!log)
        return;
    log->WriteAt(where.file_name(), static_cast<int>(where.line()), text, type);
}

void LogF(int type, FormatAt format, ...)
{
    if (!g_Kernel || !g_Kernel->m_log)
        return;
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy. The length excludes the
    // terminator, hence the 1 added below. After a formatting error or a failed Reserve the line
    // is still written, with empty text.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format.format, copy);
    va_end(copy);
    CStr text;
    if (length > 0 && text.Reserve(length + 1)) {
        std::vsnprintf(text.GetBuffer(), length + 1, format.format, arguments);
    }
    va_end(arguments);
    LogLine(type, text, format.where);
}

}  // namespace tkx
