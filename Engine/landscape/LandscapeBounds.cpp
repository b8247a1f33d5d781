// The bounds grids: per 128-unit landscape cell and per 32-unit water cell, the height range
// of the terrain (padded by up to 64 units outward) and, for landscape cells, the range of the
// wet water cells inside. The water pass also decides the level's water height.
#include "Engine/landscape/Landscape.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"

#include <algorithm>

bool Landscape::IsWaterCell(int col, int row) const
{
    const int side = GetCollisionGridSize();
    return col >= 0 && row >= 0 && col < side && row < side && size_t(row * side + col) < m_waterMap.size();
}

float Landscape::GetHeightSample(int col, int row) const
{
    if (!IsWaterCell(col, row))
        return 0.0f;
    return float(m_waterMap[size_t(row * GetCollisionGridSize() + col)]) * kHeightStep;
}

void Landscape::ComputeCellBounds()
{
    const int cells = m_world->GetLevel().m_levelSize;
    m_cellBounds.assign(size_t(cells) * size_t(cells), CellBounds());
    ComputeBounds(m_cellBounds, cells, kHeightCellsPerCell);
    const int waterCells = cells * kWaterCellsPerCell;
    m_waterCellBounds.assign(size_t(waterCells) * size_t(waterCells), CellBounds());
    ComputeBounds(m_waterCellBounds, waterCells, kHeightCellsPerWaterCell);
}

void Landscape::ComputeBounds(tkx::Vector<CellBounds>& out, int count, int step)
{
    const bool waterPass = step == kHeightCellsPerWaterCell;
    const int stride = m_size + 1;
    const int levelSize = m_world->GetLevel().m_levelSize;
    // Wet water cells per raw level; the map's order makes the lowest level win a tie.
    tkx::Map<int, int> levels;
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < count; ++c) {
            CellBounds& record = out[size_t(r * count + c)];
            float low = 999999.0f, high = -999999.0f;
            record.lowWater = 999999.0f;
            record.highWater = -999999.0f;
            for (int z = r * step; z < r * step + step && z < stride; ++z) {
                for (int x = c * step; x < c * step + step && x < stride; ++x) {
                    const float h = m_heights[size_t(z * stride + x)];
                    if (h > high)
                        high = h + kBoundsPadding;
                    if (h < low)
                        low = h - kBoundsPadding;
                }
            }
            record.lowHeight = low;
            record.highHeight = high;
            if (!waterPass || GetHeightSample(c, r) == 0.0f)
                continue;
            const float w = GetHeightSample(c, r);
            ++levels[int(w * kStepsPerUnit)];
            const int cellRow = r / kWaterCellsPerCell, cellColumn = c / kWaterCellsPerCell;
            if (cellRow >= levelSize || cellColumn >= levelSize)
                continue;
            // Every wet water cell widens the range of its landscape cell; dry ones leave it.
            CellBounds& cell = m_cellBounds[size_t(cellRow * levelSize + cellColumn)];
            cell.hasWater = 1;
            cell.lowWater = std::min(cell.lowWater, w);
            cell.highWater = std::max(cell.highWater, w);
        }
    }
    int level = 0, best = 0;
    for (const auto& [raw, wetCells] : levels) {
        if (wetCells > best) {
            best = wetCells;
            level = raw;
        }
    }
    m_world->GetLevel().m_waterLevel = float(level) * kHeightStep;
}
