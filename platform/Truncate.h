// Conversions of numbers read from outside to integers, defined for every input.
#pragma once
#include <cstdint>

namespace platform {

// Truncates toward zero; values outside the int range saturate and NaN gives 0.
int TruncateToInt(double value);

// The 32-bit word of an integer written in a file: values from INT32_MIN to UINT32_MAX keep their
// low 32 bits (hexadecimal constants such as colours), values beyond saturate and NaN gives 0.
uint32_t TruncateToWord(double value);

}  // namespace platform
