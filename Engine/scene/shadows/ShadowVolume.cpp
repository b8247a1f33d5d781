/*
 * Finds the outline of a mesh along a light direction, stretches it into open side walls and
 * streams them to the device. Init stores raw pointers into the mesh's face table and to the
 * caller's scratch, so both must outlive the volume's use. Build overwrites the scratch from its
 * start and needs it only during the call, which lets volumes share it one after another. The
 * walls stay in the caller's buffer, and Draw reads them there, so that buffer must be left alone
 * until the last Draw.
 */
#include "Engine/scene/shadows/ShadowVolume.h"

#include "Core/math/CMatrix.h"
#include "Engine/skelModel/ModelMesh.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"

#include <algorithm>
#include <cstring>

using namespace tkx;

namespace {

// Draw copies positions as raw bytes into the vertex buffer, so padding in CVector would shift
// every vertex after the first.
static_assert(sizeof(CVector) == 12, "the streamed positions are three packed floats");
// The streaming buffer of positions holds fewer than a large volume: whole triangles in turns.
constexpr int kVolumePositionsPerDraw = int(kStreamingBufferBytes / sizeof(CVector)) / 3 * 3;

// Whether every index of the table names one of its positions.
bool FaceIndicesInRange(const MeshFaceTable& faces, size_t indexCount)
{
    return std::all_of(faces.triangles.begin(), faces.triangles.begin() + ptrdiff_t(indexCount),
                       [&](uint16_t index) { return index < faces.positions.size(); });
}

}  // namespace

void ShadowVolume::Init(const ModelMesh& mesh, ShadowEdge* scratch, int scratchCapacity)
{
    const MeshFaceTable& faces = mesh.faces;
    // The smaller count wins, so neither array is read past its end: 31 indices with 8 normals
    // give 8 triangles.
    const size_t triangles = std::min(faces.triangles.size() / 3, faces.normals.size());
    const bool usable = FaceIndicesInRange(faces, triangles * 3);
    // A single index out of range empties the whole volume; with a count of 0 the pointers below
    // are never followed.
    m_triangleCount = usable ? int(triangles) : 0;
    m_positions = faces.positions.data();
    m_triangles = faces.triangles.data();
    m_normals = faces.normals.data();
    m_edges = scratch;
    m_edgeCapacity = scratchCapacity;
    m_output = nullptr;
    m_outputCount = 0;
}

bool ShadowVolume::CollectSilhouette(const CVector& light, int& edgeCount) const
{
    edgeCount = 0;
    for (int triangle = 0; triangle < m_triangleCount; ++triangle) {
        // A triangle edge-on to the light (dot product 0) is skipped too, and a zero light vector
        // selects no triangles.
        if (m_normals[triangle].Dot(light) <= 0.0f)
            continue;
        const uint16_t* corner = m_triangles + 3 * triangle;
        for (int side = 0; side < 3; ++side) {
            const uint16_t a = corner[side], b = corner[(side + 1) % 3];
            ShadowEdge* const end = m_edges + edgeCount;
            ShadowEdge* shared = std::find_if(m_edges, end, [&](const ShadowEdge& edge) {
                return (edge.a == a && edge.b == b) || (edge.a == b && edge.b == a);
            });
            // An edge met a second time lies between two selected triangles, so it is dropped by
            // moving the last edge into its slot. Triangles 0 1 2 and 2 1 3 share 1-2 and leave
            // 0-1, 2-0, 1-3 and 3-2.
            if (shared != end) {
                *shared = m_edges[--edgeCount];
                continue;
            }
            // Tested after the search, so a full scratch can still cancel edges; the limit applies
            // to the running count, not just the final one.
            if (edgeCount == m_edgeCapacity)
                return false;
            m_edges[edgeCount++] = {a, b};
        }
    }
    return true;
}

int ShadowVolume::Build(const CVector& light, CVector* out, int room)
{
    m_output = out;
    m_outputCount = 0;
    int edgeCount = 0;
    // Dividing rounds down to whole edges: room for 20 positions takes 3 edges.
    if (!CollectSilhouette(light, edgeCount) || edgeCount > room / kPositionsPerEdge)
        return kDoesNotFit;
    const CVector offset = light * kExtrusion;
    CVector* position = out;
    for (int i = 0; i < edgeCount; ++i) {
        const CVector& a = m_positions[m_edges[i].a];
        const CVector& b = m_positions[m_edges[i].b];
        *position++ = a;
        *position++ = b + offset;
        *position++ = b;
        *position++ = a;
        *position++ = a + offset;
        *position++ = b + offset;
    }
    m_outputCount = edgeCount * kPositionsPerEdge;
    return m_outputCount;
}

void ShadowVolume::Draw(IDevice& device, const CMatrix& world) const
{
    if (m_outputCount == 0)
        return;
    const int buffer = device.GetVbStreaming(VERTEX_XYZ);
    device.SetWorldMatrix(&world);
    // Each turn is a multiple of three positions, so no triangle is split between two draws.
    for (int first = 0; first < m_outputCount; first += kVolumePositionsPerDraw) {
        const int count = std::min(kVolumePositionsPerDraw, m_outputCount - first);
        int start = 0;
        bool wrapped = false;
        void* target = device.LockVertexBufferStreaming(buffer, count, &start, &wrapped);
        if (!target)
            return;
        std::memcpy(target, m_output + first, size_t(count) * sizeof(CVector));
        device.UnlockVertexBuffer(buffer);
        device.SetStreamSource(0, buffer);
        device.DrawPrimitive(PRIMITIVE_TRIANGLE_LIST, start, count / 3);
    }
}
