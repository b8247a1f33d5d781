/*
 * Finds the next run in a block of memory and converts between text and numbers; it keeps no
 * state, so the caller stores the returned end as its new cursor.
 */
#include "Core/file/TextScan.h"

#include "Core/KernelAllocator.h"

#include <cstdlib>
#include <cstring>

namespace tkx {

// With only separators left, begin and end both equal size.
TextRun FindRun(const uint8_t* data, size_t size, size_t cursor, ByteTest separator)
{
    size_t begin = cursor;
    while (begin < size && separator(data[begin]))
        ++begin;
    size_t end = begin;
    while (end < size && !separator(data[end]))
        ++end;
    return {begin, end};
}

CStr MakeText(const uint8_t* bytes, size_t count)
{
    if (count == 0)
        return CStr();
    // One zero byte more than count: the source bytes carry no terminator, and the string is built
    // from a terminated one.
    Vector<char> text(count + 1, 0);
    std::memcpy(text.data(), bytes, count);
    return CStr(text.data());
}

float TextToFloat(const CStr& text)
{
    return static_cast<float>(std::atof(text.c_str()));
}

int32_t TextToInt(const CStr& text)
{
    // strtol as atoi does, without atoi's undefined result for numbers out of range.
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

CStr FloatToText(float value)
{
    return FormatStr("%.3f", static_cast<double>(value));
}

CStr UIntToText(uint32_t value)
{
    return FormatStr("%u", value);
}

CStr IntToText(int32_t value)
{
    return FormatStr("%d", value);
}

}  // namespace tkx
