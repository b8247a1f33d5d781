// Code pages named by the ui_codePageName setting. The input device asks whether the page is a
// single-byte one: only then may key translation use the additional keyboard layout, whose
// characters are single bytes. The system's ANSI code page of this port is windows-1251, the
// encoding of the game's texts.
#pragma once
#include "Core/stringtkx.h"

namespace tkx {

constexpr int kAnsiCodePage = 1251;
constexpr int kUtf8CodePage = 65001;

// 65001 for exactly "CP_UTF8"; for a name that contains "windows-", the number written from
// its ninth character on ("windows-1251" gives 1251); otherwise, and for an empty name, the
// ANSI code page.
int CodePageFromName(const CStr& name);

// True when every character of the code page is one byte. A number that names no known code
// page counts as the ANSI code page.
bool IsSingleByteCodePage(int codePage);

}  // namespace tkx
