/*
 * Converts numbers to and from text with from_chars and to_chars, which ignore the locale. The two
 * integer readers share one template, and the float reader takes the same steps through a double.
 * Each reader sets the caller's value only after its checks have passed.
 */
#include "Core/NumberText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tkx {

namespace {

// The start of the number: blanks skipped, a '+' dropped (from_chars takes only '-').
const char* NumberStart(const char* text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    // In "+-5" the plus stays, so from_chars rejects the text; dropping it would read -5.
    if (*text == '+' && text[1] != '-')
        ++text;
    return text;
}

template <class Integer> NumberStatus ReadLeadingInteger(const char* text, Integer& value)
{
    if (!text)
        return NumberStatus::NotANumber;
    const char* start = NumberStart(text);
    Integer read = 0;
    const auto [end, error] = std::from_chars(start, start + std::strlen(start), read);
    if (error == std::errc::invalid_argument)
        return NumberStatus::NotANumber;
    if (error == std::errc::result_out_of_range)
        return NumberStatus::OutOfRange;
    value = read;
    return NumberStatus::Read;
}

}  // namespace

NumberStatus ReadLeadingInt(const char* text, int& value)
{
    return ReadLeadingInteger(text, value);
}

NumberStatus ReadLeadingInt64(const char* text, int64_t& value)
{
    return ReadLeadingInteger(text, value);
}

NumberStatus ReadLeadingFloat(const char* text, float& value)
{
    if (!text)
        return NumberStatus::NotANumber;
    const char* start = NumberStart(text);
    double read = 0.0;
    const auto [end, error] = std::from_chars(start, start + std::strlen(start), read);
    if (error == std::errc::invalid_argument)
        return NumberStatus::NotANumber;
    // The limit is tested before the cast: 1e39 fits a double but no float. from_chars also
    // accepts "inf" and "nan", which isfinite catches. A tiny 1e-50 passes and becomes 0.
    if (error == std::errc::result_out_of_range || !std::isfinite(read) || std::fabs(read) > FLT_MAX)
        return NumberStatus::OutOfRange;
    value = static_cast<float>(read);
    return NumberStatus::Read;
}

CStr FormatFixed(double value, int decimals)
{
    // Room for the 309 digits of the largest double and the decimals.
    char text[352];
    // One byte is held back because to_chars writes no terminator. A result too long for the
    // buffer, such as 1.0 with 400 decimals, gives "0".
    const auto [end, error] = std::to_chars(text, text + sizeof(text) - 1, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return CStr("0");
    *end = '\0';
    return CStr(text);
}

}  // namespace tkx
