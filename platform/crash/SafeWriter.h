// Text output that stays usable inside a fatal-signal handler: no allocation, no locale, no
// stdio, only write(2) on a file descriptor. The crash report, its stack walk and the text dump
// are formatted through it, so one code path serves crashes and on-demand stack logs alike.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

class SafeWriter {
public:
    explicit SafeWriter(int fd) : m_fd(fd) {}
    // Writes into text (always terminated, cut at size - 1 characters) in place of a file.
    SafeWriter(char* text, size_t size) : m_fd(-1), m_text(text), m_textSize(size) { Flush(); }
    ~SafeWriter() { Flush(); }
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    SafeWriter& Text(const char* text);
    SafeWriter& Text(const char* text, size_t count);
    SafeWriter& Char(char c);
    // Decimal, right-aligned with blanks in at least width characters.
    SafeWriter& Unsigned(uint64_t value, int width = 0);
    // Decimal with a sign when negative (or always, with plus), right-aligned in width.
    SafeWriter& Signed(int64_t value, int width = 0, bool plus = false);
    // Upper-case hexadecimal, zero-padded to at least digits.
    SafeWriter& Hex(uint64_t value, int digits);
    // Lower-case hexadecimal, zero-padded to at least digits.
    SafeWriter& LowerHex(uint64_t value, int digits);
    void Flush();

private:
    SafeWriter& Padded(const char* digits, size_t count, int width, char pad);

    int m_fd;
    char* m_text = nullptr;
    size_t m_textSize = 0;
    size_t m_textUsed = 0;
    size_t m_used = 0;
    char m_buffer[1024];
};

}  // namespace platform
