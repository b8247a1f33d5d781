// Packet text fields: narrow copies, the code-page conversions of the wide fields, part-slot hashes.
#include "GameLogic/Net/NetTextFields.h"

#include "Core/Crc.h"
#include "Engine/net/NetByteOrder.h"
#include "Engine/tkxapp.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tkx {

namespace {

// Moves text between C strings and fixed-width packet fields. Narrow text is copied byte for byte,
// while wide text passes through a middle form with one char32_t for each character. WriteWideText
// decodes the code page into that form and then makes UTF-16 units; ReadWideText goes the other
// way through NarrowFromUtf16. Both directions treat a code page with characters of more than one
// byte as UTF-8 and look up any other in a 256-entry table.
bool IsUtf8(const platform::CodePageInfo& codePage)
{
    return codePage.maxCharSize > 1;
}

// The characters of a code-page text; bytes the page leaves undefined become '?'.
std::u32string DecodeSingleByte(const char* text, const platform::CodePageInfo& codePage)
{
    char32_t characters[256];
    const bool known = platform::GetCodePageCharacters(codePage.codePage, characters);
    std::u32string result;
    // The bytes are read as unsigned so that 0x80..0xFF index the upper half of the table instead
    // of turning negative.
    for (const unsigned char* at = reinterpret_cast<const unsigned char*>(text); *at; ++at) {
        // Without a table for the page only ASCII is kept, and every byte from 0x80 up becomes
        // '?'.
        const char32_t c = known ? characters[*at] : (*at < 0x80 ? *at : 0);
        result.push_back(c ? c : U'?');
    }
    return result;
}

// The characters of a UTF-8 text; a malformed sequence becomes '?' and reading goes on behind it.
std::u32string DecodeUtf8(const char* text)
{
    std::u32string result;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at) {
        const unsigned char lead = *at++;
        // The high bits of the lead byte tell how many bytes follow: 0xD0 has one, 0xE2 two, 0xF0
        // three. A continuation byte in this place, such as 0x80, gives -1.
        int follow = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (follow < 0) {
            result.push_back(U'?');
            continue;
        }
        // The mask leaves the lead byte's payload: five, four or three bits for one, two or three
        // following bytes. For D0 9F that is 0x10, and the loop makes (0x10 << 6) | 0x1F = 0x41F.
        char32_t c = follow == 0 ? lead : lead & (0x3F >> follow);
        bool ok = true;
        for (int i = 0; i < follow && ok; ++i) {
            // A byte that does not continue the sequence is not consumed, so it starts the next
            // character. The terminating 0 fails this test too, which stops a cut-off sequence
            // from reading past the end of the text.
            if ((*at & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (*at++ & 0x3F);
        }
        // Four-byte sequences can encode values above 0x10FFFF, which no surrogate pair can
        // express.
        result.push_back(ok && c <= 0x10FFFF ? c : U'?');
    }
    return result;
}

std::u16string ToUtf16(const std::u32string& characters)
{
    std::u16string units;
    for (char32_t c : characters) {
        if (c >= 0x10000) {
            // The 20 bits left after the subtraction are split between the two units: 0x1F600
            // becomes 0xF600, which gives 0xD83D and 0xDE00.
            c -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return units;
}

std::u32string FromUtf16(const char16_t* units, int count)
{
    std::u32string characters;
    for (int i = 0; i < count; ++i) {
        const char32_t u = units[i];
        // A high surrogate is joined only with a low one that still lies within count, and the
        // extra increment skips that second unit. A surrogate without its partner becomes '?'.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            characters.push_back(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            characters.push_back(u >= 0xD800 && u < 0xE000 ? U'?' : u);
        }
    }
    return characters;
}

std::string EncodeUtf8(const std::u32string& characters)
{
    std::string bytes;
    for (char32_t c : characters) {
        if (c < 0x80) {
            bytes.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xF0 | (c >> 18)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return bytes;
}

std::string EncodeSingleByte(const std::u32string& characters, const platform::CodePageInfo& codePage)
{
    char32_t table[256];
    const bool known = platform::GetCodePageCharacters(codePage.codePage, table);
    std::string bytes;
    for (char32_t c : characters) {
        char byte = '?';
        // Zero is kept out of the search because the table holds 0 for bytes the page leaves
        // undefined; such a character becomes '?'.
        if (c != 0 && known) {
            const char32_t* found = std::find(table + 1, table + 256, c);
            if (found != table + 256)
                byte = static_cast<char>(found - table);
        } else if (c != 0 && c < 0x80) {
            byte = static_cast<char>(c);
        }
        bytes.push_back(byte);
    }
    return bytes;
}

}  // namespace

void WriteNarrowText(uint8_t* field, size_t width, const char* text)
{
    // The width must be at least 1, since one byte is reserved for the terminator: a width of 8
    // takes up to 7 bytes of text.
    const size_t n = text ? std::min(width - 1, std::strlen(text)) : 0;
    if (n > 0)
        std::memcpy(field, text, n);
    field[n] = 0;
}

CStr ReadNarrowText(const uint8_t* field, size_t width)
{
    const void* end = std::memchr(field, 0, width);
    const size_t n = end ? static_cast<const uint8_t*>(end) - field : width;
    return CStr(reinterpret_cast<const char*>(field), static_cast<int>(n));
}

void WriteWideText(uint8_t* field, const char* text, const platform::CodePageInfo& codePage)
{
    const char* source = text ? text : "";
    const std::u16string units = ToUtf16(IsUtf8(codePage) ? DecodeUtf8(source) : DecodeSingleByte(source, codePage));
    // This limit counts source bytes, not UTF-16 units. Six Cyrillic letters in UTF-8 are 12 bytes
    // but 6 units, so n is 12 and copied is 6.
    const size_t n = std::min<size_t>(kWideTextUnits - 1, std::strlen(source));
    const size_t copied = std::min(n, units.size());
    for (size_t i = 0; i < copied; ++i)
        NetStoreLittle16(field + 2 * i, units[i]);
    // This zero ends the text for a reader. The next one lands on the same unit unless the text
    // shrank in conversion; it stays inside the field because n is at most 19.
    NetStoreLittle16(field + 2 * copied, 0);
    NetStoreLittle16(field + 2 * n, 0);
}

CStr ReadWideText(const uint8_t* field, const platform::CodePageInfo& codePage)
{
    char16_t units[kWideTextUnits];
    int count = 0;
    // The bound is tested before the load, so nothing behind the field is read. The terminator is
    // stored in units but not counted.
    while (count < kWideTextUnits && (units[count] = NetLoadLittle16(field + 2 * count)) != 0)
        ++count;
    return NarrowFromUtf16(units, count, codePage);
}

CStr NarrowFromUtf16(const char16_t* units, int count, const platform::CodePageInfo& codePage)
{
    const std::u32string characters = FromUtf16(units, count);
    const std::string bytes = IsUtf8(codePage) ? EncodeUtf8(characters) : EncodeSingleByte(characters, codePage);
    return CStr(bytes.c_str(), static_cast<int>(bytes.size()));
}

platform::CodePageInfo NetCodePage()
{
    if (APP0)
        return APP0->GetCodePageInfo();
    platform::CodePageInfo ansi;
    platform::GetCodePageInfo(0, ansi);
    return ansi;
}

CStr PrintableText(const CStr& text)
{
    std::string shown(text.c_str(), text.Length());
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return CStr(shown.c_str(), static_cast<int>(shown.size()));
}

uint16_t GetPartSlotHash(const char* slotName)
{
    if (!slotName || !*slotName)
        return 0;
    return static_cast<uint16_t>(Crc16(0xFFFF, slotName, std::strlen(slotName)));
}

}  // namespace tkx
