// The mesh helpers of the layer, shaped like the D3DX mesh calls the render device uses: a
// system-memory mesh of one vertex layout with 16-bit triangles, reordered in place for the
// vertex cache (with the unreferenced vertices compacted away and a vertex remap), and turned
// into one triangle strip joined by degenerate triangles. meshoptimizer does the reordering and
// the strip; the results differ from other libraries' but keep every triangle and its winding.
#pragma once
#include "platform/d3d9gl/D3D9Types.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr uint32_t D3DXMESH_MANAGED = 0x220;
constexpr uint32_t D3DXMESHOPT_COMPACT = 0x01000000, D3DXMESHOPT_VERTEXCACHE = 0x04000000;

class D3DXMesh {
public:
    // The vertex and index buffers. The locks of the adapter profile's injected lock failure
    // fail; a mesh holds one lock of each buffer at a time.
    HRESULT LockVertexBuffer(uint32_t flags, void** data);
    HRESULT UnlockVertexBuffer();
    HRESULT LockIndexBuffer(uint32_t flags, void** data);
    HRESULT UnlockIndexBuffer();

    uint32_t GetNumVertices() const { return m_vertexCount; }
    uint32_t GetNumFaces() const { return uint32_t(m_indices.size() / 3); }
    uint32_t GetNumBytesPerVertex() const { return m_stride; }
    // The vertex buffer's size in bytes.
    uint32_t GetVertexBufferSize() const { return uint32_t(m_vertices.size()); }

    // Reorders the triangles for the vertex cache (D3DXMESHOPT_VERTEXCACHE) and the vertices in
    // the order the triangles first use them, dropping the unreferenced ones
    // (D3DXMESHOPT_COMPACT). remap[new] is the old index of each kept vertex; the entries past
    // the new vertex count are 0xFFFFFFFF. Without both flags: D3DERR_INVALIDCALL.
    HRESULT OptimizeInplace(uint32_t flags, std::vector<uint32_t>* vertexRemap);

private:
    friend HRESULT D3DXCreateMesh(uint32_t, uint32_t, uint32_t, uint32_t, std::unique_ptr<D3DXMesh>*);
    D3DXMesh(uint32_t faceCount, uint32_t vertexCount, uint32_t stride);

    uint32_t m_vertexCount;
    uint32_t m_stride;
    std::vector<uint8_t> m_vertices;
    std::vector<uint16_t> m_indices;
    bool m_vertexLocked = false;
    bool m_indexLocked = false;
};

// A mesh of faceCount triangles over vertexCount vertices of stride bytes each, its buffers
// zeroed. Zero counts or stride, more than 65,536 vertices (16-bit indices) or options other
// than D3DXMESH_MANAGED: D3DERR_INVALIDCALL.
HRESULT D3DXCreateMesh(uint32_t faceCount, uint32_t vertexCount, uint32_t stride, uint32_t options,
                       std::unique_ptr<D3DXMesh>* mesh);

// One strip of all the mesh's triangles in their order, consecutive strips joined by degenerate
// triangles; a triangle at an odd position of the strip is read with its first two indices
// swapped. The adapter profile's injected strip failure makes it fail.
HRESULT D3DXConvertMeshToSingleStrip(D3DXMesh& mesh, std::vector<uint16_t>* strip);
