// Mesh optimisation for the vertex cache: the caller's vertices and 16-bit triangles go into a
// scratch mesh, which is reordered and compacted, and come back as newly allocated vertices, the
// vertex remap and either a triangle list or one strip. Every output is allocated from the
// kernel and belongs to the caller; outputs not produced are null with a count of 0.
#include "dxrender9/CDevice.h"

#include "Core/Log.h"
#include "dxrender9/DeviceNames.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

// Clears the outputs, gives the caller the remap array and takes a slot holding the optimised
// mesh; -1, with the remap freed again, when the mesh cannot be made.
int StartOptimization(CDevice& device, VertexType type, const void* vertices, int vertexCount,
                      const uint16_t* indices, int triangleCount, void** outVertices, int* outVertexCount,
                      uint32_t** outRemap, uint16_t** outIndices, int* outIndexCount)
{
    *outVertices = nullptr;
    *outVertexCount = 0;
    *outIndices = nullptr;
    *outIndexCount = 0;
    *outRemap = static_cast<uint32_t*>(Allocate(size_t(std::max(vertexCount, 1)) * sizeof(uint32_t)));
    // The remap is allocated first because the slot creation writes straight into it.
    const int slot = device.CreateMeshSlot(type, vertices, vertexCount, indices, triangleCount, *outRemap);
    if (slot < 0) {
        // The other outputs are still null at this point, so the caller has nothing to free after
        // this failure.
        tkx::Release(*outRemap);
        *outRemap = nullptr;
    }
    return slot;
}

// A kernel copy of count indices.
uint16_t* CopyIndices(const uint16_t* indices, size_t count)
{
    // Room for at least one index is requested, so an empty list does not ask for zero bytes; the
    // count given to the caller is still 0.
    uint16_t* copy = static_cast<uint16_t*>(Allocate(std::max<size_t>(count, 1) * sizeof(uint16_t)));
    std::copy_n(indices, count, copy);
    return copy;
}

}  // namespace

// The remap must have room for vertexCount entries and is written only once the optimisation has
// succeeded.
int CDevice::CreateMeshSlot(VertexType type, const void* vertices, int vertexCount, const uint16_t* indices,
                            int triangleCount, uint32_t* remap)
{
    uint32_t fvf = 0, stride = 0;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    GetVertexTypeInfo(type, fvf, stride, declaration);
    // Indices are checked before a slot is taken, so a bad triangle leaves no state to undo. With
    // 100 vertices, index 99 passes and 100 is refused; with 0 vertices any triangle is refused.
    for (int triangle = 0; triangle < triangleCount; ++triangle) {
        const uint16_t* corner = indices + size_t(triangle) * 3;
        if (corner[0] >= vertexCount || corner[1] >= vertexCount || corner[2] >= vertexCount) {
            LogF(LOG_INFO,
                 "ERROR: Incoming mesh have index outta vertices in tri # %d: (%d,%d,%d), while maximum vertex index is %d",
                 triangle, corner[0], corner[1], corner[2], vertexCount - 1);
            return -1;
        }
    }

    // A slot without a mesh is free and gets reused. Growing the vector may move the other slots,
    // so callers keep slot numbers rather than references across this call.
    auto freeSlot = std::find_if(m_meshSlots.begin(), m_meshSlots.end(), [](const MeshSlot& slot) { return !slot.mesh; });
    if (freeSlot == m_meshSlots.end())
        freeSlot = m_meshSlots.emplace(m_meshSlots.end());
    int index = int(freeSlot - m_meshSlots.begin());
    MeshSlot& slot = *freeSlot;
    slot.vertexCount = vertexCount;
    slot.triangleCount = triangleCount;
    slot.vertexType = type;

    // Doubles as the failure flag and the start of the log message. Each step runs only if the one
    // before succeeded, so result keeps the code of the step that failed.
    const char* failure = nullptr;
    HRESULT result = D3DXCreateMesh(uint32_t(std::max(triangleCount, 0)), uint32_t(std::max(vertexCount, 0)), stride,
                                    D3DXMESH_MANAGED, &slot.mesh);
    void* data = nullptr;
    if (Failed(result)) {
        failure = "ERROR: cannot create mesh, error: ";
    } else if (Failed(result = slot.mesh->LockIndexBuffer(D3DLOCK_NOSYSLOCK, &data))) {
        failure = "ERROR: cannot lock ib for mesh, error: ";
    } else {
        // Three two-byte indices per triangle: 10 triangles copy 60 bytes.
        std::memcpy(data, indices, size_t(triangleCount) * 3 * sizeof(uint16_t));
        slot.mesh->UnlockIndexBuffer();
        if (Failed(result = slot.mesh->LockVertexBuffer(D3DLOCK_NOSYSLOCK, &data))) {
            failure = "ERROR: cannot lock vb for mesh, error: ";
        } else {
            std::memcpy(data, vertices, size_t(vertexCount) * stride);
            slot.mesh->UnlockVertexBuffer();
            std::vector<uint32_t> vertexRemap;
            // Both buffers are unlocked before this step, which rewrites them in place: triangles
            // are reordered for the vertex cache and unreferenced vertices are dropped. The remap
            // copy still takes vertexCount entries, the number of vertices that came in.
            if (Failed(result = slot.mesh->OptimizeInplace(D3DXMESHOPT_VERTEXCACHE | D3DXMESHOPT_COMPACT, &vertexRemap)))
                failure = "ERROR: could not optimize mesh, error: ";
            else
                std::copy_n(vertexRemap.begin(), vertexCount, remap);
        }
    }
    if (failure) {
        LogF(LOG_INFO, "%s%s", failure, GetResultName(result));
        ReleaseMeshSlot(&index);
    }
    return index;
}

