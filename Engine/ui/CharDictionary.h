// The character dictionary: the single-byte characters every interface font is rasterised
// for and saved with, in the order the rasteriser lays them out. One instance serves the whole
// program (GetCharDictionary); it starts with the characters 32 to 255, and
// TCharDictionary::Load appends the characters of a dictionary file (root "Dictionary",
// attributes "codePage", "charSet" and "chars").
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

class TCharDictionary {
public:
    TCharDictionary();

    bool Load(const CStr& path);
    bool Contains(uint8_t character) const;

    const CStr& GetChars() const { return m_chars; }
    const CStr& GetCharSet() const { return m_charSet; }
    const CStr& GetCodePage() const { return m_codePage; }
    const CStr& GetPath() const { return m_path; }

private:
    CStr m_chars;
    CStr m_charSet;
    CStr m_codePage;
    CStr m_path;
};

TCharDictionary& GetCharDictionary();

}  // namespace tkx
