/*
 * Keeps text in a heap block handed out by Grow, or in the inline bytes while there is none.
 * Construction, assignment and formatting call Reserve, which drops the old text, and then write
 * the new one; += calls Grow with the old text kept. Length walks the text on each call, so a
 * writer has to leave a terminator inside the capacity. Reallocating or freeing the buffer ends
 * the life of pointers taken earlier from c_str() or GetBuffer().
 */
#include "Core/stringtkx.h"

#include "Core/Allocate.h"
#include "Core/Assert.h"
#include "Core/CaseMap.h"
#include "Core/math/CVector.h"

#include <cinttypes>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int kFirstCapacity = 32;
constexpr int kFormatBytes = 1024;
constexpr int kNumberWorkArea = 128;
}  // namespace

CStr::CStr() : m_charPtr(m_inline), m_capacity(0), m_inline {} {}

CStr::CStr(const char* text) : CStr()
{
    if (!text)
        return;
    const size_t length = std::strlen(text);
    if (length < size_t(INT_MAX) && Reserve(static_cast<int>(length) + 1))
        std::strcpy(m_charPtr, text);
}

CStr::CStr(const CStr& other) : CStr()
{
    if (other.IsEmpty())
        return;
    if (Reserve(other.Length() + 1))
        std::strcpy(m_charPtr, other.m_charPtr);
}

CStr::CStr(const char* text, int length) : CStr()
{
    if (!text || length <= 0)
        return;
    const size_t copied = strnlen(text, static_cast<size_t>(length));
    if (!Reserve(static_cast<int>(copied) + 1))
        return;
    std::memcpy(m_charPtr, text, copied);
    m_charPtr[copied] = 0;
}

CStr::CStr(char c) : CStr()
{
    if (!Reserve(2))
        return;
    m_charPtr[0] = c;
    m_charPtr[1] = 0;
}

CStr::CStr(int value) : CStr()
{
    char text[kNumberWorkArea];
    std::snprintf(text, sizeof text, "%d", value);
    TakePrinted(text);
}

CStr::CStr(unsigned value) : CStr()
{
    char text[kNumberWorkArea];
    std::snprintf(text, sizeof text, "%u", value);
    TakePrinted(text);
}

CStr::CStr(unsigned long value) : CStr()
{
    char text[kNumberWorkArea];
    std::snprintf(text, sizeof text, "%lu", value);
    TakePrinted(text);
}

CStr::CStr(int64_t value) : CStr()
{
    char text[kNumberWorkArea];
    std::snprintf(text, sizeof text, "%" PRId64, value);
    TakePrinted(text);
}

CStr::CStr(float value) : CStr()
{
    char text[kNumberWorkArea];
    // The largest float prints 39 digits; with a sign, the point and three decimals that is 44
    // characters, inside the work area.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    TakePrinted(text);
}

CStr::CStr(const CVector& v) : CStr()
{
    char text[3 * kNumberWorkArea];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    TakePrinted(text);
}

CStr::~CStr()
{
    FreeBuffer();
}

void CStr::TakePrinted(const char* text)
{
    if (Reserve(static_cast<int>(std::strlen(text)) + 1))
        std::strcpy(m_charPtr, text);
}

void CStr::FreeBuffer()
{
    // m_inline is part of the object and must not reach the allocator. Capacity 0 goes with it, so
    // the next Reserve allocates.
    if (m_charPtr != m_inline)
        tkx::Release(m_charPtr);
    m_charPtr = m_inline;
    m_capacity = 0;
    m_inline[0] = 0;
}

CStr& CStr::operator=(const CStr& other)
{
    // Without this test Reserve would empty the string before strcpy read from it.
    if (this == &other)
        return *this;
    if (other.IsEmpty()) {
        FreeBuffer();
        return *this;
    }
    if (Reserve(other.Length() + 1))
        std::strcpy(m_charPtr, other.m_charPtr);
    return *this;
}

