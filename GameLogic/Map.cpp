/*
 * Keeps a byte grid over the ground plane and tells whether a line, a thick line or a square meets
 * a cell above a threshold. Create must accept the sizes before Load or Reset can change a cell;
 * Load then overwrites the zeros with raw file bytes. The line and square tests read the cells
 * through GetCell, and the thick line is built from up to four plain lines.
 */
#include "GameLogic/Map.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/math/MathUtil.h"
#include "Core/scoped_ptr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ai {

Map* g_CurrentMap = nullptr;

tkx::Class Map::s_class = {"Map", sizeof(Map), tkx::CreateInstanceOf<Map>, &Object::StaticClass};

namespace {

constexpr int kOutside = 255;

bool IsPositiveSize(float size)
{
    return std::isfinite(size) && size > 0.0f;
}

// Cells of the size along an extent, truncated; 0 when they do not fit a side of the grid.
int CellsAlong(float extent, float cellSize)
{
    // An extent of 1000 with cells of 3 gives 333, and the last strip of 1 unit gets no cell. The
    // range is checked on the double, because converting a quotient too large for int would be
    // undefined.
    const double cells = std::trunc(double(extent) / double(cellSize));
    return cells >= 1.0 && cells <= double(Map::kMaxCellsPerSide) ? int(cells) : 0;
}

}  // namespace

Map::~Map()
{
    // Another map may have become current since, and it must stay so.
    if (g_CurrentMap == this)
        g_CurrentMap = nullptr;
}

void Map::Create(float cellSizeX, float cellSizeZ, float extentX, float extentZ)
{
    // The old grid goes before the new sizes are judged, so refused sizes leave no grid instead of
    // a stale one.
    Clear();
    m_cellSizeX = m_cellSizeZ = m_extentX = m_extentZ = 0.0f;
    m_width = m_height = 0;
    const bool sized =
        IsPositiveSize(cellSizeX) && IsPositiveSize(cellSizeZ) && IsPositiveSize(extentX) && IsPositiveSize(extentZ);
    const int width = sized ? CellsAlong(extentX, cellSizeX) : 0;
    const int height = sized ? CellsAlong(extentZ, cellSizeZ) : 0;
    if (width == 0 || height == 0) {
        tkx::LogF(tkx::LOG_ERROR, "Error: navigation map not created: cells of %g x %g over %g x %g", cellSizeX, cellSizeZ,
                  extentX, extentZ);
        return;
    }
    m_cellSizeX = cellSizeX;
    m_cellSizeZ = cellSizeZ;
    m_extentX = extentX;
    m_extentZ = extentZ;
    m_width = width;
    m_height = height;
    m_cells.assign(size_t(width) * size_t(height), 0);
}

void Map::Reset()
{
    if (!HasGrid()) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: map field was not created");
        return;
    }
    std::fill(m_cells.begin(), m_cells.end(), uint8_t(0));
}

void Map::Load(const CStr& path)
{
    if (!HasGrid())
        return;
    scoped_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
    if (!file->Open(path.c_str(), tkx::FILE_READ) || !file->IsOpen())
        return;
    file->Read(m_cells.data(), uint32_t(m_cells.size()));
    file->Close();
}

void Map::Clear()
{
    m_cells.clear();
    m_cells.shrink_to_fit();
}

void Map::SetCurrent(Map* map)
{
    g_CurrentMap = map;
}

int Map::GetCell(int x, int z) const
{
    // Rows lie one after another: in a grid 100 wide, cell (5, 2) is byte 205.
    return IsInside(x, z) ? m_cells[size_t(z) * size_t(m_width) + size_t(x)] : kOutside;
}

int Map::GetCellAtPos(float worldX, float worldZ) const
{
    // Must come before CellX and CellZ, which divide by cell sizes that are 0 until Create
    // succeeds.
    if (!HasGrid())
        return kOutside;
    // Truncation toward zero puts a point less than one cell before the origin into column or row
    // 0, not outside.
    return GetCell(CellX(worldX), CellZ(worldZ));
}

