/*
 * Fills the vertices of one landscape cell in a buffer the caller has locked, and works out which
 * cells an edit touches. The writers walk the 17 x 17 vertices in buffer order and read the grids
 * by column plus row x (size + 1). Border vertices are stored once per adjoining cell, so the
 * cells from TouchedCells must all be rewritten.
 */
#include "Engine/landscape/LandscapeVertex.h"

#include "Core/math/MathUtil.h"
#include "Engine/landscape/TerrainGrid.h"

#include <algorithm>

namespace {

constexpr int kHeightCellsPerCell = 16;
constexpr float kNormalScale = 1024.0f;

// A height file may hold any float, so a normal may be far or not a number: saturate.
int16_t ScaledComponent(float component)
{
    // A component of 1.0 gives 1024, and 40.0 gives 40960, which is held at 32767 rather than
    // wrapping to a negative number.
    return int16_t(std::clamp(tkx::TruncateToInt(double(component * kNormalScale)), -32768, 32767));
}

size_t VertexIndex(int col, int row, int size)
{
    return size_t(col) + size_t(row) * size_t(size + 1);
}

}  // namespace

CellSpan TouchedCells(int first, int count, int levelSize)
{
    // Computed in 64 bits so that first + count cannot overflow. For first 16 and count 1 the ends
    // are 15 / 16 = 0 and 18 / 16 = 1.
    auto toCell = [levelSize](int64_t vertex) {
        return int(std::clamp<int64_t>(vertex / kHeightCellsPerCell, 0, std::max(levelSize - 1, 0)));
    };
    return {toCell(int64_t(first) - 1), toCell(int64_t(first) + count + 1)};
}

void WriteCellHeights(LandscapeVertex* cell, const TerrainGrid& grid, const CVector* normals, int cellCol, int cellRow)
{
    for (int dx = 0; dx < LandscapeVertex::kSide; ++dx) {
        for (int dz = 0; dz < LandscapeVertex::kSide; ++dz) {
            const int col = kHeightCellsPerCell * cellCol + dx, row = kHeightCellsPerCell * cellRow + dz;
            LandscapeVertex& vertex = cell[dx * LandscapeVertex::kSide + dz];
            const CVector& normal = normals[VertexIndex(col, row, grid.size)];
            vertex.height = grid.VertexHeight(col, row);
            vertex.normalX = ScaledComponent(normal.x);
            vertex.normalZ = ScaledComponent(normal.y);
        }
    }
}

void WriteCellLandTypeSlots(LandscapeVertex* cell, const uint8_t* tileMap, int size, const uint8_t* remap,
                            size_t remapSize, int cellCol, int cellRow)
{
    for (int dx = 0; dx < LandscapeVertex::kSide; ++dx) {
        for (int dz = 0; dz < LandscapeVertex::kSide; ++dz) {
            const uint8_t type =
                tileMap[VertexIndex(kHeightCellsPerCell * cellCol + dx, kHeightCellsPerCell * cellRow + dz, size)];
            const uint8_t slot = type < remapSize ? remap[type] : uint8_t(255);
            cell[dx * LandscapeVertex::kSide + dz].landTypeSlot = int16_t(int8_t(slot));
        }
    }
}
