/*
 * Formats text and numbers by hand into a fixed buffer that Flush empties into a descriptor or
 * into the caller's memory. The text and number methods all end in Char, which flushes when the
 * buffer is full, so output of any length passes through. Text reaches its destination only on a
 * flush, at the latest in the destructor, so a caller who writes to the same descriptor by other
 * means must call Flush first.
 */
#include "platform/crash/SafeWriter.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

namespace {
// Room for the 20 decimal digits of the largest 64-bit value and a sign.
constexpr int kMaxDigits = 24;

size_t Length(const char* text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

// Writes the digits of value in the given base from the end of out; returns their count.
size_t Digits(uint64_t value, unsigned base, const char* alphabet, char* out)
{
    size_t n = 0;
    // Runs at least once, so 0 gives the digit "0". Filling from the end puts the digits in
    // reading order: 255 in base 16 stores F, then F before it.
    do {
        out[kMaxDigits - 1 - n] = alphabet[value % base];
        value /= base;
        ++n;
    } while (value);
    return n;
}
}  // namespace

SafeWriter& SafeWriter::Text(const char* text)
{
    return text ? Text(text, Length(text)) : *this;
}

SafeWriter& SafeWriter::Text(const char* text, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        Char(text[i]);
    return *this;
}

SafeWriter& SafeWriter::Char(char c)
{
    if (m_used == sizeof m_buffer)
        Flush();
    m_buffer[m_used++] = c;
    return *this;
}

SafeWriter& SafeWriter::Padded(const char* digits, size_t count, int width, char pad)
{
    for (int i = static_cast<int>(count); i < width; ++i)
        Char(pad);
    return Text(digits, count);
}

SafeWriter& SafeWriter::Unsigned(uint64_t value, int width)
{
    char digits[kMaxDigits];
    const size_t n = Digits(value, 10, "0123456789", digits);
    return Padded(digits + kMaxDigits - n, n, width, ' ');
}

SafeWriter& SafeWriter::Signed(int64_t value, int width, bool plus)
{
    char digits[kMaxDigits];
    // Negating as unsigned also works for the smallest int64_t, whose magnitude does not fit the
    // signed type.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    size_t n = Digits(magnitude, 10, "0123456789", digits);
    if (value < 0 || plus) {
        // The sign goes directly before the digits and counts towards the width: -42 in width 5 is
        // two blanks and "-42".
        digits[kMaxDigits - 1 - n] = value < 0 ? '-' : '+';
        ++n;
    }
    return Padded(digits + kMaxDigits - n, n, width, ' ');
}

SafeWriter& SafeWriter::Hex(uint64_t value, int digits)
{
    char out[kMaxDigits];
    const size_t n = Digits(value, 16, "0123456789ABCDEF", out);
    return Padded(out + kMaxDigits - n, n, digits, '0');
}

SafeWriter& SafeWriter::LowerHex(uint64_t value, int digits)
{
    char out[kMaxDigits];
    const size_t n = Digits(value, 16, "0123456789abcdef", out);
    return Padded(out + kMaxDigits - n, n, digits, '0');
}

void SafeWriter::Flush()
{
    if (m_text) {
        // Characters beyond the capacity are dropped, and one place is kept for the terminator.
        for (size_t i = 0; i < m_used && m_textUsed + 1 < m_textSize; ++i)
            m_text[m_textUsed++] = m_buffer[i];
        if (m_textSize)
            m_text[m_textUsed] = '\0';
        m_used = 0;
        return;
    }
    size_t done = 0;
    while (done < m_used && m_fd >= 0) {
        const ssize_t written = write(m_fd, m_buffer + done, m_used - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += static_cast<size_t>(written);
    }
    // The buffer is emptied even after a failed write, because Char relies on a flush making room.
    m_used = 0;
}

}  // namespace platform
