// The text fields of the game packets. Narrow fields hold bytes of the application's code page,
// zero-terminated inside a fixed width; wide fields hold 20 UTF-16LE units, at most 19
// characters and a terminating 0, converted from and to the application's code page (UTF-8 where
// its characters take more than one byte). Readers never go past a field's width: a field
// without its terminator is read up to the width. Also the part-slot hash that names a vehicle
// part on the wire.
#pragma once
#include "Core/stringtkx.h"
#include "platform/CodePages.h"

#include <cstddef>
#include <cstdint>

namespace tkx {

constexpr int kWideTextUnits = 20;
constexpr int kWideTextBytes = 2 * kWideTextUnits;

// Copies at most width - 1 bytes of text (none for null) and a 0 behind them; the bytes after
// the terminator keep what the field held.
void WriteNarrowText(uint8_t* field, size_t width, const char* text);
CStr ReadNarrowText(const uint8_t* field, size_t width);

// At most min(19, byte length of text) units and a 0 unit behind them. A character the code page
// lacks converts to '?' both ways.
void WriteWideText(uint8_t* field, const char* text, const platform::CodePageInfo& codePage);
CStr ReadWideText(const uint8_t* field, const platform::CodePageInfo& codePage);
// The conversion of the wide fields: count UTF-16 units into the code page's bytes.
CStr NarrowFromUtf16(const char16_t* units, int count, const platform::CodePageInfo& codePage);

// The application's code page; the ANSI code page's entry without an application.
platform::CodePageInfo NetCodePage();

// The text with control characters shown as '?', for log and console lines of a peer's text.
CStr PrintableText(const CStr& text);

// The CRC-16 of a slot name without its terminator; 0 for a null or empty name.
uint16_t GetPartSlotHash(const char* slotName);

}  // namespace tkx
