// Shore tracing: wherever the water surface of a wet water cell cuts the terrain of a height
// cell, the cut is followed from cell to cell across the edges it crosses. Edge codes: 1 the
// edge z = 8cz (towards cz - 1), 2 x = 8cx + 8 (cx + 1), 3 z = 8cz + 8 (cz + 1), 4 x = 8cx
// (cx - 1).
#include "Engine/landscape/TerrainGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kWaterStep = 0.12f;
constexpr float kMinimumPointGap = 10.0f;
constexpr float kCrossingEpsilon = 1e-5f;
constexpr int kHeightCellsPerWaterCell = 4;

struct Crossing {
    int edge = 0;
    CVector point{0.0f, 0.0f, 0.0f};
};

struct Crossings {
    Crossing found[2];
    int count = 0;
};

class Tracer {
public:
    Tracer(const TerrainGrid& grid, const ShoreWater& water)
        : m_grid(grid), m_water(water), m_visited(size_t(grid.size + 1) * size_t(grid.size + 1), 0)
    {
    }

    tkx::Vector<ShorePolyline> Run()
    {
        tkx::Vector<ShorePolyline> lines;
        const int n = m_grid.size;
        for (int cz = 0; cz <= n; ++cz)
            for (int cx = 0; cx <= n; ++cx)
                if (IsSeed(cx, cz)) {
                    ShorePolyline line = Trace(cx, cz);
                    if (line.size() > 2)
                        lines.push_back(std::move(line));
                }
        return lines;
    }

private:
    // The raw water value over height cell (cx, cz); 0 outside the water grid.
    int WaterValue(int cx, int cz) const
    {
        const int col = cx / kHeightCellsPerWaterCell, row = cz / kHeightCellsPerWaterCell;
        if (col >= m_water.side || row >= m_water.side)
            return 0;
        return m_water.cells[size_t(row) * size_t(m_water.side) + size_t(col)];
    }

    float WaterHeight(int cx, int cz) const { return float(WaterValue(cx, cz)) * kWaterStep; }

    bool IsSeed(int cx, int cz) const
    {
        if (WaterValue(cx, cz) == 0)
            return false;
        const float w = WaterHeight(cx, cz);
        const float x = kTerrainCellSide * float(cx), z = kTerrainCellSide * float(cz);
        const float corners[4] = {m_grid.Height(x, z), m_grid.Height(x + kTerrainCellSide, z), m_grid.Height(x, z + kTerrainCellSide),
                                  m_grid.Height(x + kTerrainCellSide, z + kTerrainCellSide)};
        const bool allAbove = std::all_of(corners, corners + 4, [w](float h) { return h >= w; });
        const bool allBelow = std::all_of(corners, corners + 4, [w](float h) { return h <= w; });
        return !allAbove && !allBelow;
    }

    Crossings Cross(int cx, int cz) const
    {
        const float w = WaterHeight(cx, cz);
        const float x0 = kTerrainCellSide * float(cx), z0 = kTerrainCellSide * float(cz), x1 = x0 + kTerrainCellSide, z1 = z0 + kTerrainCellSide;
        const float edges[4][4] = {{x0, z0, x1, z0}, {x1, z0, x1, z1}, {x0, z1, x1, z1}, {x0, z0, x0, z1}};
        Crossings result;
        for (int e = 0; e < 4 && result.count < 2; ++e) {
            const CVector p0(edges[e][0], m_grid.Height(edges[e][0], edges[e][1]), edges[e][1]);
            const CVector p1(edges[e][2], m_grid.Height(edges[e][2], edges[e][3]), edges[e][3]);
            const CVector span = p1 - p0;
            const float length = span.Length();
            const CVector d = span / std::sqrt(span.LengthSq() + CVector::kNormalizeEpsilon);
            const float a = w - p0.y;
            if (std::fabs(a) < kCrossingEpsilon || std::fabs(d.y) < kCrossingEpsilon)
                continue;
            const float t = a / d.y;
            if (t <= 0.0f || t >= length)
                continue;
            result.found[result.count++] = {e + 1, p0 + d * t};
        }
        return result;
    }

    bool IsStopCell(int cx, int cz) const
    {
        const uint32_t key = uint32_t(cx / kHeightCellsPerWaterCell) + (uint32_t(cz / kHeightCellsPerWaterCell) << 16);
        return std::binary_search(m_water.stopKeys, m_water.stopKeys + m_water.stopKeyCount, key);
    }

    uint8_t& Visited(int cx, int cz) { return m_visited[size_t(cz) * size_t(m_grid.size + 1) + size_t(cx)]; }

    // The first half runs from the seed and is appended to; the second runs the other way from
    // the seed into a list of its own, which goes in front of the first, reversed, when the trace
    // ends. Either half thins its points against its own last one, the line's neighbour.
    ShorePolyline Trace(int seedX, int seedZ)
    {
        ShorePolyline line, front;
        bool secondHalf = false;
        int entry = 0, firstExit = 0;
        int cx = seedX, cz = seedZ;
        for (;;) {
            const bool outside = cx < 0 || cz < 0 || cx > m_grid.size || cz > m_grid.size;
            const bool stop = outside || (Visited(cx, cz) && !(secondHalf && cx == seedX && cz == seedZ)) ||
                              IsStopCell(cx, cz);
            if (stop) {
                if (secondHalf)
                    return Joined(std::move(front), line);
                secondHalf = true;
                cx = seedX;
                cz = seedZ;
                entry = firstExit;
                continue;
            }
            // A cell cut on fewer than two edges (the level touching a corner) has no way out.
            const Crossings crossings = Cross(cx, cz);
            if (crossings.count < 2)
                return Joined(std::move(front), line);
            const bool leaveByB = entry == crossings.found[0].edge;
            const Crossing& exit = crossings.found[leaveByB ? 1 : 0];
            const Crossing& other = crossings.found[leaveByB ? 0 : 1];
            if (entry == 0) {
                line.push_back(other.point);
                firstExit = exit.edge;
            }
            // The line's first point, which the second half moves to the front.
            const CVector& first = front.empty() ? line.front() : front.back();
            if (exit.point.x == first.x && exit.point.z == first.z) {
                if (!secondHalf) {
                    line.push_back(exit.point);
                    Visited(cx, cz) = 1;
                    return line;
                }
            } else if ((exit.point - (secondHalf ? first : line.back())).Length() > kMinimumPointGap) {
                (secondHalf ? front : line).push_back(exit.point);
            }
            Visited(cx, cz) = 1;
            static constexpr int kStepX[5] = {0, 0, 1, 0, -1};
            static constexpr int kStepZ[5] = {0, -1, 0, 1, 0};
            static constexpr int kOpposite[5] = {0, 3, 4, 1, 2};
            cx += kStepX[exit.edge];
            cz += kStepZ[exit.edge];
            entry = kOpposite[exit.edge];
        }
    }

    // The second half, reversed, then the first.
    static ShorePolyline Joined(ShorePolyline front, const ShorePolyline& line)
    {
        std::reverse(front.begin(), front.end());
        front.insert(front.end(), line.begin(), line.end());
        return front;
    }

    const TerrainGrid& m_grid;
    const ShoreWater& m_water;
    tkx::Vector<uint8_t> m_visited;
};

}  // namespace

tkx::Vector<ShorePolyline> TraceShoreLines(const TerrainGrid& grid, const ShoreWater& water)
{
    if (!grid.heights || grid.size <= 0 || !water.cells)
        return {};
    return Tracer(grid, water).Run();
}
