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

}  // namespace platform
