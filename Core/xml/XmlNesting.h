// How deeply the elements of an XML text nest, found by a flat scan before the parser (which
// recurses once per level) sees the text. Every XML file the game reads passes through the
// wrapper's Load, so a hostile file nested tens of thousands of levels deep is refused there as a
// parse error instead of overflowing the stack.
#pragma once
#include <cstddef>

namespace tkx::cmn {

// The deepest nesting a document may have; the game's own files stay far below it.
inline constexpr int kMaxXmlNesting = 2000;

// True when no element of the text lies deeper than limit levels. Comments, CDATA sections,
// processing instructions, declarations and quoted attribute values are stepped over; a text
// that is not well formed is left for the parser to judge.
bool NestsWithin(const char* text, size_t length, int limit);

}  // namespace tkx::cmn
