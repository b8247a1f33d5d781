// Read-only questions to a landscape height field, as pure functions over its arrays: the
// interpolated height under a point, the vertex normals, the first terrain triangle a ray hits
// in one landscape cell, and the shore lines where a water map cuts the terrain. The landscape answers its queries and fills its normals with them, and the
// level generator writes its normal-map and shore-line files with them, so that a level's files
// hold exactly what the engine would compute from its height field and water map.
//
// The height field is (N+1) x (N+1) floats, index z * (N+1) + x, vertex (x, z) at world
// (8x, 8z). Normals keep their components in the order (x, z, y), the up component last.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"

#include <cstdint>

// The side of a height cell in world units.
inline constexpr float kTerrainCellSide = 8.0f;

struct TerrainGrid {
    // (size + 1)^2 heights.
    const float* heights = nullptr;
    // N, the height cells per side.
    int size = 0;

    // The vertex height; 0 outside 0..N and without heights.
    float VertexHeight(int col, int row) const;
    // Interpolated over the height cell's two triangles, split from (col+1, row) to
    // (col, row+1); 0 outside the cells 0..N-1.
    float Height(float x, float z) const;
    // The normal of the vertex at the far corner of the height cell holding the point, from
    // four of the six triangles around it; (0, 0, 1) in the last row and column of cells.
    CVector Normal(float x, float z) const;
    // The first triangle that the ray hits while scanning the 17 x 17 quads from vertex
    // (16 cellCol, 16 cellRow), rows outer, each quad as (P01, P10, P00) then (P01, P11, P10):
    // the first in scan order, not the nearest. t = -1 without a hit. The scan reaches one row
    // and column into the neighbouring cells; vertices outside the map have height 0.
    bool IntersectRayCell(float& t, int cellCol, int cellRow, const CVector& origin, const CVector& direction) const;
};

// One-sided ray-triangle test: triangles facing away from the ray (det = (B-A) . (D x (C-A))
// below 0.0001) and rays parallel to them are not hit. On a hit t, u and v are the distance in
// direction lengths (negative behind the origin) and the barycentric weights of B and C.
bool IntersectRayTriangle(const CVector& origin, const CVector& direction, const CVector& a, const CVector& b,
                          const CVector& c, float& t, float& u, float& v);

// Entry (col, row) of normals ((N+1)^2 records) for every vertex of the rectangle inside
// 0..N-1 gets Normal(8 col, 8 row); row N and column N are left alone.
void ComputeTerrainNormals(const TerrainGrid& grid, CVector* normals, int col0, int row0, int cols, int rows);

// One shore line: points at water height along the cut of the water surface through the terrain.
using ShorePolyline = tkx::Vector<CVector>;

// The water map the tracer reads: side x side cells of 4 x 4 height cells, signed heights in
// steps of 0.12 units (0 dry), index row * side + col; cells whose key (col + row x 65536) is in
// the sorted stop list end a trace.
struct ShoreWater {
    const int16_t* cells = nullptr;
    int side = 0;
    const uint32_t* stopKeys = nullptr;
    size_t stopKeyCount = 0;
};

// Traces every shore line: seeds in row order over the height cells 0..N, each line followed
// first one way from its seed and then, prepended, the other; lines of two points or fewer are
// dropped.
tkx::Vector<ShorePolyline> TraceShoreLines(const TerrainGrid& grid, const ShoreWater& water);