// Doubles from the current capacity, but at least from 32: capacity 0 and a need of 100 give 32,
// 64, 128.
int64_t CStr::TargetCapacity(int current, int bytesNeeded)
{
    // Doubling in 64 bits ends past any int: a need above the largest int capacity gives a size
    // the kernel allocator refuses.
    int64_t capacity = current > kFirstCapacity ? current : kFirstCapacity;
    while (capacity < bytesNeeded)
        capacity *= 2;
    return capacity;
}

// Leaves a heap buffer of at least bytesNeeded, holding the old text if keepText is set and empty
// otherwise. After a refusal a kept text is unchanged, so a failed += appends nothing while a
// failed assignment leaves an empty string.
bool CStr::Grow(int bytesNeeded, bool keepText)
{
    const int64_t capacity = TargetCapacity(m_capacity, bytesNeeded);
    // The doubling starts at the current capacity, so this holds when it did not have to move. The
    // inline buffer never qualifies: even one character goes to the heap.
    if (m_charPtr != m_inline && m_capacity >= capacity) {
        if (!keepText)
            m_charPtr[0] = 0;
        return true;
    }
    char* buffer = static_cast<char*>(tkx::Allocate(static_cast<size_t>(capacity)));
    // A granted block is still given back when its size does not fit m_capacity: a need of 2^30 +
    // 1 leads to 2^31, one above INT_MAX.
    if (!buffer || capacity > INT_MAX) {
        tkx::Release(buffer);
        if (!keepText && m_charPtr != m_inline)
            m_charPtr[0] = 0;
        return false;
    }
    buffer[0] = 0;
    if (keepText && m_charPtr)
        std::strcpy(buffer, m_charPtr);
    if (m_charPtr != m_inline)
        tkx::Release(m_charPtr);
    m_charPtr = buffer;
    m_capacity = static_cast<int32_t>(capacity);
    return true;
}

bool CStr::Reserve(int n)
{
    return Grow(n, false);
}

CStr& CStr::operator+=(const CStr& other)
{
    const int a = Length();
    const int b = other.Length();
    if (a + b == 0) {
        FreeBuffer();
        return *this;
    }
    if (b == 0)
        return *this;
    // Appending to itself: the source buffer may move, so remember where the text starts.
    const bool self = this == &other;
    if (m_capacity < TargetCapacity(m_capacity, a + b + 1) && !Grow(a + b + 1, true))
        return *this;
    const char* source = self ? m_charPtr : other.m_charPtr;
    // The terminator is written separately because a self-append overwrites the old one: "ab"
    // added to itself has a = 2 and b = 2, fills indexes 2 and 3 and ends at 4.
    std::memmove(m_charPtr + a, source, b);
    m_charPtr[a + b] = 0;
    return *this;
}

CStr operator+(const CStr& left, const CStr& right)
{
    CStr result(left);
    result += right;
    return result;
}

int CStr::Length() const
{
    return m_charPtr ? static_cast<int>(std::strlen(m_charPtr)) : 0;
}

bool CStr::IsEmpty() const
{
    return !m_charPtr || m_charPtr[0] == 0;
}

