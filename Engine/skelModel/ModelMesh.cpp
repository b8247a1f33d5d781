/*
 * Moves a mesh's data between system memory and the device's shared buffers, and carries vertices
 * into a node's space. An upload reserves a slot, keeps it in the mesh and copies the data in
 * under a lock; the release tests the same slot handles. NodeSpaceVertices works on a copy, so the
 * mesh's own vertices stay as they were.
 */
#include "Engine/skelModel/ModelMesh.h"

#include "Core/math/CMatrix.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"

#include <cstring>

namespace tkx {

namespace {

constexpr size_t kMeshNormalOffset = 12;
constexpr size_t kMeshTangentBytes = 16;

CVector LoadMeshVector(const uint8_t* bytes)
{
    // Vertex bytes carry no alignment promise for floats, so they are copied rather than read
    // through a float pointer.
    float v[3];
    std::memcpy(v, bytes, sizeof v);
    return {v[0], v[1], v[2]};
}

void StoreMeshVector(uint8_t* bytes, const CVector& v)
{
    const float xyz[3] = {v.x, v.y, v.z};
    std::memcpy(bytes, xyz, sizeof xyz);
}

}  // namespace

void ModelMesh::ReleaseDeviceBuffers(IDevice& device)
{
    if (indexBuffer.handle >= 0)
        device.ReleaseIbPoolField(indexBuffer);
    if ((kind == RIGID || kind == STATIC) && vertexBuffer.handle >= 0)
        device.ReleaseVbPoolField(vertexBuffer);
}

void ModelMesh::UploadVertices(IDevice& device, const Vector<uint8_t>& bytes)
{
    vertexBuffer = device.AddVbPoolField(VertexType(vertexFormat), vertexCount);
    if (vertexBuffer.handle < 0)
        return;
    if (void* target = device.LockVbPoolField(vertexBuffer)) {
        // The whole block is copied, so it must not exceed the vertexCount vertices reserved
        // above.
        std::memcpy(target, bytes.data(), bytes.size());
        device.UnlockVbPoolField(vertexBuffer);
    }
}

void ModelMesh::UploadIndices(IDevice& device)
{
    indexBuffer = device.AddIbPoolField(indexCount);
    if (indexBuffer.handle < 0)
        return;
    if (uint16_t* target = device.LockIbPoolField(indexBuffer)) {
        std::memcpy(target, indices.data(), indices.size() * sizeof(uint16_t));
        device.UnlockIbPoolField(indexBuffer);
    }
}

// The two tangent formats end with the tangent's x, y, z, w.
Vector<uint8_t> NodeSpaceVertices(const ModelMesh& mesh, const CMatrix& bindMatrix)
{
    Vector<uint8_t> local = mesh.vertices;
    const size_t stride = size_t(mesh.vertexStride);
    // A vertex needs 24 bytes for position and normal; shorter ones come back unchanged.
    if (stride < kMeshNormalOffset + 12)
        return local;
    const bool hasTangent = (mesh.vertexFormat == VERTEX_XYZNT1T || mesh.vertexFormat == VERTEX_XYZNCT1T) &&
                            stride >= kMeshNormalOffset + 12 + kMeshTangentBytes;
    // The tangent is found from the vertex's end: with a stride of 48 it starts at byte 32. Its w,
    // the last four bytes, is left as it was.
    const size_t tangent = stride - kMeshTangentBytes;
    const CVector translation(bindMatrix.m41, bindMatrix.m42, bindMatrix.m43);
    for (size_t offset = 0; offset + stride <= local.size(); offset += stride) {
        uint8_t* vertex = &local[offset];
        // TransformNormal leaves the translation out, so it is added for positions alone.
        StoreMeshVector(vertex, bindMatrix.TransformNormal(LoadMeshVector(vertex)) + translation);
        StoreMeshVector(vertex + kMeshNormalOffset, bindMatrix.TransformNormal(LoadMeshVector(vertex + kMeshNormalOffset)));
        if (hasTangent)
            StoreMeshVector(vertex + tangent, bindMatrix.TransformNormal(LoadMeshVector(vertex + tangent)));
    }
    return local;
}

}  // namespace tkx
