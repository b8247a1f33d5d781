// Re-projection of a decal set onto a replaced mesh; the ring is packed from 0 on the way.
#include "Engine/DecalRays.h"
#include "Engine/Decals.h"
#include "Engine/GameInterface.h"
#include "dxrender9/IDevice.h"

#include <algorithm>

namespace tkx {

namespace decalsreproject {

// The ray runs from one unit behind the old centre to one unit in front of it.
constexpr float kRayLength = 2.0f;
// CastRay is asked for at most this many contacts, and the search in RecastOnto stops here too, so
// a larger returned count reads nothing past the array.
constexpr int kMaxContacts = 3;
constexpr float kMinTangentLength = 0.00001f;

}  // namespace decalsreproject

// With a unit axis the old centre lies halfway along the ray. A miss leaves the decal untouched; a
// hit replaces centre, axis and tangent, while width, height and depth stay.
bool Decals::RecastOnto(DecalRecord& decal, const DecalMesh& mesh) const
{
    using namespace decalsreproject;
    IDecalRays* rays = GetGameInterface().decalRays;
    DecalRayContact contacts[kMaxContacts];
    const int count = rays ? rays->CastRay(mesh.key, decal.center - decal.axis, decal.axis, kRayLength, contacts,
                                           kMaxContacts)
                           : 0;
    if (count <= 0)
        return false;
    int nearest = 0;
    for (int i = 1; i < count && i < kMaxContacts; ++i)
        if ((contacts[i].position - decal.center).Length() < (contacts[nearest].position - decal.center).Length())
            nearest = i;
    decal.center = contacts[nearest].position;
    decal.axis = contacts[nearest].normal.Normalized();
    // A horizontal vector at right angles to the axis: (0, 0, 1) gives (-1, 0, 0). A vertical axis
    // gives length zero, which cannot be normalized, so the x axis steps in.
    CVector tangent(-decal.axis.z, 0.0f, decal.axis.x);
    if (tangent.Length() < kMinTangentLength)
        tangent = CVector(1.0f, 0.0f, 0.0f);
    decal.tangent = tangent.Normalized();
    return true;
}

void Decals::Reproject(const DecalMesh& mesh)
{
    uint16_t* indices = m_device ? m_device->LockIbPoolField(m_indexField) : nullptr;
    auto* vertices = m_device ? static_cast<DecalVertex*>(m_device->LockVbPoolField(m_vertexField)) : nullptr;
    // The old data is copied first because a recast decal can come out larger than before and
    // would then overwrite a later decal that has not moved yet.
    Vector<uint16_t> oldIndices(size_t(m_indexExtent), 0);
    Vector<DecalVertex> oldVertices(size_t(m_vertexExtent), DecalVertex{});
    if (indices)
        std::copy(indices, indices + m_indexExtent, oldIndices.begin());
    if (vertices)
        std::copy(vertices, vertices + m_vertexExtent, oldVertices.begin());

    // Transform indices are handed out afresh from here on, so those stored in the kept vertices
    // no longer hold and are rewritten during the move.
    m_transforms.clear();
    m_bindInverses.clear();
    const CMatrix* meshTransform = mesh.transform ? mesh.transform : &Identity();
    const int meshTransformIndex = TransformIndex(meshTransform);
    m_vertexWrite = m_indexWrite = 0;
    auto entry = m_queue.begin();
    while (entry != m_queue.end()) {
        if (entry->meshKey == mesh.oldKey) {
            if (!RecastOnto(entry->decal, mesh) || !Build(entry->decal, mesh)) {
                entry = m_queue.erase(entry);
                continue;
            }
            const int vertexCount = m_buildVertexCount;
            const int indexCount = 3 * m_buildTriangleCount;
            // A decal that no longer fits is dropped with all behind it in the queue, by the erase
            // after the loop: 1980 indices written plus 30 more would pass 2000.
            if (m_indexWrite + indexCount > kMaxIndices || m_vertexWrite + vertexCount > kMaxVertices)
                break;
            *entry = {entry->decal, mesh.key, uint16_t(m_vertexWrite), m_indexWrite, uint16_t(vertexCount),
                      indexCount, meshTransform};
            WriteBuild(indices, vertices, m_indexWrite, m_vertexWrite, meshTransformIndex);
        } else {
            if (entry->indexCount + m_indexWrite > kMaxIndices || m_vertexWrite + entry->vertexCount > kMaxVertices)
                break;
            const int transformIndex = TransformIndex(entry->transform);
            // Stored indices include the decal's first vertex, so they are rebased: index 207 of a
            // decal that began at vertex 200 becomes 57 when it moves to 50.
            if (indices)
                for (int i = 0; i < entry->indexCount; ++i)
                    indices[m_indexWrite + i] =
                        uint16_t(m_vertexWrite + oldIndices[size_t(entry->firstIndex + i)] - entry->firstVertex);
            if (vertices)
                for (int i = 0; i < entry->vertexCount; ++i) {
                    vertices[m_vertexWrite + i] = oldVertices[size_t(entry->firstVertex + i)];
                    vertices[m_vertexWrite + i].transform = uint16_t(transformIndex);
                }
            // The old positions are replaced only now, since both copies above read them.
            entry->firstIndex = m_indexWrite;
            entry->firstVertex = uint16_t(m_vertexWrite);
        }
        m_indexWrite += entry->indexCount;
        m_vertexWrite += entry->vertexCount;
        ++entry;
    }
    m_queue.erase(entry, m_queue.end());
    m_vertexExtent = m_vertexWrite;
    m_indexExtent = m_indexWrite;
    if (indices)
        m_device->UnlockIbPoolField(m_indexField);
    if (vertices)
        m_device->UnlockVbPoolField(m_vertexField);
}

}  // namespace tkx
