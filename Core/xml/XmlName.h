// The names the XML parser reads as element and attribute names: a letter or '_' first, then
// letters, digits, '_', '-', '.' and ':'. Letters are the ASCII ones and, as the parser counts
// them, every byte above 126 (so windows-1251 letters are letters). The printer writes no other
// names, and code that makes names from data (level names, keys) checks them here.
#pragma once

namespace tkx::cmn {

bool IsXmlNameStart(char c);
bool IsXmlNameChar(char c);
// A non-empty name of those characters.
bool IsXmlName(const char* name);

}  // namespace tkx::cmn
