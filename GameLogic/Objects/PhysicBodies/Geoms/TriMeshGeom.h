// A triangle mesh geom wrapper. The library reads the mesh's vertex and index arrays for the whole
// life of its mesh data, so the wrapper keeps copies of its own (the vertices packed as three
// floats, the indices as three 32-bit ints a triangle) and builds the mesh data over them; it
// owns the mesh data, which goes before the geom.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"

#include <ode/collision_trimesh.h>

namespace ai {

class TriMeshGeom final : public Geom {
public:
    // In the space (none: in no space), over copies of the arrays; vertexStride is the distance
    // in bytes between two vertices of the caller's array (a negative one: packed triples).
    static TriMeshGeom* Create(dSpaceID space, const float* vertices, int vertexCount, const int32_t* indices,
                               int indexCount, phys::GeomCallback callback, int vertexStride);
    ~TriMeshGeom() override;

    // Every vertex multiplied by the factor; the mesh data is rebuilt over them.
    void Scale(float factor);
    const tkx::Vector<float>& GetVertices() const { return m_vertices; }
    const tkx::Vector<int32_t>& GetIndices() const { return m_indices; }

private:
    TriMeshGeom(dGeomID geom, phys::GeomCallback callback, dTriMeshDataID data, tkx::Vector<float> vertices,
                tkx::Vector<int32_t> indices);

    dTriMeshDataID m_data;
    tkx::Vector<float> m_vertices;
    tkx::Vector<int32_t> m_indices;
};

}  // namespace ai
