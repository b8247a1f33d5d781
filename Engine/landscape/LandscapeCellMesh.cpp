// The cell mesh: every landscape cell's 17 x 17 vertices in one static vertex buffer (layout in
// LandscapeVertex.h), the four index lists of one cell (CellStrip.h) and every cell's triangles
// grouped by their land types for the full-detail pass (CellLayerGroups.h).
#include "Core/Assert.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeVertex.h"
#include "Engine/landscape/TerrainGrid.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"

#include <algorithm>

namespace {

constexpr uint32_t kStaticUsage = 0;

// Packs each vertex's offset inside its cell into one number, dx above the low seven bits and dz
// in them. The vertex at dx 3, dz 5 has index 3 * 17 + 5 = 56 and stores 3 * 128 + 5 = 389. dz
// runs along the inner loop, so neighbours in memory differ in dz.
void WriteGridPositions(LandscapeVertex* cell)
{
    for (int dx = 0; dx < LandscapeVertex::kSide; ++dx)
        for (int dz = 0; dz < LandscapeVertex::kSide; ++dz)
            cell[dx * LandscapeVertex::kSide + dz].gridPosition = uint16_t(dx * 128 + dz);
}

}  // namespace

// Builds all buffers anew and releases the earlier ones on the way, so it can run again on a
// loaded landscape. The heights, normals, tile map and m_cellTiles must be filled before the call,
// as the vertices are written from them.
void Landscape::CreateSolidBuffers()
{
    tkx::IDevice* device = Device();
    const int cells = LevelSize();
    if (!device || cells < 1)
        return;
    m_cellVertexCount = LandscapeVertex::kPerCell;
    if (m_cellVb >= 0)
        device->ReleaseVertexBuffer(m_cellVb);
    const int vertexCount = cells * cells * LandscapeVertex::kPerCell;
    if (m_cellGroupIb >= 0)
        device->ReleaseIndexBuffer(m_cellGroupIb);
    // The index buffer and the m_cellGroups entries have to exist before the cell loop:
    // WriteCellLayerGroups returns without writing when either is lacking.
    device->CreateIndexBuffer(&m_cellGroupIb, cells * cells * kCellListIndices, false);
    m_cellGroups.assign(size_t(cells * cells), {});
    device->CreateVertexBuffer(&m_cellVb, tkx::VERTEX_YNI, vertexCount, "SolidLandscape", kStaticUsage);
    auto* vertices = static_cast<LandscapeVertex*>(device->LockVertexBuffer(m_cellVb, vertexCount, 0, 0));
    if (tkx::Assert(vertices != nullptr, "buff != 0")) {
        const TerrainGrid grid = Grid();
        for (int cellCol = 0; cellCol < cells; ++cellCol)
            for (int cellRow = 0; cellRow < cells; ++cellRow) {
                LandscapeVertex* cell = vertices + FirstCellVertex(cellCol, cellRow, cells);
                const CellTiles& tiles = m_cellTiles[size_t(cellCol)][size_t(cellRow)];
                WriteGridPositions(cell);
                WriteCellHeights(cell, grid, m_normals.data(), cellCol, cellRow);
                WriteCellLandTypeSlots(cell, m_tileMap.data(), m_size, tiles.remap.data(), tiles.remap.size(),
                                       cellCol, cellRow);
                // Comes after the land type slots, since the groups are made from the finished
                // vertices, and before the unlock, since cell points into the locked buffer.
                WriteCellLayerGroups(cellCol, cellRow, cell);
            }
        device->UnlockVertexBuffer(m_cellVb);
    }
    // One list per level serves every cell, so these buffers do not grow with the level size.
    for (int level = 0; level < kCellLevels; ++level) {
        int& buffer = m_cellIbs[level];
        if (buffer >= 0)
            device->ReleaseIndexBuffer(buffer);
        const std::vector<uint16_t> strip = MakeCellStrip(level);
        device->CreateIndexBuffer(&buffer, int(strip.size()), false);
        if (uint16_t* indices = device->LockIndexBuffer(buffer, int(strip.size()), 0, 0)) {
            std::copy(strip.begin(), strip.end(), indices);
            device->UnlockIndexBuffer(buffer);
        }
        m_cellIbPrims[level] = CellStripPrimitives(level);
    }
}

// Rewrites the groups of a single cell. Each cell owns a fixed block of kCellListIndices indices:
// in a level of 16 cells a side, column 2, row 3 is entry 2 * 16 + 3 = 35, and its block starts at
// 35 * kCellListIndices.
void Landscape::WriteCellLayerGroups(int cellCol, int cellRow, const LandscapeVertex* cell)
{
    tkx::IDevice* device = Device();
    const size_t at = size_t(cellCol * LevelSize() + cellRow);
    if (!device || m_cellGroupIb < 0 || at >= m_cellGroups.size())
        return;
    uint16_t* indices = device->LockIndexBuffer(m_cellGroupIb, kCellListIndices, int(at) * kCellListIndices, 0);
    if (!indices)
        return;
    m_cellGroups[at] = MakeCellLayerGroups(cell, indices);
    device->UnlockIndexBuffer(m_cellGroupIb);
}

// Without a device nothing changes and the handles stay as they are. Otherwise each handle becomes
// -1, which keeps a second call, or a later CreateSolidBuffers, from releasing it twice.
void Landscape::ReleaseSolidBuffers()
{
    tkx::IDevice* device = Device();
    if (!device)
        return;
    if (m_cellVb >= 0)
        device->ReleaseVertexBuffer(m_cellVb);
    m_cellVb = -1;
    if (m_cellGroupIb >= 0)
        device->ReleaseIndexBuffer(m_cellGroupIb);
    m_cellGroupIb = -1;
    m_cellGroups.clear();
    for (int& buffer : m_cellIbs) {
        if (buffer >= 0)
            device->ReleaseIndexBuffer(buffer);
        buffer = -1;
    }
}
