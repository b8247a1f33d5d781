// Where a landscape cell finds its texture in a grid of n x n textures laid over the map: each
// texture covers k x k cells, k = L / n (integer division), and samples inside an inset border so
// that neighbouring textures blend at the seams. A grid whose n does not divide L leaves the last
// cells past the grid: they take its last row or column. An empty grid has no texture (-1).
//
// Two transforms of the same mapping exist: the world-space one, (u, v) = ((x + p2) p0,
// (z + p3) p1) with v running against z, that roads, grass, projectors and models receive, and
// the per-cell one of the cell mesh's shaders, (uo + dx s, vo + dz s) over the 17 x 17 steps.
#pragma once
#include <array>

struct TexGridLayout {
    int rows = 0;
    // k, at least 1 (a grid of more rows than the map has cells gives each cell its own).
    int cellsPerTexture = 1;
    float inset = 0.0f;

    TexGridLayout(int levelSize, int gridRows, float gridInset);

    bool IsEmpty() const { return rows < 1; }
    // cell / k, clamped to the last row.
    int IndexOfCell(int cell) const;
    // The texture's key: index of column + index of row x 65536.
    int KeyOfCell(int cellCol, int cellRow) const;
    // (s, -s, inset / s - X0, inset / s - Z0 - 1 / s) for the texture at grid indices (a, b).
    std::array<float, 4> WorldParams(int a, int b) const;
    // (uo, vo, s) of cell (cx, cz) for the mesh's 8-unit steps; cells past k x n take
    // (cx mod k, cz mod k).
    std::array<float, 3> CellParams(int cellCol, int cellRow) const;
};

// 0 for a grid of at most one row, else 0.3 / (L div n + 0.6).
float TexGridInset(int levelSize, int gridRows);
