// The shape of an XML text, found by a flat scan before the parser (which recurses once per level
// and checks each attribute against all earlier ones) sees the text. Every XML file the game reads
// passes through the wrapper's Load, so a hostile file nested tens of thousands of levels deep or
// with an element of tens of thousands of attributes is refused there as a parse error instead of
// overflowing the stack or taking minutes.
#pragma once
#include <cstddef>

namespace tkx::cmn {

// The deepest nesting a document may have; the game's own files stay far below it.
inline constexpr int kMaxXmlNesting = 2000;
// The most attributes one element may carry; the game's own elements hold a few dozen.
inline constexpr int kMaxXmlAttributes = 4000;

enum class XmlShape { Fits, TooDeep, TooManyAttributes };

// Reads the text as the parser does with single-byte characters: markup ends where the parser
// ends it, character references are stepped over as it steps over them, and the scan stops where
// the parser would stop with an error (the text is then left for the parser to judge). The result
// tells whether an element, empty ones included, lies deeper than kMaxXmlNesting levels or has
// more attributes than kMaxXmlAttributes before that point.
XmlShape ScanXmlShape(const char* text, size_t length);

}  // namespace tkx::cmn
