// The vertex of the landscape's cell mesh (device vertex type 22): one vertex buffer holds
// L x L landscape cells of 17 x 17 vertices, cells by x column (outer) then z row (inner), inside
// a cell by x offset dx (outer) then z offset dz (inner). The vertex of cell (cx, cz) at (dx, dz)
// is number (cx L + cz) 289 + dx 17 + dz and belongs to height vertex (16 cx + dx, 16 cz + dz).
// The editing operations rewrite the heights, normals and land-type slots of touched cells
// with the functions below, on a locked buffer.
#pragma once
#include "Core/math/CVector.h"

#include <cstdint>

struct TerrainGrid;

struct LandscapeVertex {
    static constexpr int kSide = 17;
    static constexpr int kPerCell = kSide * kSide;

    float height;
    // dx x 128 + dz.
    uint16_t gridPosition;
    // The land type's position in its cell's list, sign-extended from 8 bits (unused = -1).
    int16_t landTypeSlot;
    // Normal components 0 (x) and 1 (z) x 1024, truncated.
    int16_t normalX;
    int16_t normalZ;
};
static_assert(sizeof(LandscapeVertex) == 12);

// The first vertex of cell (cellCol, cellRow) in a buffer of levelSize x levelSize cells.
inline int FirstCellVertex(int cellCol, int cellRow, int levelSize)
{
    return (cellCol * levelSize + cellRow) * LandscapeVertex::kPerCell;
}

// The landscape cells whose vertices a run of count height vertices from first touches along
// one axis, with one vertex around the run: (first - 1) / 16 to (first + count + 1) / 16, each
// truncated toward zero and clamped to 0..levelSize-1.
struct CellSpan {
    int first;
    int last;
};
CellSpan TouchedCells(int first, int count, int levelSize);

// Heights and normal components of the 289 vertices of one cell; normals as (x, z, y),
// (N+1)^2 records like the grid's heights.
void WriteCellHeights(LandscapeVertex* cell, const TerrainGrid& grid, const CVector* normals, int cellCol, int cellRow);

// The land-type slots of one cell's vertices from the cell's remap; types the remap does not
// cover get -1. tileMap holds (N+1)^2 land types, N = grid size.
void WriteCellLandTypeSlots(LandscapeVertex* cell, const uint8_t* tileMap, int size, const uint8_t* remap,
                            size_t remapSize, int cellCol, int cellRow);
