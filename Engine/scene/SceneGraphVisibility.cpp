// The visibility bytes of the grid and the distance rings: a quad-tree cull of the level
// against a view frustum marks the cells each view sees, and the rings list the cells by their
// distance from the camera's cell, so that walks go front to back.
#include "Engine/scene/SceneGraph.h"

#include "Core/math/AABB.h"
#include "Core/math/MathUtil.h"
#include "Engine/scene/ISceneFrustum.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/SceneWorld.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLastRing = 100;
constexpr uint8_t kRingEnd = 0xFF;

// Ring r has 12r + 8 entries, and the sum over the rings before it is (6r + 2)r: ring 1 starts at
// 8, ring 2 at 28, ring 3 at 60.
size_t RingStart(int ring)
{
    return size_t(6 * ring + 2) * size_t(ring);
}

// Rounds to the nearest cell border, so small float errors do not move an edge by a cell. With
// cells of 128 units, 190 gives 1 and 200 gives 2.
int RoundedCell(float coordinate, int cells)
{
    return std::clamp(tkx::TruncateToInt(std::floor(coordinate / scenegrid::kCellSize + 0.5f)), 0, cells);
}

}  // namespace

void SceneGraph::FitHeight(AABB& box)
{
    if (ISceneLandscape* landscape = GetSceneLandscape())
        landscape->FitBoxHeight(box, 0.0f);
}

// bit is a mask, not an index, and only this bit changes, so several views can share the grid. The
// plane mask is reset first because the recursion narrows it.
void SceneGraph::CullGridByFrustum(ISceneFrustum* frustum, int bit)
{
    const int cells = GetLevelCells();
    if (!frustum || cells < 1)
        return;
    const float side = scenegrid::kCellSize * float(cells);
    AABB level;
    level.min.Set(0.0f, 0.0f, 0.0f);
    level.max.Set(side, 0.0f, side);
    FitHeight(level);
    frustum->ResetPlaneMask();
    CullGridRect(*frustum, level, uint8_t(bit), cells);
}

// Boxes wholly outside or inside are marked at once; a box cut by the frustum is split into four
// and each part is classified again.
void SceneGraph::CullGridRect(ISceneFrustum& frustum, const AABB& box, uint8_t bit, int cells)
{
    const int kind = frustum.ClassifyBox(box);
    if (kind == ISceneFrustum::kOutside) {
        MarkGridRect(box, 0, uint8_t(~bit), cells);
        return;
    }
    if (kind == ISceneFrustum::kInside) {
        MarkGridRect(box, bit, 0xFF, cells);
        return;
    }
    const float side = scenegrid::kCellSize * float(cells);
    AABB clamped = box;
    clamped.max.x = std::min(clamped.max.x, side);
    clamped.max.z = std::min(clamped.max.z, side);
    const float width = clamped.max.x - clamped.min.x;
    const float depth = clamped.max.z - clamped.min.z;
    // A cut box of one cell or less on either side is not split further and counts as visible, so
    // cells at the frustum's edge are kept.
    if (width <= scenegrid::kCellSize || depth <= scenegrid::kCellSize) {
        MarkGridRect(clamped, bit, 0xFF, cells);
        return;
    }
    // Halves are rounded up to whole cells, so splits fall on cell borders: a level five cells
    // wide is split at cell 3, and the second part is cut off at the level's side.
    const float hx = scenegrid::kCellSize * std::ceil(width / 2.0f / scenegrid::kCellSize);
    const float hz = scenegrid::kCellSize * std::ceil(depth / 2.0f / scenegrid::kCellSize);
    const float corners[4][2] = {{0.0f, 0.0f}, {hx, 0.0f}, {hx, hz}, {0.0f, hz}};
    const uint32_t savedMask = frustum.GetPlaneMask();
    // The narrowed mask is meant for the four quarters only. It is put back after them, since the
    // caller goes on to boxes elsewhere in the level.
    frustum.NarrowPlaneMask(clamped);
    for (const auto& corner : corners) {
        AABB quarter;
        quarter.min.Set(clamped.min.x + corner[0], 0.0f, clamped.min.z + corner[1]);
        quarter.max.Set(std::min(quarter.min.x + hx, side), 0.0f, std::min(quarter.min.z + hz, side));
        FitHeight(quarter);
        CullGridRect(frustum, quarter, bit, cells);
    }
    frustum.SetPlaneMask(savedMask);
}

// Keeps the bits in keep, then adds those in set. Clearing bit 2 passes set 0 and keep 0xFD, which
// turns 0x07 into 0x05. The end cells are exclusive.
void SceneGraph::MarkGridRect(const AABB& box, uint8_t set, uint8_t keep, int cells)
{
    const int x0 = RoundedCell(box.min.x, cells), x1 = RoundedCell(box.max.x, cells);
    const int z0 = RoundedCell(box.min.z, cells), z1 = RoundedCell(box.max.z, cells);
    for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x) {
            uint8_t& visibility = m_visibility[size_t(x + 256 * z)];
            visibility = uint8_t(set | (keep & visibility));
        }
}

// Rings are centred on the camera's cell, so they must be built again when the camera enters
// another cell. The visited flags of the level's cells are cleared on the way.
void SceneGraph::BuildDistanceRings()
{
    std::fill(m_ringX.begin(), m_ringX.end(), kRingEnd);
    std::fill(m_ringZ.begin(), m_ringZ.end(), kRingEnd);
    const int cells = GetLevelCells();
    if (cells < 1)
        return;
    const int cameraX = tkx::TruncateToInt(m_eye.x / scenegrid::kCellSize);
    const int cameraZ = tkx::TruncateToInt(m_eye.z / scenegrid::kCellSize);
    int filled[kLastRing + 1] = {};
    for (int x = 0; x < cells; ++x)
        for (int z = 0; z < cells; ++z) {
            GetCell(x, z).visited = false;
            const double dx = double(cameraX) - x, dz = double(cameraZ) - z;
            const double distance = std::floor(std::sqrt(dx * dx + dz * dz));
            if (distance > kLastRing)
                continue;
            const int ring = int(distance);
            // The last entry of a ring stays its end marker.
            if (filled[ring] + 1 >= 12 * ring + 8)
                continue;
            // Cells of one ring are stored in scan order; only the ring number tells near from
            // far.
            const size_t entry = RingStart(ring) + size_t(filled[ring]++);
            m_ringX[entry] = uint8_t(x);
            m_ringZ[entry] = uint8_t(z);
        }
}

// maxRing is exclusive: 0 gives no cells, and 101 covers rings 0 to 100.
void SceneGraph::StartRingWalk(int maxRing)
{
    m_maxRing = std::clamp(maxRing, 0, kLastRing + 1);
    m_ring = 0;
    m_ringPos = 0;
}

bool SceneGraph::NextRingCell(int* x, int* z, bool* visible, int* ring)
{
    *ring = m_ring;
    if (m_ring >= m_maxRing)
        return false;
    // Cell coordinates stay below 64, so the end marker is the only entry with the top bit.
    while (m_ringX[RingStart(m_ring) + size_t(m_ringPos)] & 0x80) {
        // A loop and not a single step, because several rings in a row can be empty, for example
        // when the camera is outside the level.
        ++m_ring;
        m_ringPos = 0;
        if (m_ring >= m_maxRing)
            return false;
    }
    const size_t entry = RingStart(m_ring) + size_t(m_ringPos);
    *x = m_ringX[entry];
    *z = m_ringZ[entry];
    *visible = (m_visibility[size_t(*x + 256 * *z)] & m_viewMask) != 0;
    ++m_ringPos;
    return true;
}