// Outside the grid every cell is 255, so a threshold of 255 blocks nothing and an end outside
// blocks at once; a walk between two cells inside stays inside their bounding box.
bool Map::IsLineBlocked(int x0, int z0, int x1, int z1, uint8_t threshold) const
{
    if (threshold == kOutside)
        return false;
    if (!IsInside(x0, z0) || !IsInside(x1, z1))
        return true;
    return IsWalkBlocked(x0, z0, x1, z1, threshold);
}

bool Map::IsWalkBlocked(int x0, int z0, int x1, int z1, uint8_t threshold) const
{
    const int64_t dx = std::abs(x1 - x0), dz = std::abs(z1 - z0);
    const int sx = x1 >= x0 ? 1 : -1, sz = z1 >= z0 ? 1 : -1;
    // Each step moves one cell along one axis, so dx + dz steps end exactly on (x1, z1). A step
    // goes to the axis further behind its even share, i * dx / n or i * dz / n, with both sides
    // multiplied by n to stay in integers. From (0, 0) to (2, 1) the walk visits (1, 0), (1, 1)
    // and (2, 1).
    const int64_t n = dx + dz;
    int x = x0, z = z0;
    if (GetCell(x, z) > threshold)
        return true;
    int64_t stepsX = 0, stepsZ = 0;
    for (int64_t i = 1; i <= n; ++i) {
        // Ties step in z.
        if (n * stepsX - i * dx < n * stepsZ - i * dz) {
            x += sx;
            ++stepsX;
        } else {
            z += sz;
            ++stepsZ;
        }
        if (GetCell(x, z) > threshold)
            return true;
    }
    return false;
}

bool Map::IsThickLineBlocked(int x0, int z0, int x1, int z1, int offset, uint8_t threshold) const
{
    // Shifts beyond the grid leave it on every line alike.
    const int r = std::clamp(offset, -(kMaxCellsPerSide + 1), kMaxCellsPerSide + 1);
    if (IsLineBlocked(x0 + r, z0, x1 + r, z1, threshold))
        return true;
    // The remaining shifts would repeat the same walk.
    if (r == 0)
        return false;
    // A shifted line with an end off the grid counts as blocked, so near the border a thick line
    // can be blocked where the plain one is open.
    return IsLineBlocked(x0 - r, z0, x1 - r, z1, threshold) || IsLineBlocked(x0, z0 + r, x1, z1 + r, threshold) ||
           IsLineBlocked(x0, z0 - r, x1, z1 - r, threshold);
}

// Only the square's cells inside the grid are visited: the others are 255 and block unless the
// threshold is 255.
bool Map::IsSquareBlocked(float worldX, float worldZ, float radius, uint8_t threshold) const
{
    if (!HasGrid())
        return kOutside > threshold;
    // The smaller cell size gives the larger count, used on both axes. Radius 5 with cells of 2
    // gives 2, a square of 5 by 5 cells; a radius below one cell tests just the cell under the
    // point.
    const int64_t rc = tkx::TruncateToInt(radius / std::min(m_cellSizeX, m_cellSizeZ));
    const int64_t cx = CellX(worldX), cz = CellZ(worldZ);
    const int64_t left = cx - rc, right = cx + rc, top = cz - rc, bottom = cz + rc;
    // True only for a negative count, which leaves no cell to test.
    if (left > right)
        return false;
    const bool leavesGrid = left < 0 || top < 0 || right >= m_width || bottom >= m_height;
    if (leavesGrid && threshold != kOutside)
        return true;
    // The clamping matters only at threshold 255, since any other square that leaves the grid has
    // already returned.
    for (int64_t x = std::max<int64_t>(left, 0); x <= std::min<int64_t>(right, m_width - 1); ++x)
        for (int64_t z = std::max<int64_t>(top, 0); z <= std::min<int64_t>(bottom, m_height - 1); ++z)
            if (GetCell(int(x), int(z)) > threshold)
                return true;
    return false;
}

}  // namespace ai
