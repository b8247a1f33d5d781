/*
 * Cuts decals out of mesh triangles and keeps them in one index and one vertex buffer used as
 * rings. AddDecal drops decals too close to the last one, lets Build clip the triangles to the
 * decal's box, asks FindRoom for space, which may discard the oldest decals, and writes the
 * result. Render then draws the whole used range in a single call, with one matrix for each mesh
 * transform. The shaders are shared by all Decals objects, so InitShaders has to run before Render
 * can draw.
 */
#include "Engine/Decals.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/scene/ProjectedRenderStates.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"
#include "dxrender9/shaders/IHlslShader.h"

#include <algorithm>
#include <cmath>

namespace tkx {

namespace decals {

// Triangles facing the axis within about 75.5 degrees receive the decal.
constexpr float kFacingThreshold = 0.25f;
// Share of the decal's smaller side that a new centre must lie away from the last one.
constexpr float kSpacingFactor = 0.2f;
// The decal geometry is inflated by 1.2 % about the model's origin against depth fighting.
constexpr float kInflation = 1.012f;
// Registers the decal shader keeps for itself; each transform takes four more.
constexpr int kReservedRegisters = 10;
// With 256 shader constants, 246 remain after the reserved ones, enough for 61 transforms.
constexpr int kRegistersPerTransform = 4;
// A triangle clipped by six planes has at most nine corners.
constexpr int kMaxPolygonPoints = 16;

// While either shader is null, Render returns without drawing.
IHlslShader* g_decalsVs = nullptr;
IHlslShader* g_decalsPs = nullptr;
const CMatrix g_identity = CMatrix::Identity();

float PlaneDistance(const CVector& n, float d, const CVector& p)
{
    return n.Dot(p) + d;
}

// Sutherland-Hodgman against one plane; a point is inside when n.p + d >= 0.
int ClipByDecalPlane(const CVector* in, int count, CVector* out, const CVector& n, float d)
{
    if (count == 0)
        return 0;
    bool anyInside = false;
    for (int i = 0; i < count && !anyInside; ++i)
        anyInside = PlaneDistance(n, d, in[i]) >= 0.0f;
    if (!anyInside)
        return 0;
    int written = 0;
    const auto intersection = [&n, d](const CVector& previous, const CVector& current) {
        // The weight of the previous point. With the current point 3 inside and the previous one 1
        // outside, t is 3/4, and the mix lies at 3 * 0.25 - 1 * 0.75 = 0, on the plane. The
        // divisor can't be 0, since this is called only for points on different sides.
        const float t = (n.Dot(current) + d) / n.Dot(current - previous);
        return current * (1.0f - t) + previous * t;
    };
    for (int i = 0; i < count; ++i) {
        const CVector& current = in[i];
        const CVector& previous = in[i == 0 ? count - 1 : i - 1];
        const bool currentInside = PlaneDistance(n, d, current) >= 0.0f;
        const bool previousInside = PlaneDistance(n, d, previous) >= 0.0f;
        if (currentInside) {
            // The crossing goes in before the current point, which keeps the corners in their
            // order around the polygon.
            if (!previousInside)
                out[written++] = intersection(previous, current);
            out[written++] = current;
        } else if (previousInside) {
            out[written++] = intersection(previous, current);
        }
    }
    return written;
}

// Relies on the position standing at the start of each vertex.
const CVector& MeshPosition(const DecalMesh& mesh, int32_t vertex)
{
    return *reinterpret_cast<const CVector*>(mesh.vertices + size_t(vertex) * size_t(mesh.stride));
}

}  // namespace decals

const CMatrix& Decals::Identity()
{
    return decals::g_identity;
}

// Works without a device too: decals are then built and queued, but no buffers exist and nothing
// is drawn.
Decals::Decals(IDevice* device) : m_device(device)
{
    if (!m_device)
        return;
    m_indexField = m_device->AddIbPoolField(kMaxIndices);
    m_vertexField = m_device->AddVbPoolField(VERTEX_XYZT1I, kMaxVertices);
}

Decals::~Decals()
{
    if (!m_device)
        return;
    m_device->ReleaseIbPoolField(m_indexField);
    m_device->ReleaseVbPoolField(m_vertexField);
}

// Six inward-facing planes bound the decal's box. With a width of 2, the tangent along x and the
// centre at x = 5, the first two demand x - 4 >= 0 and 6 - x >= 0. Depth counts in full to both
// sides of the centre, while width and height are halved. Axis and tangent have to be
// perpendicular unit vectors for these distances to hold.
void Decals::SetPlanes(const DecalRecord& decal)
{
    const CVector& o = decal.center;
    const CVector& a = decal.axis;
    const CVector& b = decal.tangent;
    const CVector c = a.Cross(b);
    const float halfWidth = decal.width * 0.5f;
    const float halfHeight = decal.height * 0.5f;
    m_planes[0] = {b, halfWidth - b.Dot(o)};
    m_planes[1] = {-b, halfWidth + b.Dot(o)};
    m_planes[2] = {c, halfHeight - c.Dot(o)};
    m_planes[3] = {-c, halfHeight + c.Dot(o)};
    m_planes[4] = {-a, decal.depth + a.Dot(o)};
    m_planes[5] = {a, decal.depth - a.Dot(o)};
}

// Splits the polygon into a fan around its first corner: five corners give 0-1-2, 0-2-3 and 0-3-4.
// If it doesn't fit, nothing of it is stored.
bool Decals::AddPolygon(const CVector* points, int count)
{
    if (m_buildVertexCount + count >= kBuildCapacity)
        return false;
    const int base = m_buildVertexCount;
    for (int i = 2; i < count; ++i) {
        int32_t* triangle = m_buildTriangles[m_buildTriangleCount++];
        triangle[0] = base;
        triangle[1] = base + i - 1;
        triangle[2] = base + i;
    }
    for (int i = 0; i < count; ++i)
        m_buildPositions[m_buildVertexCount++] = points[i];
    return true;
}

bool Decals::Build(const DecalRecord& decal, const DecalMesh& mesh)
{
    // Recorded before clipping, so even a decal that catches no triangle counts for the spacing of
    // the next one.
    m_previousCenter = decal.center;
    m_previousAxis = decal.axis;
    m_hasPrevious = true;
    SetPlanes(decal);
    m_buildVertexCount = 0;
    m_buildTriangleCount = 0;
    // The axis' own planes go last, the one along the axis before the one against it.
    static constexpr int kClipOrder[6] = {0, 1, 2, 3, 5, 4};
    for (int t = 0; t < mesh.triangleCount; ++t) {
        const int32_t* corners = mesh.indices + 3 * t;
        CVector polygon[decals::kMaxPolygonPoints] = {decals::MeshPosition(mesh, corners[0]),
                                                      decals::MeshPosition(mesh, corners[1]),
                                                      decals::MeshPosition(mesh, corners[2])};
        const CVector normal = (polygon[1] - polygon[0]).Cross(polygon[2] - polygon[0]);
        // The normal isn't normalised; its length is put on the other side instead. Written as a
        // negated "greater", the test also drops triangles without area, where both sides are 0.
        if (!(normal.Dot(decal.axis) > decals::kFacingThreshold * normal.Length()))
            continue;
        int count = 3;
        for (int plane : kClipOrder) {
            CVector clipped[decals::kMaxPolygonPoints];
            count = decals::ClipByDecalPlane(polygon, count, clipped, m_planes[plane].n, m_planes[plane].d);
            std::copy(clipped, clipped + count, polygon);
            if (count == 0)
                break;
        }
        if (count == 0)
            continue;
        // When the build buffer is full, the decal keeps the polygons gathered so far.
        if (!AddPolygon(polygon, count))
            break;
    }
    // The decal's centre maps to (0.5, 0.5) and its edges to 0 and 1: with a width of 2, a point 1
    // along the tangent gets 1 / 2 + 0.5 = 1.
    const CVector c = decal.axis.Cross(decal.tangent);
    for (int i = 0; i < m_buildVertexCount; ++i) {
        const CVector offset = m_buildPositions[i] - decal.center;
        m_buildUv[i][0] = decal.tangent.Dot(offset) / decal.width + 0.5f;
        m_buildUv[i][1] = c.Dot(offset) / decal.height + 0.5f;
    }
    return m_buildVertexCount > 0 && m_buildTriangleCount > 0;
}

// Sets the write positions to a gap that holds the new decal, dropping old ones until there is
// one. Indices and vertices wrap together, so the queue's order is the order in both buffers. The
// extents mark the end of the range that Render draws.
void Decals::FindRoom(int vertexCount, int indexCount)
{
    for (;;) {
        if (m_queue.empty()) {
            m_vertexWrite = m_indexWrite = 0;
            m_vertexExtent = vertexCount;
            m_indexExtent = indexCount;
            return;
        }
        const Entry& oldest = m_queue.front();
        // The oldest decal lies before the write position, so the ring isn't wrapped and the tail
        // is free.
        if (oldest.firstIndex < m_indexWrite && oldest.firstVertex < m_vertexWrite) {
            // Free space runs to the end of the ring.
            if (kMaxIndices - m_indexWrite < indexCount || kMaxVertices - m_vertexWrite < vertexCount) {
                // The extents stay as they are, because the older decals up to the tail are still
                // drawn. The next round measures the gap from 0 to the oldest decal.
                m_vertexWrite = m_indexWrite = 0;
                continue;
            }
            m_vertexExtent = m_vertexWrite + vertexCount;
            m_indexExtent = m_indexWrite + indexCount;
            return;
        }
        // Free space runs up to the oldest decal.
        if (oldest.firstIndex - m_indexWrite >= indexCount && oldest.firstVertex - m_vertexWrite >= vertexCount)
            return;
        m_queue.pop_front();
        // The oldest decal now starts at 0, so those in the tail are gone and the drawn range ends
        // at the write position.
        if (!m_queue.empty() && m_queue.front().firstIndex == 0) {
            m_vertexExtent = m_vertexWrite;
            m_indexExtent = m_indexWrite;
        }
    }
}

// Transforms are told apart by address. The inverse is taken when an address is first seen, and
// the pointer is kept for Render, so the matrix must live as long as it is listed here.
int Decals::TransformIndex(const CMatrix* transform)
{
    const auto found = std::find(m_transforms.begin(), m_transforms.end(), transform);
    if (found != m_transforms.end())
        return int(found - m_transforms.begin());
    m_transforms.push_back(transform);
    m_bindInverses.push_back(transform->Inverse());
    return int(m_transforms.size()) - 1;
}

// Either target may be null, which lets AddDecal fill the two buffers under separate locks. The
// indices count from the start of the vertex field; Render supplies the field's own offset.
void Decals::WriteBuild(uint16_t* indices, DecalVertex* vertices, int firstIndex, int firstVertex, int transform) const
{
    if (indices)
        for (int t = 0; t < m_buildTriangleCount; ++t)
            for (int corner = 0; corner < 3; ++corner)
                indices[firstIndex + 3 * t + corner] = uint16_t(m_buildTriangles[t][corner] + firstVertex);
    if (vertices)
        for (int i = 0; i < m_buildVertexCount; ++i) {
            DecalVertex& out = vertices[firstVertex + i];
            out.x = m_buildPositions[i].x;
            out.y = m_buildPositions[i].y;
            out.z = m_buildPositions[i].z;
            out.u = m_buildUv[i][0];
            out.v = m_buildUv[i][1];
            out.transform = uint16_t(transform);
        }
}

void Decals::AddDecal(const DecalRecord& decal, const DecalMesh& mesh)
{
    const float spacing = std::min(decal.width, decal.height) * decals::kSpacingFactor;
    // A decal of 1 by 2 is dropped if its centre is less than 0.2 from the last one built.
    if (m_hasPrevious && (decal.center - m_previousCenter).Length() < spacing)
        return;
    if (!Build(decal, mesh))
        return;
    const int vertexCount = m_buildVertexCount;
    const int indexCount = 3 * m_buildTriangleCount;
    FindRoom(vertexCount, indexCount);
    const CMatrix* transform = mesh.transform ? mesh.transform : &Identity();
    const int transformIndex = TransformIndex(transform);
    // Queued before the buffers are written, so that the gap filling below finds a front entry
    // even for the first decal.
    m_queue.push_back({decal, mesh.key, uint16_t(m_vertexWrite), m_indexWrite, uint16_t(vertexCount), indexCount,
                       transform});

    uint16_t* indices = m_device ? m_device->LockIbPoolField(m_indexField) : nullptr;
    DecalVertex* vertices = nullptr;
    WriteBuild(indices, nullptr, m_indexWrite, m_vertexWrite, transformIndex);
    // Moved on first, so that the filling starts behind the new indices. Render draws the range
    // without gaps, and indices left there by dropped decals would otherwise still show.
    m_indexWrite += indexCount;
    // Degenerate triangles fill the gap up to the oldest decal.
    if (indices)
        for (int i = m_indexWrite; i < m_queue.front().firstIndex; ++i)
            indices[i] = 0;
    if (indices)
        m_device->UnlockIbPoolField(m_indexField);

    vertices = m_device ? static_cast<DecalVertex*>(m_device->LockVbPoolField(m_vertexField)) : nullptr;
    WriteBuild(nullptr, vertices, 0, m_vertexWrite, transformIndex);
    m_vertexWrite += vertexCount;
    if (vertices)
        m_device->UnlockVbPoolField(m_vertexField);
}

void Decals::Render(const DecalsRenderParams& params)
{
    IHlslShader* const vertexShader = decals::g_decalsVs;
    IHlslShader* const pixelShader = decals::g_decalsPs;
    if (!m_device || !vertexShader || !pixelShader)
        return;
    const int transforms = int(m_transforms.size());
    const int registers = m_device->GetMaxVertexShaderConst() - decals::kReservedRegisters;
    // One transform too many and no decal is drawn at all, as a single call has to serve them all.
    if (registers / decals::kRegistersPerTransform < transforms) {
        LogLine(LOG_INFO, "Decals: too much transforms for shader");
        return;
    }
    vertexShader->Apply();
    pixelShader->Apply();
    CMatrix inflate = CMatrix::Identity();
    inflate.m11 = inflate.m22 = inflate.m33 = decals::kInflation;
    const CMatrix viewProjection =
        CMatrix::Multiply(CMatrix::Multiply(inflate, *m_device->GetViewMatrix()), *m_device->GetProjectionMatrix());

    // Without a landscape nothing is fogged.
    CVector fog(1.0f, 0.0f, 0.0f);
    if (const SceneGraph* scene = GetSceneGraph())
        if (World* world = scene->GetWorld())
            world->GetLandscape().GetFogParams(fog);
    vertexShader->SetVector3(vertexShader->GetConstantByName("g_FogTerm"), fog.x, fog.y, fog.z);

    Vector<CMatrix> matrices;
    matrices.reserve(size_t(transforms));
    // The inverse from the time of listing times the present matrix gives the mesh's movement
    // since then. For a mesh that hasn't moved it is the identity, and the decals stay where they
    // were built.
    for (int k = 0; k < transforms; ++k)
        matrices.push_back(CMatrix::Multiply(CMatrix::Multiply(m_bindInverses[size_t(k)], *m_transforms[size_t(k)]),
                                             viewProjection));
    if (transforms > 0)
        vertexShader->SetMatrixArray(vertexShader->GetConstantByName("matrices"),
                                     reinterpret_cast<const D3DMATRIX*>(matrices.data()), transforms);

    m_device->SetTexture(0, params.texture, 0.0);
    m_device->SetStreamSourceVbPoolField(0, m_vertexField);
    m_device->SetIbPoolFieldIndices(m_indexField, m_vertexField.offset);
    pixelShader->SetFloat(pixelShader->GetConstantByName("trans"), params.trans);
    PushProjectedRenderStates(*m_device);
    // Fewer than three indices make no triangle, as before the first decal.
    if (m_indexExtent >= 3)
        m_device->DrawIndexedPrimitiveInPass(PRIMITIVE_TRIANGLE_LIST, 0, m_vertexExtent, int(m_indexField.offset),
                                             m_indexExtent / 3);
    PopProjectedRenderStates(*m_device);
}

void Decals::InitShaders(IDevice& device)
{
    // Lets the shaders be loaded again without losing hold of the ones already there.
    ReleaseShaders();
    decals::g_decalsVs = device.LoadHlslShader("data/shaders/decals.vs", "DecalsVS", HLSL_VS_2_0, {});
    Assert(decals::g_decalsVs != nullptr, "m_decalsVs");
    decals::g_decalsPs = device.LoadHlslShader("data/shaders/decals.ps", "DecalsPS", HLSL_PS_2_0, {});
    Assert(decals::g_decalsPs != nullptr, "m_decalsPs");
}

void Decals::ReleaseShaders()
{
    // The pointers are cleared after the release, so a second call does nothing and Render stops
    // drawing.
    for (IHlslShader** shader : {&decals::g_decalsVs, &decals::g_decalsPs})
        if (*shader) {
            (*shader)->Release();
            *shader = nullptr;
        }
}

}  // namespace tkx
