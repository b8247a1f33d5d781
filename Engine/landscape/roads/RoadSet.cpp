/*
 * Measures road models, sorts their outline vertices by border and frees the models of a road set.
 * The steps build on each other: IsUsableRoadMesh has to accept a model first, because the other
 * functions read the vertex block without checking its size. ComputeBounds then gives the extent
 * that ClassifyBorders compares each vertex with. The resulting lists hold vertex indices, not
 * positions, so they are valid only for the mesh they were made from.
 */
#include "Engine/landscape/roads/RoadSet.h"

#include "Engine/skelModel/AnimatedModel.h"

#include <cmath>
#include <cstring>

namespace roadset {
namespace {

// Start values for the search of the extent, so positions are expected to lie within 10000 units
// of the origin.
constexpr float kNoBounds = 10000.0f;
constexpr int kPositionAndNormalBytes = 24;
constexpr int kMaxVertices = 65536;

// The border of a vertex, or -1 for an interior one.
int BorderOf(const CVector& p, const float bounds[6])
{
    // The z tests come first, which decides the corners: a vertex at both minX and minZ is a back
    // vertex, not a left one.
    if (std::fabs(p.z - bounds[1]) < kBorderTolerance)
        return kBorderBack;
    if (std::fabs(p.z - bounds[3]) < kBorderTolerance)
        return kBorderFront;
    if (std::fabs(p.x - bounds[0]) < kBorderTolerance)
        return kBorderLeft;
    if (std::fabs(p.x - bounds[2]) < kBorderTolerance)
        return kBorderRight;
    return -1;
}

// The coordinate that runs along the border: x for front and back, z for the sides.
float SortKey(const CVector& p, int border)
{
    return border == kBorderFront || border == kBorderBack ? p.x : p.z;
}

}  // namespace

CVector VertexPosition(const tkx::ModelMesh& mesh, int i)
{
    float p[3];
    // Copied bytewise, because the vertex block is raw bytes and the stride need not keep floats
    // aligned.
    std::memcpy(p, mesh.vertices.data() + size_t(i) * size_t(mesh.vertexStride), sizeof p);
    return CVector(p[0], p[1], p[2]);
}

void ComputeBounds(const tkx::ModelMesh& mesh, float bounds[6])
{
    float minX = kNoBounds, minZ = kNoBounds, maxX = -kNoBounds, maxZ = -kNoBounds;
    for (int i = 0; i < mesh.vertexCount; ++i) {
        const CVector p = VertexPosition(mesh, i);
        minX = std::min(minX, p.x);
        minZ = std::min(minZ, p.z);
        maxX = std::max(maxX, p.x);
        maxZ = std::max(maxZ, p.z);
    }
    const float values[6] = {minX, minZ, maxX, maxZ, maxZ - minZ, maxX - minX};
    std::memcpy(bounds, values, sizeof values);
}

// The walk stops at the first entry beyond the vertex, so a duplicate is only found among the
// entries before it.
void ClassifyBorders(const tkx::ModelMesh& mesh, const float bounds[6], RoadBorderLists& edges,
                     RoadBorderLists& duplicates)
{
    for (int i = 0; i < mesh.vertexCount; ++i) {
        const CVector p = VertexPosition(mesh, i);
        const int border = BorderOf(p, bounds);
        if (border < 0)
            continue;
        const float limit = border == kBorderFront ? kFrontDuplicate : kBorderTolerance;
        tkx::Vector<int32_t>& list = edges[size_t(border)];
        // Starts at the end, so a vertex that sorts behind all others is appended. With z keys 0
        // and 5 on the left border, a vertex at z = 3 stops at the 5 and is inserted at position
        // 1.
        size_t at = list.size();
        bool duplicate = false;
        for (size_t e = 0; e < list.size(); ++e) {
            const CVector q = VertexPosition(mesh, list[e]);
            if ((q - p).Length() < limit) {
                duplicate = true;
                break;
            }
            if (SortKey(q, border) > SortKey(p, border)) {
                at = e;
                break;
            }
        }
        if (duplicate)
            duplicates[size_t(border)].push_back(i);
        else
            list.insert(list.begin() + std::ptrdiff_t(at), i);
    }
}

bool IsUsableRoadMesh(const tkx::AnimatedModel& model)
{
    if (model.m_Meshes.empty())
        return false;
    const tkx::ModelMesh& mesh = model.m_Meshes.front();
    if (mesh.vertexStride < kPositionAndNormalBytes || mesh.vertexCount <= 0 || mesh.vertexCount > kMaxVertices ||
        mesh.vertices.size() < size_t(mesh.vertexCount) * size_t(mesh.vertexStride) || mesh.triangleCount <= 0 ||
        mesh.indices.size() < size_t(mesh.triangleCount) * 3)
        return false;
    // Only the indices the triangles use are checked; the size test above makes sure they exist.
    for (size_t i = 0; i < size_t(mesh.triangleCount) * 3; ++i)
        if (mesh.indices[i] >= mesh.vertexCount)
            return false;
    return true;
}

}  // namespace roadset

RoadSet::~RoadSet()
{
    ClearModels();
}

void RoadSet::ClearModels()
{
    for (RoadKindModels& kind : m_kinds) {
        for (tkx::AnimatedModel* model : kind.m_models) {
            model->Clear();
            delete model;
        }
        // Replacing the entry drops the deleted pointers together with their border lists, so a
        // second call or the destructor finds nothing left to delete.
        kind = RoadKindModels();
    }
}
