/*
 * Packs the caller's mesh into arrays of its own, builds ODE mesh data over them and wraps the
 * geom made from that data. The mesh data points into these arrays, so they must not be resized or
 * reallocated while it lives; scaling edits the floats in place.
 */
#include "GameLogic/Objects/PhysicBodies/Geoms/TriMeshGeom.h"

#include <cstring>
#include <utility>

namespace ai {
namespace {

static_assert(sizeof(dTriIndex) == sizeof(int32_t), "the mesh data reads 32-bit indices");

constexpr int kPackedStride = 3 * sizeof(float);

tkx::Vector<float> PackedVertices(const float* vertices, int count, int stride)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(vertices);
    const size_t step = stride < 0 ? size_t(kPackedStride) : size_t(stride);
    tkx::Vector<float> packed(size_t(count) * 3);
    // With a stride of 32 bytes, vertex 2 is read at byte 64 and lands at packed[6]; only its
    // first 12 bytes are taken.
    for (size_t i = 0; i < size_t(count); ++i)
        std::memcpy(&packed[3 * i], bytes + i * step, kPackedStride);
    return packed;
}

void Build(dTriMeshDataID data, const tkx::Vector<float>& vertices, const tkx::Vector<int32_t>& indices)
{
    dGeomTriMeshDataBuildSingle(data, vertices.data(), kPackedStride, int(vertices.size() / 3), indices.data(),
                                int(indices.size()), 3 * sizeof(int32_t));
}

}  // namespace

TriMeshGeom* TriMeshGeom::Create(dSpaceID space, const float* vertices, int vertexCount, const int32_t* indices,
                                 int indexCount, phys::GeomCallback callback, int vertexStride)
{
    tkx::Vector<float> ownVertices = PackedVertices(vertices, vertexCount, vertexStride);
    tkx::Vector<int32_t> ownIndices(indices, indices + indexCount);
    const dTriMeshDataID data = dGeomTriMeshDataCreate();
    Build(data, ownVertices, ownIndices);
    const dGeomID geom = dCreateTriMesh(nullptr, data, nullptr, nullptr, nullptr);
    if (space)
        phys::SpaceAdd(space, geom);
    // Moving the vectors hands over their buffers, so the pointers Build gave to the mesh data
    // stay valid; copies would leave them pointing at freed locals.
    return new TriMeshGeom(geom, callback, data, std::move(ownVertices), std::move(ownIndices));
}

TriMeshGeom::TriMeshGeom(dGeomID geom, phys::GeomCallback callback, dTriMeshDataID data, tkx::Vector<float> vertices,
                         tkx::Vector<int32_t> indices)
    : Geom(geom, callback), m_data(data), m_vertices(std::move(vertices)), m_indices(std::move(indices))
{
}

TriMeshGeom::~TriMeshGeom()
{
    dGeomTriMeshDataDestroy(m_data);
}

void TriMeshGeom::Scale(float factor)
{
    for (float& coordinate : m_vertices)
        coordinate *= factor;
    // What the library derived from the old coordinates is stale, so the data is built again and
    // the geom marked as moved, though its pose is the same. Factors accumulate: 2 and then 3
    // gives 6 times the first size.
    Build(m_data, m_vertices, m_indices);
    phys::GeomMoved(GetGeom());
}

}  // namespace ai
