// The landscape's geometric questions: heights, normals, rays, cell bounds and the box fit, and
// the few edits of the height field. The height field's arithmetic lives in TerrainGrid.h; the
// cell mesh's vertex layout in LandscapeVertex.h.
#include "Core/math/AABB.h"
#include "Core/math/MathUtil.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeVertex.h"
#include "Engine/landscape/TerrainGrid.h"
#include "dxrender9/IDevice.h"

#include <algorithm>

namespace {

constexpr float kDeepFloor = -999999.0f;
constexpr float kShallowFloor = -99999.0f;
constexpr float kInverseHeightCell = 0.125f;
// Starting values for a minimum and maximum search. Low lies above high, so the first real height
// replaces both, and an untouched pair reads as an empty range.
constexpr float kNoLow = 999999.0f;
constexpr float kNoHigh = -999999.0f;

// Height cells are 8 units wide: 20 becomes 2.5 and then 2.
int ToHeightCell(float coordinate)
{
    return tkx::TruncateToInt(double(coordinate * kInverseHeightCell));
}

int ToLandscapeCell(float coordinate)
{
    return tkx::TruncateToInt(double(coordinate / Landscape::kCellSize));
}

}  // namespace

// The grid points into m_heights and owns nothing, so it must not be kept across a load that
// reassigns the heights.
TerrainGrid Landscape::Grid() const
{
    return m_heights.empty() ? TerrainGrid{} : TerrainGrid{m_heights.data(), m_size};
}

// Returns 0 without heights, which makes the range checks built on it reject every cell.
int Landscape::LevelSize() const
{
    return m_heights.empty() ? 0 : m_size / kHeightCellsPerCell;
}

// Bounds are stored row by row: in a level of 16 cells a side, column 3 of row 2 is entry 35. The
// result is also null while the bounds have not been computed, so callers must test it.
const CellBounds* Landscape::FindCellBounds(int cellCol, int cellRow) const
{
    const int cells = LevelSize();
    if (cellCol < 0 || cellRow < 0 || cellCol >= cells || cellRow >= cells)
        return nullptr;
    const size_t index = size_t(cellCol) + size_t(cellRow) * size_t(cells);
    return index < m_cellBounds.size() ? &m_cellBounds[index] : nullptr;
}

float Landscape::GetHeight(float x, float z) const
{
    return Grid().Height(x, z);
}

// The flag picks the floor: a height of -200000 is returned as it is with deepFloor set, and as
// -99999 without it.
float Landscape::GetHeightClamped(float x, float z, int, int deepFloor)
{
    return std::max(GetHeight(x, z), deepFloor ? kDeepFloor : kShallowFloor);
}

float Landscape::GetVertexHeight(int col, int row) const
{
    return Grid().VertexHeight(col, row);
}

// Does no range check; the caller guarantees a loaded field and a valid vertex. Rows are m_size +
// 1 long. Normals, cell bounds and the vertex buffer keep their old values until they are
// recomputed.
void Landscape::SetVertexHeight(int col, int row, float h)
{
    m_heights[size_t(col) + size_t(row) * size_t(m_size + 1)] = h;
}

// Moves the one vertex at the lower corner of the height cell holding the point. With m_size 64
// the last column or row it accepts is 62; anything beyond is ignored.
void Landscape::SetHeight(float x, float z, float h)
{
    const int col = ToHeightCell(x), row = ToHeightCell(z);
    if (m_heights.empty() || col < 0 || row < 0 || col >= m_size - 1 || row >= m_size - 1)
        return;
    SetVertexHeight(col, row, h);
}

CVector Landscape::GetNormal(float x, float z) const
{
    return Grid().Normal(x, z);
}

bool Landscape::ComputeNormals(int col0, int row0, int cols, int rows)
{
    if (!m_heights.empty() && m_normals.size() == m_heights.size())
        ComputeTerrainNormals(Grid(), m_normals.data(), col0, row0, cols, rows);
    return true;
}

