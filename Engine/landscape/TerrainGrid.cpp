#include "Engine/landscape/TerrainGrid.h"

#include <cmath>

namespace {

constexpr float kInverseCell = 0.125f;

int ToCell(float coordinate)
{
    return int(coordinate * kInverseCell);
}

}  // namespace

float TerrainGrid::VertexHeight(int col, int row) const
{
    if (col < 0 || row < 0 || col > size || row > size)
        return 0.0f;
    return heights[size_t(row) * size_t(size + 1) + size_t(col)];
}

float TerrainGrid::Height(float x, float z) const
{
    const int col = ToCell(x), row = ToCell(z);
    if (col < 0 || row < 0 || col > size - 1 || row > size - 1)
        return 0.0f;
    const float h00 = VertexHeight(col, row), h10 = VertexHeight(col + 1, row);
    const float h01 = VertexHeight(col, row + 1), h11 = VertexHeight(col + 1, row + 1);
    const float fx = (x - kTerrainCellSide * float(col)) * kInverseCell;
    const float fz = (z - kTerrainCellSide * float(row)) * kInverseCell;
    if (std::fabs(fx) + std::fabs(fz) <= 1.0f)
        return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    return h11 + (h10 - h11) * (1.0f - fz) + (h01 - h11) * (1.0f - fx);
}

CVector TerrainGrid::Normal(float x, float z) const
{
    const int cx = ToCell(x), cz = ToCell(z);
    if (cx < 0 || cz < 0 || cx > size - 2 || cz > size - 2)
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
    const float length = std::sqrt(sx * sx + sz * sz + 256.0f * 256.0f);
    return CVector(sx / length, sz / length, 256.0f / length);
}

void ComputeTerrainNormals(const TerrainGrid& grid, CVector* normals, int col0, int row0, int cols, int rows)
{
    const int n = grid.size;
    for (int row = row0; row < row0 + rows; ++row)
        for (int col = col0; col < col0 + cols; ++col)
            if (col >= 0 && col < n && row >= 0 && row < n)
                normals[size_t(col) + size_t(row) * size_t(n + 1)] = grid.Normal(kTerrainCellSide * float(col), kTerrainCellSide * float(row));
}
