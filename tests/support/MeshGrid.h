// Triangle meshes for the mesh optimisation's tests and benchmark: a grid of quads whose
// vertex positions name the vertices, a shuffled copy of a mesh (same triangles, vertices and
// triangles in random order), and the vertex-cache cost of a triangle order.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <numeric>
#include <random>
#include <vector>

namespace testsupport {

struct MeshVertex {
    float x, y, z;
};

struct TriangleMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // a triangle list
    int TriangleCount() const { return int(indices.size() / 3); }
};

// cells x cells quads of two triangles each, one vertex per grid point at (x, y, 0), in rows.
inline TriangleMesh GridMesh(int cells)
{
    TriangleMesh mesh;
    const int side = cells + 1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            mesh.vertices.push_back({float(x), float(y), 0.0f});
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            const uint16_t a = uint16_t(y * side + x), b = uint16_t(a + 1), c = uint16_t(a + side), d = uint16_t(c + 1);
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

inline TriangleMesh ShuffledMesh(const TriangleMesh& mesh, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint16_t> place(mesh.vertices.size());
    std::iota(place.begin(), place.end(), uint16_t(0));
    std::shuffle(place.begin(), place.end(), random);
    TriangleMesh result;
    result.vertices.resize(mesh.vertices.size());
    for (size_t i = 0; i < place.size(); ++i)
        result.vertices[place[i]] = mesh.vertices[i];
    std::vector<int> order(size_t(mesh.TriangleCount()));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    for (int triangle : order)
        for (int corner = 0; corner < 3; ++corner)
            result.indices.push_back(place[mesh.indices[size_t(triangle) * 3 + size_t(corner)]]);
    return result;
}

// Vertices transformed per triangle of a triangle list through a FIFO cache of 16 entries.
inline double FifoCacheMissesPerTriangle(const uint16_t* indices, size_t indexCount)
{
    std::deque<uint16_t> cache;
    size_t misses = 0;
    for (size_t i = 0; i < indexCount; ++i) {
        if (std::find(cache.begin(), cache.end(), indices[i]) != cache.end())
            continue;
        ++misses;
        cache.push_back(indices[i]);
        if (cache.size() > 16)
            cache.pop_front();
    }
    return indexCount < 3 ? 0.0 : double(misses) / double(indexCount / 3);
}

}  // namespace testsupport
