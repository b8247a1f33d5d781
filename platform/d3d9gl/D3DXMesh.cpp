/*
 * Keeps a mesh's vertices and 16-bit indices in two memory vectors, lends them out through paired
 * lock calls and lets meshoptimizer reorder them or build a strip. Each buffer has one locked
 * flag; the optimiser refuses to run while either is set, because it replaces the storage a lock's
 * pointer refers to.
 */
#include "platform/d3d9gl/D3DXMesh.h"

#include "platform/d3d9gl/AdapterProfile.h"

#include <meshoptimizer.h>

#include <algorithm>

namespace {

constexpr uint32_t kLargestVertexCount = 65536;  // what 16-bit indices reach
constexpr uint32_t kNoVertex = 0xFFFFFFFFu;

HRESULT InjectedLockFailure()
{
    // Without a profile override no failure is injected and locking goes on.
    const AdapterProfile* profile = GetAdapterProfileOverride();
    return profile ? profile->failures.lock : D3D_OK;
}

HRESULT Lock(bool& locked, void* buffer, void** data)
{
    if (!data || locked)
        return D3DERR_INVALIDCALL;
    *data = nullptr;
    // A failed lock leaves the flag clear and *data null, so the caller owes no unlock.
    if (const HRESULT failure = InjectedLockFailure(); Failed(failure))
        return failure;
    locked = true;
    *data = buffer;
    return D3D_OK;
}

HRESULT Unlock(bool& locked)
{
    if (!locked)
        return D3DERR_INVALIDCALL;
    locked = false;
    return D3D_OK;
}

}  // namespace

D3DXMesh::D3DXMesh(uint32_t faceCount, uint32_t vertexCount, uint32_t stride)
    : m_vertexCount(vertexCount), m_stride(stride), m_vertices(size_t(vertexCount) * stride),
      m_indices(size_t(faceCount) * 3)
{
}

HRESULT D3DXMesh::LockVertexBuffer(uint32_t, void** data)
{
    return Lock(m_vertexLocked, m_vertices.data(), data);
}

HRESULT D3DXMesh::UnlockVertexBuffer()
{
    return Unlock(m_vertexLocked);
}

HRESULT D3DXMesh::LockIndexBuffer(uint32_t, void** data)
{
    return Lock(m_indexLocked, m_indices.data(), data);
}

HRESULT D3DXMesh::UnlockIndexBuffer()
{
    return Unlock(m_indexLocked);
}

HRESULT D3DXMesh::OptimizeInplace(uint32_t flags, std::vector<uint32_t>* vertexRemap)
{
    const uint32_t needed = D3DXMESHOPT_VERTEXCACHE | D3DXMESHOPT_COMPACT;
    if ((flags & needed) != needed || m_vertexLocked || m_indexLocked)
        return D3DERR_INVALIDCALL;
    // meshoptimizer uses indices to address tables of m_vertexCount entries, so one out-of-range
    // index would make it access memory past them.
    if (std::any_of(m_indices.begin(), m_indices.end(), [&](uint16_t index) { return index >= m_vertexCount; }))
        return D3DERR_INVALIDCALL;

    // The reordered triangles go to a separate array, which then serves as the input for rewriting
    // m_indices.
    std::vector<uint16_t> ordered(m_indices.size());
    meshopt_optimizeVertexCache(ordered.data(), m_indices.data(), m_indices.size(), m_vertexCount);

    // newOf[old] is a vertex's new index (kNoVertex when no triangle uses it).
    std::vector<uint32_t> newOf(m_vertexCount);
    // Numbers vertices by first use: with four vertices and the triangle 3,1,0, newOf becomes {2,
    // 1, kNoVertex, 0}, kept is 3 and oldOf ends as {3, 1, 0, kNoVertex}.
    const size_t kept = meshopt_optimizeVertexFetchRemap(newOf.data(), ordered.data(), ordered.size(), m_vertexCount);
    meshopt_remapIndexBuffer(m_indices.data(), ordered.data(), ordered.size(), newOf.data());

    std::vector<uint8_t> vertices(kept * m_stride);
    std::vector<uint32_t> oldOf(m_vertexCount, kNoVertex);
    for (uint32_t old = 0; old < m_vertexCount; ++old) {
        if (newOf[old] == kNoVertex)
            continue;
        oldOf[newOf[old]] = old;
        std::copy_n(m_vertices.data() + size_t(old) * m_stride, m_stride, vertices.data() + size_t(newOf[old]) * m_stride);
    }
    // Buffer and count change together, so locks and GetNumVertices agree on the compacted size.
    m_vertices = std::move(vertices);
    m_vertexCount = uint32_t(kept);
    if (vertexRemap)
        *vertexRemap = std::move(oldOf);
    return D3D_OK;
}

HRESULT D3DXCreateMesh(uint32_t faceCount, uint32_t vertexCount, uint32_t stride, uint32_t options,
                       std::unique_ptr<D3DXMesh>* mesh)
{
    if (!mesh)
        return D3DERR_INVALIDCALL;
    // An earlier mesh is destroyed even when the arguments are then refused.
    mesh->reset();
    if (faceCount == 0 || vertexCount == 0 || stride == 0 || vertexCount > kLargestVertexCount ||
        options != D3DXMESH_MANAGED || uint64_t(faceCount) * 3 > UINT32_MAX)
        return D3DERR_INVALIDCALL;
    // The constructor is private to the class and this friend, so std::make_unique could not call
    // it.
    mesh->reset(new D3DXMesh(faceCount, vertexCount, stride));
    return D3D_OK;
}

HRESULT D3DXConvertMeshToSingleStrip(D3DXMesh& mesh, std::vector<uint16_t>* strip)
{
    if (!strip)
        return D3DERR_INVALIDCALL;
    strip->clear();
    const AdapterProfile* profile = GetAdapterProfileOverride();
    if (profile && Failed(profile->failures.convertMeshToStrip))
        return profile->failures.convertMeshToStrip;

    void* data = nullptr;
    if (const HRESULT result = mesh.LockIndexBuffer(D3DLOCK_READONLY, &data); Failed(result))
        return result;
    const uint16_t* indices = static_cast<const uint16_t*>(data);
    const size_t count = size_t(mesh.GetNumFaces()) * 3;
    // Room for the worst case comes first; the next line shrinks the strip to the length actually
    // written.
    strip->resize(meshopt_stripifyBound(count));
    // Restart index 0 tells meshoptimizer to join strips with degenerate triangles instead of a
    // restart marker.
    strip->resize(meshopt_stripify(strip->data(), indices, count, mesh.GetNumVertices(), uint16_t(0)));
    mesh.UnlockIndexBuffer();
    return D3D_OK;
}
