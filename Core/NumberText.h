// Numbers as text in data files and saves, read and written in the C numeric locale whatever the
// process locale is, so a saved "2.500" never turns into "2,500" and is always read back. The
// readers take the leading number of a text the way atoi, atof and scanf("%lld") take it (blanks
// first, then an optional sign) and report a number that does not fit the target instead of
// wrapping or overflowing.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

enum class NumberStatus {
    Read,        // the value was set
    NotANumber,  // the text does not begin with a number; the value is left as it was
    OutOfRange,  // the number does not fit the type, or is not finite; the value is left as it was
};

// A decimal integer ("12abc" reads 12, "3.7" reads 3).
NumberStatus ReadLeadingInt(const char* text, int& value);
NumberStatus ReadLeadingInt64(const char* text, int64_t& value);
// A decimal real number that is finite and within the float range.
NumberStatus ReadLeadingFloat(const char* text, float& value);

// The value with the given number of decimals, as printf's "%.Nf" writes it in the C locale.
CStr FormatFixed(double value, int decimals);

}  // namespace tkx