// Call it after ComputeNormals, since it copies heights and normals together into the cell mesh.
// It returns true even when there is no buffer to update.
bool Landscape::RefreshVertices(int col0, int row0, int cols, int rows)
{
    const int cells = LevelSize();
    tkx::IDevice* device = Device();
    if (m_cellVb < 0 || cells < 1 || !device || m_normals.size() != m_heights.size())
        return true;
    const CellSpan columns = TouchedCells(col0, cols, cells), rowSpan = TouchedCells(row0, rows, cells);
    // The lock spans the whole buffer because FirstCellVertex counts from its start, but only the
    // touched cells are rewritten.
    auto* vertices = static_cast<LandscapeVertex*>(
        device->LockVertexBuffer(m_cellVb, cells * cells * LandscapeVertex::kPerCell, 0, 0));
    if (!vertices)
        return true;
    const TerrainGrid grid = Grid();
    for (int cellCol = columns.first; cellCol <= columns.last; ++cellCol)
        for (int cellRow = rowSpan.first; cellRow <= rowSpan.last; ++cellRow)
            WriteCellHeights(vertices + FirstCellVertex(cellCol, cellRow, cells), grid, m_normals.data(), cellCol, cellRow);
    device->UnlockVertexBuffer(m_cellVb);
    return true;
}

bool Landscape::IntersectRayCell(float& t, int cellCol, int cellRow, const CVector& origin, const CVector& direction) const
{
    t = -1.0f;
    // Without a height field there is no ground, not a plane at height 0.
    return !m_heights.empty() && Grid().IntersectRayCell(t, cellCol, cellRow, origin, direction);
}

// Unlike IntersectRayCell, which sets t to -1 before testing, this leaves the caller's t unchanged
// on a miss.
bool Landscape::TraceCell(float& t, int cellCol, int cellRow, const CVector& origin, const CVector& direction, bool) const
{
    float hit = -1.0f;
    if (!IntersectRayCell(hit, cellCol, cellRow, origin, direction))
        return false;
    t = hit;
    return true;
}

// A cell without bounds yields the empty range, low above high.
void Landscape::GetCellHeightBounds(float& low, float& high, int cellCol, int cellRow) const
{
    const CellBounds* bounds = FindCellBounds(cellCol, cellRow);
    low = bounds ? bounds->lowHeight : kNoLow;
    high = bounds ? bounds->highHeight : kNoHigh;
}

void Landscape::GetCellWaterBounds(float& low, float& high, int cellCol, int cellRow) const
{
    const CellBounds* bounds = FindCellBounds(cellCol, cellRow);
    low = bounds ? bounds->lowWater : kNoLow;
    high = bounds ? bounds->highWater : kNoHigh;
}

bool Landscape::CellHasWater(int cellCol, int cellRow) const
{
    const CellBounds* bounds = FindCellBounds(cellCol, cellRow);
    return bounds && bounds->hasWater;
}

bool Landscape::IsWaterCellWet(int col, int row) const
{
    // IsWaterCell comes first so that the map is not indexed for a cell it rejects. A stored level
    // of 0 means dry.
    return IsWaterCell(col, row) && m_waterMap[size_t(row * GetCollisionGridSize() + col)] != 0;
}

// Replaces the box's vertical extent from the bounds of the cells under it; x and z stay as given,
// and the old y range is not merged in.
void Landscape::FitBoxToTerrain(AABB& box, float extra) const
{
    const int c0 = ToLandscapeCell(box.min.x), c1 = ToLandscapeCell(box.max.x);
    const int r0 = ToLandscapeCell(box.min.z), r1 = ToLandscapeCell(box.max.z);
    float low = kNoLow, high = kNoHigh;
    // Cells outside the grid add nothing, so the loops need not visit them.
    const int cells = LevelSize();
    for (int c = std::max(c0, 0); c < std::min(c1, cells); ++c) {
        for (int r = std::max(r0, 0); r < std::min(r1, cells); ++r) {
            const CellBounds* bounds = FindCellBounds(c, r);
            if (!bounds)
                continue;
            low = std::min({low, bounds->lowHeight, bounds->highHeight});
            high = std::max({high, bounds->lowHeight, bounds->highHeight});
            // Water can only raise the top. The bottom stays at the ground beneath it.
            if (bounds->hasWater)
                high = std::max(high, bounds->highWater);
        }
    }
    box.min.y = low;
    // One cell size of headroom is added above the highest ground or water, plus whatever the
    // caller asks for.
    box.max.y = high + kCellSize + extra;
}
