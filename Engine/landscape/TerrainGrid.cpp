/*
 * Computes interpolated heights, normals and ray hits from a height array that the grid only
 * points to, so the array must outlive the calls. Points go through CellIn, and an index of -1
 * makes the caller return its default. Normal and the ray scan read heights through the
 * range-checked VertexHeight, while Height checks once and then indexes the array directly.
 */
#include "Engine/landscape/TerrainGrid.h"

#include <bit>
#include <cmath>

namespace {

constexpr float kInverseCell = 0.125f;
constexpr int kCellsPerLandscapeCell = 16;
constexpr float kParallelLimit = 0.0001f;

// The cell index trunc(coordinate / 8) when it lies in 0..last, else -1. Comparing before
// converting keeps far and not-a-number coordinates (from scripts and objects) out of the
// conversion: trunc(v) is in 0..last exactly when v is in (-1, last + 1).
int CellIn(float coordinate, int last)
{
    const float v = coordinate * kInverseCell;
    // Conversion truncates towards zero, so a coordinate of -4 gives v = -0.5 and still lands in
    // cell 0.
    return last >= 0 && v > -1.0f && v < float(last + 1) ? int(v) : -1;
}

}  // namespace

float TerrainGrid::VertexHeight(int col, int row) const
{
    if (!heights || col < 0 || row < 0 || col > size || row > size)
        return 0.0f;
    return heights[size_t(row) * size_t(size + 1) + size_t(col)];
}

float TerrainGrid::Height(float x, float z) const
{
    const int col = CellIn(x, size - 1), row = CellIn(z, size - 1);
    if (col < 0 || row < 0 || !heights)
        return 0.0f;
    const size_t stride = size_t(size) + 1;
    const float* corner = heights + size_t(row) * stride + size_t(col);
    const float h00 = corner[0], h10 = corner[1];
    const float h01 = corner[stride], h11 = corner[stride + 1];
    // For x = 20, z = 10 the cell is (2, 1), fx = 0.5 and fz = 0.25. The sum 0.75 picks the first
    // triangle, so h00 = 4, h10 = 8, h01 = 12 give 4 + 2 + 2 = 8.
    const float fx = (x - kTerrainCellSide * float(col)) * kInverseCell;
    const float fz = (z - kTerrainCellSide * float(row)) * kInverseCell;
    // Both triangles are evaluated and one is picked by a bit mask: points spread over the map
    // would mispredict a branch about every other call.
    const float first = h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    const float second = h11 + (h10 - h11) * (1.0f - fz) + (h01 - h11) * (1.0f - fx);
    const uint32_t pickFirst = 0u - uint32_t(std::fabs(fx) + std::fabs(fz) <= 1.0f);
    return std::bit_cast<float>((std::bit_cast<uint32_t>(first) & pickFirst) |
                                (std::bit_cast<uint32_t>(second) & ~pickFirst));
}

CVector TerrainGrid::Normal(float x, float z) const
{
    // The limit size - 2 keeps the farthest vertex read below, cx + 2, inside the grid.
    const int cx = CellIn(x, size - 2), cz = CellIn(z, size - 2);
    if (cx < 0 || cz < 0)
        return CVector(0.0f, 0.0f, 1.0f);
    auto h = [this](int i, int j) { return VertexHeight(i, j); };
    // The x and z parts of a triangle normal scaled by the cell area (its y part is 64).
    auto first = [&](int i, int j, float& sx, float& sz) {
        sx += kTerrainCellSide * (h(i, j) - h(i + 1, j));
        sz += kTerrainCellSide * (h(i, j) - h(i, j + 1));
    };
    auto second = [&](int i, int j, float& sx, float& sz) {
        sx += kTerrainCellSide * (h(i, j + 1) - h(i + 1, j + 1));
        sz += kTerrainCellSide * (h(i + 1, j) - h(i + 1, j + 1));
    };
    float sx = 0.0f, sz = 0.0f;
    first(cx + 1, cz, sx, sz);
    first(cx + 1, cz + 1, sx, sz);
    second(cx, cz, sx, sz);
    second(cx, cz + 1, sx, sz);
    // Four triangles with a y part of 64 each sum to 256. Ground rising 1 unit per cell along x
    // gives sx = -32 and a normal x of about -0.124.
    const float length = std::sqrt(sx * sx + sz * sz + 256.0f * 256.0f);
    return CVector(sx / length, sz / length, 256.0f / length);
}

bool TerrainGrid::IntersectRayCell(float& t, int cellCol, int cellRow, const CVector& origin, const CVector& direction) const
{
    t = -1.0f;
    auto corner = [this](int i, int j) {
        return CVector(kTerrainCellSide * float(i), VertexHeight(i, j), kTerrainCellSide * float(j));
    };
    const int col0 = kCellsPerLandscapeCell * cellCol, row0 = kCellsPerLandscapeCell * cellRow;
    for (int j = row0; j <= row0 + kCellsPerLandscapeCell; ++j) {
        for (int i = col0; i <= col0 + kCellsPerLandscapeCell; ++i) {
            const CVector p00 = corner(i, j), p10 = corner(i + 1, j);
            const CVector p11 = corner(i + 1, j + 1), p01 = corner(i, j + 1);
            float hit = 0.0f, u = 0.0f, v = 0.0f;
            // The triangle test also accepts points behind the origin, so a hit can set a negative
            // t: the returned bool, not the sign of t, tells whether there was one.
            if (IntersectRayTriangle(origin, direction, p01, p10, p00, hit, u, v) ||
                IntersectRayTriangle(origin, direction, p01, p11, p10, hit, u, v)) {
                t = hit;
                return true;
            }
        }
    }
    return false;
}

bool IntersectRayTriangle(const CVector& origin, const CVector& direction, const CVector& a, const CVector& b,
                          const CVector& c, float& t, float& u, float& v)
{
    const CVector e1 = b - a, e2 = c - a;
    const CVector p = direction.Cross(e2);
    const float det = e1.Dot(p);
    // A ray of length 1 straight down gives det = 64 for a terrain triangle whatever its slope.
    // Passing this test also keeps the divisions below away from zero.
    if (det < kParallelLimit)
        return false;
    const CVector s = origin - a;
    // su and sv are weights still multiplied by det, so they are compared with det instead of 1.
    // The outputs stay unwritten on a miss.
    const float su = s.Dot(p);
    if (su < 0.0f || su > det)
        return false;
    const CVector q = s.Cross(e1);
    const float sv = direction.Dot(q);
    if (sv < 0.0f || su + sv > det)
        return false;
    t = e2.Dot(q) / det;
    u = su / det;
    v = sv / det;
    return true;
}

void ComputeTerrainNormals(const TerrainGrid& grid, CVector* normals, int col0, int row0, int cols, int rows)
{
    const int n = grid.size;
    // The rectangle may overhang the map, as each vertex is checked on its own. Normal answers for
    // a cell's far corner, so entry (2, 3) holds the normal around vertex (3, 4).
    for (int row = row0; row < row0 + rows; ++row)
        for (int col = col0; col < col0 + cols; ++col)
            if (col >= 0 && col < n && row >= 0 && row < n)
                normals[size_t(col) + size_t(row) * size_t(n + 1)] =
                    grid.Normal(kTerrainCellSide * float(col), kTerrainCellSide * float(row));
}
