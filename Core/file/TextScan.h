// The text rules shared by every kind of file. A token is a run of bytes above 0x20 (bytes
// compare unsigned, so windows-1251 letters belong to tokens); a line is a run of bytes other
// than CR and LF. Neither has a length limit. Readers skip the leading separators, take the run
// and leave the terminating byte in the data for the next read.
#pragma once
#include "Core/stringtkx.h"

#include <cstddef>
#include <cstdint>

namespace tkx {

using ByteTest = bool (*)(uint8_t byte);

inline bool IsTokenSeparator(uint8_t byte) { return byte <= 0x20; }
inline bool IsLineBreak(uint8_t byte) { return byte == '\r' || byte == '\n'; }

struct TextRun {
    size_t begin;  // first byte of the run
    size_t end;    // one past its last byte; the reader's new position
};

// The next run in data[cursor, size): bytes for which separator holds are skipped, then bytes
// are taken up to the next one or the end.
TextRun FindRun(const uint8_t* data, size_t size, size_t cursor, ByteTest separator);

// A string of count bytes (which hold no zero byte).
CStr MakeText(const uint8_t* bytes, size_t count);

// atof / atoi of a token: a leading number, 0 when there is none.
float TextToFloat(const CStr& text);
int32_t TextToInt(const CStr& text);

// "%.3f", "%u", "%d".
CStr FloatToText(float value);
CStr UIntToText(uint32_t value);
CStr IntToText(int32_t value);

}  // namespace tkx
