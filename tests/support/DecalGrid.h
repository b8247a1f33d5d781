// Flat triangle grids for the decal tests and benchmark: cells x cells square cells of the
// given size in the plane y = 0 from the origin towards +x and +z, every triangle facing +y,
// with the vertex positions packed (stride 12) and int32 triangle indices.
#pragma once
#include "Core/math/CVector.h"
#include "Engine/Decals.h"

#include <cstdint>
#include <vector>

namespace testsupport {

struct DecalGrid {
    std::vector<CVector> positions;
    std::vector<int32_t> indices;

    tkx::DecalMesh Mesh(const void* key, const CMatrix* transform = nullptr, const void* oldKey = nullptr) const
    {
        tkx::DecalMesh mesh;
        mesh.key = key;
        mesh.triangleCount = int32_t(indices.size() / 3);
        mesh.indices = indices.data();
        mesh.vertices = reinterpret_cast<const uint8_t*>(positions.data());
        mesh.stride = int32_t(sizeof(CVector));
        mesh.transform = transform;
        mesh.oldKey = oldKey;
        return mesh;
    }
};

inline DecalGrid FlatDecalGrid(int cells, float cellSize = 1.0f, float height = 0.0f)
{
    DecalGrid grid;
    const int side = cells + 1;
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x)
            grid.positions.emplace_back(float(x) * cellSize, height, float(z) * cellSize);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const int32_t a = z * side + x, b = a + 1, c = a + side, d = c + 1;
            grid.indices.insert(grid.indices.end(), {a, c, b, b, c, d});
        }
    return grid;
}

// A decal looking down onto the grid (axis +y, width along +x).
inline tkx::DecalRecord DownwardDecal(const CVector& center, float size, float depth = 1.0f)
{
    tkx::DecalRecord decal;
    decal.center = center;
    decal.axis = CVector(0.0f, 1.0f, 0.0f);
    decal.tangent = CVector(1.0f, 0.0f, 0.0f);
    decal.width = decal.height = size;
    decal.depth = depth;
    return decal;
}

}  // namespace testsupport
