// Seeking inside bytes held in memory (mapped disk files and archive entries). The position
// stays between 0 and the size; a move that runs into the end stops there and flags error 38.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tkx {

enum class EndRule {
    // A move from the start to exactly the size is a plain move (mapped disk files).
    SizeIsInside,
    // It too is flagged (archive entries).
    SizeIsPastEnd,
};

// Moves cursor by offset from origin (0 start, 1 current, 2 end); sets error to 38 where the
// move ran into the end. 0, or -1 for an unknown origin.
int SeekInMemory(size_t& cursor, uint32_t size, int32_t offset, int origin, EndRule rule, int32_t& error);

}  // namespace tkx
