// The index lists of the cell mesh: one landscape cell of 17 x 17 vertices (LandscapeVertex.h)
// drawn as a single triangle strip at four levels of detail. Level l takes every g = 2^l-th
// vertex: each band of the cell from x step b to b + g is a strip along z, and a pair of join
// indices after every band makes the degenerate triangles to the next one. The join after the
// last band points outside the cell and is never drawn: a level draws its index count - 4
// triangles (572, 156, 44, 12).
#pragma once
#include <cstdint>
#include <vector>

inline constexpr int kCellLevels = 4;

// ((16 / g + 2) x 32) / g: 576, 160, 48, 16.
int CellStripIndexCount(int level);
int CellStripPrimitives(int level);
// The level's list, indices relative to the cell's first vertex.
std::vector<uint16_t> MakeCellStrip(int level);