int CStr::Compare(const char* a, const char* b)
{
    const int result = std::strcmp(a ? a : "", b ? b : "");
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

int CStr::Find(char c, int start) const
{
    if (!tkx::Assert(m_charPtr != nullptr, "m_charPtr"))
        return -1;
    if (start < 0 || start > Length())
        return -1;
    const char* found = std::strchr(m_charPtr + start, c);
    // strchr also matches the terminator, so a search for the zero character is turned into -1. In
    // "a/b/c", Find('/', 2) hits index 3 and returns 3 - 2 = 1.
    return found && c ? static_cast<int>(found - m_charPtr) - start : -1;
}

int CStr::ReverseFind(char c) const
{
    if (!tkx::Assert(m_charPtr != nullptr, "m_charPtr"))
        return -1;
    const char* found = std::strrchr(m_charPtr, c);
    return found && c ? static_cast<int>(found - m_charPtr) : -1;
}

int CStr::FindOneOf(const char* set, int start) const
{
    if (!tkx::Assert(m_charPtr != nullptr, "m_charPtr"))
        return -1;
    if (start < 0 || start >= Length() || !set)
        return -1;
    const size_t count = std::strcspn(m_charPtr + start, set);
    // strcspn runs to the terminator when nothing matches: "key=1" with the set "=" gives 3, "key"
    // gives -1.
    return m_charPtr[start + count] ? static_cast<int>(count) : -1;
}

int CStr::FindStr(const char* pattern, int start) const
{
    if (!m_charPtr || !pattern || start < 0 || start > Length())
        return -1;
    const char* found = std::strstr(m_charPtr + start, pattern);
    return found ? static_cast<int>(found - m_charPtr) : -1;
}

// out must be a different string, since Reserve empties it before the source is read.
void CStr::SubStr(CStr& out, int pos, int count) const
{
    const int length = Length();
    tkx::Assert(pos >= 0, "pos >= 0");
    if (pos < 0)
        pos = 0;
    if (pos > length)
        pos = length;
    if (count == -1)
        count = length - pos;
    tkx::Assert((count - pos) <= length, "(npos - pos) <= ( int )length()");
    // Clamped to the text before any arithmetic: a huge count must not size the buffer.
    const int available = length - pos;
    // For "abcdef" with pos 4 and count 10, available is 2 and two characters are copied; a
    // negative count other than -1 copies none.
    const int copied = count < 0 ? 0 : count < available ? count : available;
    if (!out.Reserve(copied + 1))
        return;
    std::memcpy(out.m_charPtr, c_str() + pos, copied);
    out.m_charPtr[copied] = 0;
}

CStr CStr::SubStr(int pos, int count) const
{
    CStr result;
    SubStr(result, pos, count);
    return result;
}

int CStr::Delete(int idx, int count)
{
    const int length = Length();
    const bool inside = tkx::Assert(idx >= 0 && idx < length, "idx >= 0 && idx < ( int )length()");
    const bool positive = tkx::Assert(count > 0, "count > 0");
    if (!inside || !positive)
        return length;
    if (count > length - idx)
        count = length - idx;
    // The + 1 takes the terminator along: in "abcdef", idx 1 and count 2 move 6 - 1 - 2 + 1 = 4
    // bytes, giving "adef".
    std::memmove(m_charPtr + idx, m_charPtr + idx + count, length - idx - count + 1);
    return length - count;
}

void CStr::MakeLower(int)
{
    if (IsEmpty())
        return;
    for (char* c = m_charPtr; *c; ++c)
        *c = tkx::ToLowerChar(*c);
}

void CStr::NormalizePathSlashes()
{
    if (IsEmpty())
        return;
    for (char* c = m_charPtr; *c; ++c)
        if (*c == '\\')
            *c = '/';
    MakeLower();
}

void CStr::NormalizeBackslashPath()
{
    if (IsEmpty())
        return;
    for (char* c = m_charPtr; *c; ++c)
        if (*c == '/')
            *c = '\\';
    MakeLower();
}

namespace {
// Reserve empties the target before the arguments are read, so none of them may point into the
// target's own text.
int FormatInto(CStr& target, const char* format, va_list arguments)
{
    if (!target.Reserve(kFormatBytes))
        return 0;
    char* buffer = target.GetBuffer();
    const int printed = std::vsnprintf(buffer, kFormatBytes, format, arguments);
    if (printed < 0) {
        buffer[0] = 0;
        return 0;
    }
    // vsnprintf returns the length the full text would have had: 1500 becomes 1023, the number of
    // characters stored.
    return printed < kFormatBytes ? printed : kFormatBytes - 1;
}
}  // namespace

int CStr::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = FormatInto(*this, format, arguments);
    va_end(arguments);
    return length;
}

CStr FormatStr(const char* format, ...)
{
    CStr printed;
    va_list arguments;
    va_start(arguments, format);
    FormatInto(printed, format, arguments);
    va_end(arguments);
    return CStr(printed);
}

int CStr::ToInt() const
{
    if (IsEmpty())
        return 0;
    const long value = std::strtol(m_charPtr, nullptr, 10);
    // Numbers beyond int saturate: with a 64-bit long, "5000000000" gives INT_MAX instead of a
    // wrapped value.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}