// Does nothing for a null pointer, a number out of range or a slot that holds no mesh.
void CDevice::ReleaseMeshSlot(int* slot)
{
    // The order of the tests matters: null before the dereference, negative before the cast to an
    // unsigned index.
    if (!slot || *slot < 0 || size_t(*slot) >= m_meshSlots.size() || !m_meshSlots[size_t(*slot)].mesh)
        return;
    // The emptied entry stays in the vector, so the numbers of other slots remain valid and
    // CreateMeshSlot can find this one again.
    m_meshSlots[size_t(*slot)] = MeshSlot();
    *slot = -1;
}

// Last step of both optimisers, called once the indices are copied out. It gives up the slot on
// success and on failure; the slot number is passed by value, so the caller's copy is stale
// afterwards.
bool CDevice::FinishMeshOutputs(int slot, void** outVertices, int* outVertexCount, uint16_t** outIndices,
                                int* outIndexCount)
{
    D3DXMesh& mesh = *m_meshSlots[size_t(slot)].mesh;
    void* data = nullptr;
    const HRESULT result = mesh.LockVertexBuffer(D3DLOCK_READONLY | D3DLOCK_NOSYSLOCK, &data);
    if (Failed(result)) {
        LogF(LOG_INFO, "ERROR: cannot lock vb for mesh, error: %s", GetResultName(result));
        // The indices made earlier are taken back, so a false result does not leave an index list
        // without its vertices. The remap is not touched and stays with the caller.
        tkx::Release(*outIndices);
        *outIndices = nullptr;
        *outIndexCount = 0;
    } else {
        // The size is read from the optimised mesh, so the count can be lower than the one passed
        // in. For example, 3200 bytes at 32 bytes per vertex give 100 vertices.
        const uint32_t size = mesh.GetVertexBufferSize();
        *outVertexCount = int(size / mesh.GetNumBytesPerVertex());
        *outVertices = Allocate(std::max<uint32_t>(size, 1));
        // Copied while the lock is held, since the pointer is only good until the unlock.
        std::memcpy(*outVertices, data, size);
        mesh.UnlockVertexBuffer();
    }
    // Must come after the last use of mesh, which refers to the object held by this slot.
    ReleaseMeshSlot(&slot);
    return Succeeded(result);
}

// The unnamed int parameter is ignored. Once the slot exists, each way out of this method releases
// it, here or in FinishMeshOutputs.
bool CDevice::OptimizeMeshToStrip(VertexType type, const void* vertices, int vertexCount, const uint16_t* indices,
                                  int triangleCount, int, void** outVertices, int* outVertexCount, uint32_t** outRemap,
                                  uint16_t** outIndices, int* outIndexCount)
{
    CheckRenderThread();
    int slot = StartOptimization(*this, type, vertices, vertexCount, indices, triangleCount, outVertices,
                                 outVertexCount, outRemap, outIndices, outIndexCount);
    if (slot < 0)
        return false;

    MeshSlot& record = m_meshSlots[size_t(slot)];
    std::vector<uint16_t> strip;
    // The strip is built from the mesh after optimisation, so its indices refer to the reordered
    // vertices that FinishMeshOutputs copies out, not to the caller's input order.
    if (Failed(D3DXConvertMeshToSingleStrip(*record.mesh, &strip))) {
        LogF(LOG_INFO, "ERROR: cannot convert mesh to single strip");
        // Only the slot is given up here; the remap is already filled and remains the caller's to
        // free.
        ReleaseMeshSlot(&slot);
        return false;
    }
    *outIndices = CopyIndices(strip.data(), strip.size());
    *outIndexCount = int(strip.size());

    return FinishMeshOutputs(slot, outVertices, outVertexCount, outIndices, outIndexCount);
}

// Same course as OptimizeMeshToStrip, but the index buffer is copied out directly as a triangle
// list.
bool CDevice::OptimizeMesh(VertexType type, const void* vertices, int vertexCount, const uint16_t* indices,
                           int triangleCount, int, void** outVertices, int* outVertexCount, uint32_t** outRemap,
                           uint16_t** outIndices, int* outIndexCount)
{
    CheckRenderThread();
    int slot = StartOptimization(*this, type, vertices, vertexCount, indices, triangleCount, outVertices,
                                 outVertexCount, outRemap, outIndices, outIndexCount);
    if (slot < 0)
        return false;

    MeshSlot& record = m_meshSlots[size_t(slot)];
    void* data = nullptr;
    const HRESULT locked = record.mesh->LockIndexBuffer(D3DLOCK_READONLY | D3DLOCK_NOSYSLOCK, &data);
    if (Failed(locked)) {
        LogF(LOG_INFO, "ERROR: cannot lock ib for mesh, error: %s", GetResultName(locked));
        ReleaseMeshSlot(&slot);
        return false;
    }
    // The face count comes from the mesh, not from triangleCount: 12 faces give 36 indices.
    const size_t indexCount = size_t(record.mesh->GetNumFaces()) * 3;
    *outIndices = CopyIndices(static_cast<const uint16_t*>(data), indexCount);
    *outIndexCount = int(indexCount);
    // The indices are already copied by now, and the lock has to end before FinishMeshOutputs
    // releases the mesh.
    record.mesh->UnlockIndexBuffer();

    return FinishMeshOutputs(slot, outVertices, outVertexCount, outIndices, outIndexCount);
}

}  // namespace tkx
