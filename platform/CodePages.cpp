/*
 * Answers questions about code pages from two fixed tables, one of page sizes and names and one
 * pairing font charsets with pages, and builds the byte-to-Unicode map of a single-byte page
 * through iconv. GetCodePageInfo resolves page 0 to the ANSI page, and GetCodePageCharacters
 * relies on it for that and for the size that rules out multi-byte pages. The charset lookups
 * search one table in opposite directions. Nothing is kept between calls, and an output argument
 * is written only on success.
 */
#include "platform/CodePages.h"

#include <iconv.h>

#include <cstdint>
#include <cstdio>

namespace platform {

namespace {

constexpr int kAnsiCodePage = 1251;

constexpr CodePageInfo kCodePages[] = {
    {1251, 1, "1251  (ANSI - Cyrillic)"},
    {1252, 1, "1252  (ANSI - Latin I)"},
    {65001, 4, "65001 (UTF-8)"},
    {1250, 1, "1250  (ANSI - Central Europe)"},
    {1253, 1, "1253  (ANSI - Greek)"},
    {1254, 1, "1254  (ANSI - Turkish)"},
    {1255, 1, "1255  (ANSI - Hebrew)"},
    {1256, 1, "1256  (ANSI - Arabic)"},
    {1257, 1, "1257  (ANSI - Baltic)"},
    {1258, 1, "1258  (ANSI/OEM - Viet Nam)"},
    {874, 1, "874   (ANSI/OEM - Thai)"},
    {932, 2, "932   (ANSI/OEM - Japanese Shift-JIS)"},
    {936, 2, "936   (ANSI/OEM - Simplified Chinese GBK)"},
    {949, 2, "949   (ANSI/OEM - Korean)"},
    {950, 2, "950   (ANSI/OEM - Traditional Chinese Big5)"},
};

struct CharsetCodePage {
    int charset;
    int codePage;
};

// Each charset and each page occurs once, so a lookup has one answer in either direction. 65001
// has no charset.
constexpr CharsetCodePage kCharsets[] = {
    {0, 1252},   {204, 1251}, {238, 1250}, {161, 1253}, {162, 1254}, {177, 1255}, {178, 1256},
    {186, 1257}, {163, 1258}, {222, 874},  {128, 932},  {134, 936},  {129, 949},  {136, 950},
};

// glibc's converter names the Thai page CP874; the others are WINDOWS-125x.
void ConverterName(int codePage, char (&name)[16])
{
    std::snprintf(name, sizeof name, codePage == 874 ? "CP%d" : "WINDOWS-%d", codePage);
}

}  // namespace

bool GetCodePageInfo(int codePage, CodePageInfo& info)
{
    const int wanted = codePage == 0 ? kAnsiCodePage : codePage;
    for (const CodePageInfo& entry : kCodePages) {
        if (entry.codePage == wanted) {
            info = entry;
            return true;
        }
    }
    return false;
}

bool GetCodePageCharacters(int codePage, char32_t (&characters)[256])
{
    CodePageInfo info;
    if (!GetCodePageInfo(codePage, info) || info.maxCharSize != 1)
        return false;
    char name[16];
    // Takes the number from the entry, not the argument, because 0 has become 1251 there.
    ConverterName(info.codePage, name);
    iconv_t converter = iconv_open("UTF-32LE", name);
    if (converter == iconv_t(-1))
        return false;
    for (int byte = 0; byte < 256; ++byte) {
        char in = char(byte);
        uint8_t out[4] = {};
        char* inPointer = &in;
        char* outPointer = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        // Resets the converter, so a byte that failed or was held back cannot affect the next one.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        // windows-1258 composes letters with the marks that follow: the flush hands over the
        // letter it holds back.
        const bool converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != size_t(-1) &&
                               iconv(converter, nullptr, nullptr, &outPointer, &outLeft) != size_t(-1) && outLeft == 0;
        // The output is little-endian: byte 0xC0 of windows-1251 gives 10 04 00 00, which is
        // U+0410. Byte 0 also maps to 0, the same value as an undefined byte.
        characters[byte] = converted ? char32_t(out[0] | out[1] << 8 | out[2] << 16 | uint32_t(out[3]) << 24) : 0;
    }
    iconv_close(converter);
    return true;
}

bool GetCharsetOfCodePage(int codePage, int& charset)
{
    for (const CharsetCodePage& entry : kCharsets) {
        if (entry.codePage == codePage) {
            charset = entry.charset;
            return true;
        }
    }
    return false;
}

bool GetCodePageOfCharset(int charset, int& codePage)
{
    // Charset 0 is an ordinary entry here and gives 1252, while page number 0 means 1251.
    for (const CharsetCodePage& entry : kCharsets) {
        if (entry.charset == charset) {
            codePage = entry.codePage;
            return true;
        }
    }
    return false;
}

}  // namespace platform
