/*
 * Maps landscape cells to textures of a grid and builds the scale and offset that place world
 * points or mesh steps inside a texture's inset border.
 */
#include "Engine/landscape/TexGridLayout.h"

#include <algorithm>

namespace {

constexpr float kCellUnits = 128.0f;
constexpr float kStepsPerCell = 16.0f;
constexpr int kTexKeyRow = 65536;

}  // namespace

TexGridLayout::TexGridLayout(int levelSize, int gridRows, float gridInset)
    : rows(gridRows), cellsPerTexture(gridRows > 0 ? std::max(levelSize / gridRows, 1) : 1), inset(gridInset)
{
}

int TexGridLayout::IndexOfCell(int cell) const
{
    return std::clamp(cell / cellsPerTexture, 0, std::max(rows - 1, 0));
}

int TexGridLayout::KeyOfCell(int cellCol, int cellRow) const
{
    return IndexOfCell(cellCol) + IndexOfCell(cellRow) * kTexKeyRow;
}

std::array<float, 4> TexGridLayout::WorldParams(int a, int b) const
{
    const float s = (1.0f - 2.0f * inset) / (float(cellsPerTexture) * kCellUnits);
    const float x0 = float(cellsPerTexture * a) * kCellUnits, z0 = float(cellsPerTexture * b) * kCellUnits;
    // With these, v = 1 - inset - s (z - z0): it falls from 1 - inset at the texture's near edge
    // to inset at its far edge.
    return {s, -s, inset / s - x0, inset / s - z0 - 1.0f / s};
}

std::array<float, 3> TexGridLayout::CellParams(int cellCol, int cellRow) const
{
    const float s = (1.0f - 2.0f * inset) / (kStepsPerCell * float(cellsPerTexture));
    const float uo = float((cellCol % cellsPerTexture) * 16) * s + inset;
    const float vo = float((cellRow % cellsPerTexture) * 16) * s + inset;
    return {uo, vo, s};
}

float TexGridInset(int levelSize, int gridRows)
{
    if (gridRows <= 1)
        return 0.0f;
    // The border is 0.3 of a cell on each side, so a texture spans k + 0.6 cells: L = 16, n = 4
    // gives 0.3 / 4.6, about 0.065.
    return 0.3f / (float(levelSize / gridRows) + 0.6f);
}
