/*
 * Converts doubles to 32-bit integers, testing for NaN and range first because casting a value
 * that does not fit is undefined.
 */
#include "platform/Truncate.h"

#include <cmath>
#include <limits>

namespace platform {

int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

uint32_t TruncateToWord(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return static_cast<uint32_t>(std::numeric_limits<int32_t>::min());
    // The 64-bit step keeps negative values defined: -1 becomes 0xFFFFFFFF, and 4278190080 stays
    // 0xFF000000.
    return static_cast<uint32_t>(static_cast<int64_t>(value));
}

}  // namespace platform
