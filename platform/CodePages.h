// What the platform knows about the code pages the interface may name (ui_codePageName): the
// page's number, the most bytes one character takes and its display name. The system's ANSI
// code page (number 0) of this port is windows-1251, the encoding of the game's texts.
#pragma once

namespace platform {

struct CodePageInfo {
    int codePage = 0;
    int maxCharSize = 0;
    const char* name = "";
};

// False for a code page outside the table; 0 gives the ANSI code page's entry.
bool GetCodePageInfo(int codePage, CodePageInfo& info);

// The Unicode character of every byte of a single-byte code page (0 the ANSI code page), 0 for
// the bytes the page leaves undefined; false for a multi-byte or unknown code page.
bool GetCodePageCharacters(int codePage, char32_t (&characters)[256]);

// The font charsets of the interface (0 ANSI, 204 Russian, 129 Hangul, ...) and the code page
// each one stands for; false for a number outside the table.
bool GetCharsetOfCodePage(int codePage, int& charset);
bool GetCodePageOfCharset(int charset, int& codePage);

}  // namespace platform
