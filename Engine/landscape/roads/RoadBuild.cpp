// Building a road piece: the node's model bent along its curve, draped over the terrain (or kept
// as a cliff), welded to the borders of the neighbours built before it, into the node's vertex
// and index pool fields and a triangle-mesh collision wrapper; then the index of the pieces by
// landscape cell, which also links their wrappers into the collision cells.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/math/CVector2.h"
#include "Core/math/MathUtil.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/roads/RoadManager.h"
#include "Engine/landscape/roads/RoadNode.h"
#include "Engine/level/Level.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace roadbuild {
namespace {

// The bounds searches start from this value, so they only work for world coordinates between
// -10000 and 10000.
constexpr float kNoBounds = 10000.0f;
// Both the fill and the normal lookup rely on this layout: a model vertex starts with three
// position floats, followed directly by three normal floats, so its stride must be at least 24
// bytes.
constexpr int kPositionBytes = 12;
constexpr int kNormalBytes = 12;

// Front and back, left and right change places on a piece reversed along its length.
int MirroredBorder(int border, bool mirrored)
{
    return mirrored ? border ^ 1 : border;
}

// The border list and the rank within it of every vertex: the first of the four lists that
// holds it; -1 for an interior vertex.
struct BorderRanks {
    tkx::Vector<int> border;
    tkx::Vector<int> rank;
};

// Every index in the lists must lie below vertexCount, as nothing here checks it. A corner vertex
// can stand in two lists and keeps the first: vertex 7 at entry 0 of list 0 and entry 4 of list 2
// gets border 0, rank 0.
BorderRanks RankVertices(const RoadBorderLists& lists, int vertexCount)
{
    BorderRanks ranks{tkx::Vector<int>(size_t(vertexCount), -1), tkx::Vector<int>(size_t(vertexCount), -1)};
    for (int s = 0; s < kBorderCount; ++s)
        for (size_t j = 0; j < lists[size_t(s)].size(); ++j) {
            const int32_t i = lists[size_t(s)][j];
            if (ranks.border[size_t(i)] < 0) {
                ranks.border[size_t(i)] = s;
                ranks.rank[size_t(i)] = int(j);
            }
        }
    return ranks;
}

CVector Stored(const tkx::Vector<float>& positions, int i)
{
    return CVector(positions[size_t(3 * i)], positions[size_t(3 * i + 1)], positions[size_t(3 * i + 2)]);
}

void Store(tkx::Vector<float>& positions, int i, const CVector& q)
{
    positions[size_t(3 * i)] = q.x;
    positions[size_t(3 * i + 1)] = q.y;
    positions[size_t(3 * i + 2)] = q.z;
}

CVector ModelNormal(const tkx::ModelMesh& mesh, int i)
{
    float n[3];
    std::memcpy(n, mesh.vertices.data() + size_t(i) * size_t(mesh.vertexStride) + kPositionBytes, sizeof n);
    return CVector(n[0], n[1], n[2]);
}

// Coordinates off the map fall into the nearest edge cell instead of failing. cells must be at
// least 1, or the clamp's range would be reversed.
int CellIndex(float coordinate, int cells)
{
    return std::clamp(tkx::TruncateToInt(double(coordinate) / double(Landscape::kCellSize)), 0, cells - 1);
}

// Null while there is no application object; the pool fields are then left alone, but the
// collision mesh is still built.
tkx::IDevice* Device()
{
    return tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
}

// Everything one build of a piece needs from its node and model.
struct PieceFrame {
    // These references point into the node's model and its kind's lists, so a frame must not
    // outlive the build that made it.
    const tkx::ModelMesh& mesh;
    const RoadBorderLists& edges;
    const RoadBorderLists& duplicates;
    float length;
    float sinHeading;
    float cosHeading;
};

void FillVertexField(RoadNode& node, const PieceFrame& frame, const tkx::Vector<float>& positions,
                     const Landscape& landscape)
{
    tkx::IDevice* device = Device();
    if (!device)
        return;
    const tkx::ModelMesh& mesh = frame.mesh;
    // The old field goes back to the pool first, since the assignment below overwrites the only
    // handle to it held here.
    if (node.m_vbField.handle >= 0)
        device->ReleaseVbPoolField(node.m_vbField);
    node.m_vbField = device->AddVbPoolField(tkx::VertexType(mesh.vertexFormat), mesh.vertexCount);
    auto* out = node.m_vbField.handle >= 0 ? static_cast<uint8_t*>(device->LockVbPoolField(node.m_vbField)) : nullptr;
    if (!out)
        return;
    const size_t stride = size_t(mesh.vertexStride);
    for (int i = 0; i < mesh.vertexCount; ++i) {
        uint8_t* vertex = out + size_t(i) * stride;
        const CVector q = Stored(positions, i);
        std::memcpy(vertex, &positions[size_t(3 * i)], kPositionBytes);
        // Copies everything after the position, the model's normal included; the normal is then
        // overwritten below, so that only the remaining attributes keep their model values.
        std::memcpy(vertex + kPositionBytes,
                    mesh.vertices.data() + size_t(i) * stride + kPositionBytes,
                    stride - kPositionBytes);
        CVector normal;
        if (node.m_asCliff) {
            CVector n = ModelNormal(mesh, i);
            // The position's z was negated for a mirrored piece, so the normal's z has to follow
            // before it is turned.
            if (node.m_mirrored)
                n.z = -n.z;
            // Turns the normal about the vertical axis by the one heading of the whole piece: a
            // model normal (0, 0, 1) becomes (sinHeading, 0, cosHeading). The bend of the curve
            // within the piece is not taken into account.
            normal = CVector(n.x * frame.cosHeading + n.z * frame.sinHeading, n.y,
                             -n.x * frame.sinHeading + n.z * frame.cosHeading);
        } else {
            // The terrain keeps its normals as (x, z, y).
            const CVector n = landscape.GetNormal(q.x, q.z);
            normal = CVector(n.x, n.z, n.y);
        }
        const float written[3] = {normal.x, normal.y, normal.z};
        std::memcpy(vertex + kPositionBytes, written, kNormalBytes);
    }
    device->UnlockVbPoolField(node.m_vbField);
}

// Mirroring reverses the winding, in the drawn triangles and in the collision mesh alike.
tkx::Vector<uint32_t> FillIndexField(RoadNode& node, const tkx::ModelMesh& mesh)
{
    const int indexCount = 3 * mesh.triangleCount;
    tkx::Vector<uint32_t> indices(static_cast<size_t>(indexCount));
    for (int t = 0; t < mesh.triangleCount; ++t) {
        const uint16_t* triangle = &mesh.indices[size_t(3 * t)];
        const bool reverse = node.m_mirrored;
        // Swapping the outer two corners turns (4, 5, 9) into (9, 5, 4), which faces the other way
        // over the same vertices.
        indices[size_t(3 * t)] = reverse ? triangle[2] : triangle[0];
        indices[size_t(3 * t + 1)] = triangle[1];
        indices[size_t(3 * t + 2)] = reverse ? triangle[0] : triangle[2];
    }
    tkx::IDevice* device = Device();
    // The indices are returned on every path, with or without a pool field, because the collision
    // mesh needs them too.
    if (!device)
        return indices;
    if (node.m_ibField.handle >= 0)
        device->ReleaseIbPoolField(node.m_ibField);
    node.m_ibField = device->AddIbPoolField(indexCount);
    uint16_t* out = node.m_ibField.handle >= 0 ? device->LockIbPoolField(node.m_ibField) : nullptr;
    if (!out)
        return indices;
    // Narrowing loses nothing: the values were widened from the model's 16-bit indices above.
    for (int i = 0; i < indexCount; ++i)
        out[i] = uint16_t(indices[size_t(i)]);
    device->UnlockIbPoolField(node.m_ibField);
    return indices;
}

}  // namespace
}  // namespace roadbuild

using roadbuild::PieceFrame;

// Finds the piece across one side of the node and the border by which that piece touches it. The
// neighbour's link slot that points back at the node serves directly as the border number, so link
// slots and borders must keep the same order. Only a true result makes both outputs usable;
// neighbour may already be set when it returns false.
bool RoadManager::FindNeighbourBorder(const RoadNode& node, int side, const RoadNode*& neighbour, int& border) const
{
    const RoadNode* faced = &node;
    neighbour = nullptr;
    switch (side) {
    case kBorderFront:
        neighbour = node.m_links[RoadNode::kFwdZ];
        // Two chains ending head to head at one place: the piece across is the twin's previous one.
        if (neighbour && neighbour->m_twin && neighbour->m_twin->m_links[RoadNode::kBackZ]) {
            // With chains A to B and C to D, where B and D are twins, A's front meets C. C links
            // to D and not to B, so its slot has to be looked up with D.
            faced = neighbour->m_twin;
            neighbour = faced->m_links[RoadNode::kBackZ];
        }
        break;
    case kBorderBack:
        neighbour = node.m_links[RoadNode::kBackZ];
        if (!neighbour && node.m_twin && node.m_twin->m_links[RoadNode::kFwdZ]) {
            // The twin starts the other chain here.
            neighbour = node.m_twin;
            // Twins are not linked to each other, so no slot points back here; the twin's border
            // is taken from a slot that has no link.
            border = neighbour->SlotOf(nullptr);
            return border >= 0;
        }
        break;
    case kBorderLeft:
        neighbour = node.m_links[RoadNode::kFwdX];
        break;
    case kBorderRight:
        neighbour = node.m_links[RoadNode::kBackX];
        break;
    default:
        return false;
    }
    if (!neighbour)
        return false;
    border = neighbour->SlotOf(faced);
    return border >= 0;
}

// Gives the position of entry index in the border facing this side. On failure q keeps its value,
// which lets the build pass in the vertex's own position as the fallback.
bool RoadManager::GetNeighbourEdgeVertex(const RoadNode& node, int index, int side, CVector& q) const
{
    const RoadNode* neighbour = nullptr;
    int border = -1;
    return FindNeighbourBorder(node, side, neighbour, border) && GetEdgeVertex(neighbour, index, border, q);
}

// The two neighbours list their common border in opposite directions where their models face
// opposite ways.
bool RoadManager::GetEdgeVertex(const RoadNode* p, int index, int border, CVector& q) const
{
    // A neighbour without positions has not been built yet and gives nothing to weld to. The build
    // order therefore decides who yields: the piece built first keeps its border and the later one
    // adapts.
    if (!p || !p->m_positions)
        return false;
    const RoadKindModels* kind = GetKindModels(*p);
    if (!kind || p->m_modelNum >= int(kind->m_edgeLists.size()) || border < 0 || border >= kBorderCount)
        return false;
    // The lists are numbered by the model's own ends, and a mirrored piece has its model's front
    // at the node's back.
    if (p->m_mirrored && border < kBorderLeft)
        border ^= 1;
    const tkx::Vector<int32_t>& list = kind->m_edgeLists[size_t(p->m_modelNum)][size_t(border)];
    if (index < 0 || index >= int(list.size()))
        return false;
    // The slot of the linked node that leads back to p, or -1 without a link; it tells which way
    // the neighbour's model faces.
    const auto slotIn = [p](int link) {
        const RoadNode* other = p->m_links[link];
        return other ? other->SlotOf(p) : -1;
    };
    bool reversed = false;
    if (p->m_pieceKind == kRoadCrossing && border == kBorderLeft)
        reversed = slotIn(RoadNode::kFwdX) == 0;
    else if (p->m_pieceKind == kRoadCrossing && border == kBorderRight)
        reversed = slotIn(RoadNode::kBackX) == 1;
    else if (p->m_pieceKind == kRoadJunction && border == kBorderLeft)
        reversed = (slotIn(RoadNode::kFwdX) == 0 && !p->m_mirrored) || (slotIn(RoadNode::kFwdX) == 1 && p->m_mirrored);
    else if (p->m_pieceKind == kRoadJunction && border == kBorderRight)
        reversed = (slotIn(RoadNode::kBackX) == 0 && p->m_mirrored) || (slotIn(RoadNode::kBackX) == 1 && !p->m_mirrored);
    else if (p->m_pieceKind == kRoadStraight && border == kBorderFront)
        reversed = p->m_links[RoadNode::kFwdZ] && p->m_links[RoadNode::kFwdZ]->m_twin;
    else if (p->m_pieceKind == kRoadStraight && border == kBorderBack)
        reversed = p->m_twin != nullptr;
    // In a list of 5 vertices, index 1 reads entry 3 when reversed.
    const int entry = reversed ? int(list.size()) - 1 - index : index;
    const int32_t vertex = list[size_t(entry)];
    q = CVector(p->m_positions[3 * vertex], p->m_positions[3 * vertex + 1], p->m_positions[3 * vertex + 2]);
    return true;
}

// Welded borders pair their vertices by rank; unequal lists leave the extra vertices where the
// piece puts them.
void RoadManager::ReportUnequalBorders(const RoadNode& node, const RoadKindModels& kind, int model) const
{
    for (int s = 0; s < kBorderCount; ++s) {
        const RoadNode* neighbour = nullptr;
        int border = -1;
        // A neighbour not built yet is skipped here; the pair is compared when that neighbour's
        // turn comes, because this piece has its positions by then.
        if (!FindNeighbourBorder(node, roadbuild::MirroredBorder(s, node.m_mirrored), neighbour, border) ||
            !neighbour->m_positions)
            continue;
        const RoadKindModels* other = GetKindModels(*neighbour);
        if (!other || neighbour->m_modelNum >= int(other->m_edgeLists.size()))
            continue;
        if (neighbour->m_mirrored && border < kBorderLeft)
            border ^= 1;
        const size_t own = kind.m_edgeLists[size_t(model)][size_t(s)].size();
        const size_t theirs = other->m_edgeLists[size_t(neighbour->m_modelNum)][size_t(border)].size();
        if (own != theirs) {
            tkx::LogLine(tkx::LOG_INFO, CStr("RoadManager: the road piece of ") + node.GetName() +
                                            " and its neighbour " + neighbour->GetName() +
                                            " have borders of different vertex counts");
            // One message per build is enough, so the remaining borders are not compared.
            return;
        }
    }
}

// Rebuilds one piece from nothing. It may run again for the same node, but the neighbours that
// should dictate its borders must have been built before it, and BuildCoveredCells must follow,
// since the new wrapper is not in any cell until then.
void RoadManager::BuildNodeGeometry(RoadNode& node)
{
    // Unlinking comes before freeing because it reads the cell rectangle from the wrapper, and the
    // cells would otherwise keep pointers to a freed object.
    UnlinkNodeFromCells(node);
    FreeNodeGeom(node);
    // A piece spans the stretch from its node to the next one, so the last node of a chain has
    // none.
    const RoadNode* next = node.m_links[RoadNode::kFwdZ];
    if (!next)
        return;
    const RoadKindModels* kind = GetKindModels(node);
    tkx::AnimatedModel* model = GetNodeModel(node);
    if (!kind || !model) {
        tkx::LogLine(tkx::LOG_INFO, CStr("RoadManager: the road node ") + node.GetName() +
                                        " has no model of its road set for its piece; it gets none");
        return;
    }
    // Only the model's first mesh is used, and the model must have one.
    const tkx::ModelMesh& mesh = model->m_Meshes.front();
    const size_t modelIndex = size_t(node.m_modelNum);
    // The bounds are meant for x and z only; their y stays 0 and the height is kept apart in
    // m_maxHeight.
    node.m_boundsMin = CVector(roadbuild::kNoBounds, 0.0f, roadbuild::kNoBounds);
    node.m_boundsMax = CVector(-roadbuild::kNoBounds, 0.0f, -roadbuild::kNoBounds);
    node.m_maxHeight = -1000.0f;
    const float heading = GetSignedAngle2D(CVector2{next->m_org.x - node.m_org.x, next->m_org.z - node.m_org.z},
                                           CVector2{0.0f, 1.0f});
    const PieceFrame frame{mesh, kind->m_edgeLists[modelIndex], kind->m_edgeDuplicates[modelIndex], kind->Length(),
                           std::sin(heading), std::cos(heading)};
    ReportUnequalBorders(node, *kind, int(modelIndex));

    const int count = mesh.vertexCount;
    tkx::Vector<float> positions(size_t(3 * count));
    const Landscape& landscape = m_world.GetLandscape();
    const roadbuild::BorderRanks ranks = roadbuild::RankVertices(frame.edges, count);
    for (int i = 0; i < count; ++i) {
        CVector p = roadset::VertexPosition(mesh, i);
        if (node.m_mirrored)
            p.z = -p.z;
        // Maps the model's z from -length/2..length/2 to 0..1 along the curve: with length 20, z =
        // -10 gives 0 and z = 5 gives 0.75. Vertices beyond either end are held at that end.
        const float t = frame.length > 0.0f ? std::clamp((0.5f * frame.length + p.z) / frame.length, 0.0f, 1.0f) : 0.0f;
        CVector q = node.GetSplinePoint(t, p.x);
        // A cliff keeps the curve's own height, while other pieces take the terrain's height under
        // each vertex; the model's y is added to both.
        q.y = node.m_asCliff ? q.y + p.y : landscape.GetHeight(q.x, q.z) + p.y;
        // Welding replaces the whole position, height included, and comes before the bounds are
        // widened so that they cover the welded point.
        if (ranks.border[size_t(i)] >= 0)
            GetNeighbourEdgeVertex(node, ranks.rank[size_t(i)],
                                   roadbuild::MirroredBorder(ranks.border[size_t(i)], node.m_mirrored), q);
        roadbuild::Store(positions, i, q);
        node.m_boundsMin.x = std::min(node.m_boundsMin.x, q.x);
        node.m_boundsMin.z = std::min(node.m_boundsMin.z, q.z);
        node.m_boundsMax.x = std::max(node.m_boundsMax.x, q.x);
        node.m_boundsMax.z = std::max(node.m_boundsMax.z, q.z);
        node.m_maxHeight = std::max(node.m_maxHeight, q.y);
    }
    // Split vertices follow the welded position of the border vertex they repeat.
    const roadbuild::BorderRanks duplicates = roadbuild::RankVertices(frame.duplicates, count);
    // This needs a second pass, as the border vertex a duplicate repeats may have a higher index
    // and not be welded yet in the first. The bounds stay valid, because a duplicate only moves to
    // a point they already cover.
    for (int i = 0; i < count; ++i) {
        const int border = duplicates.border[size_t(i)];
        if (border < 0)
            continue;
        const CVector own = roadset::VertexPosition(mesh, i);
        // Matching uses the unbent model positions, since welding may already have moved the
        // border vertex away from its duplicate.
        for (const int32_t k : frame.edges[size_t(border)])
            if ((roadset::VertexPosition(mesh, k) - own).Length() < roadset::kBorderTolerance)
                roadbuild::Store(positions, i, roadbuild::Stored(positions, k));
    }

    // Both pool fields are filled before the collision mesh is built, because that step moves
    // positions and indices away.
    roadbuild::FillVertexField(node, frame, positions, landscape);
    tkx::Vector<uint32_t> indices = roadbuild::FillIndexField(node, mesh);

    auto* geom = static_cast<GeomObjectRoad*>(tkx::g_Kernel->New(GeomObjectRoad::StaticClass()->m_name));
    if (!geom)
        return;
    geom->SetRoadNode(&node);
    // The sphere encloses the box around the border vertices alone; interior vertices do not
    // count. Corners (0, 0, 0) and (6, 2, 3) give the centre (3, 1, 1.5) and the radius 3.5.
    CVector low(roadbuild::kNoBounds, roadbuild::kNoBounds, roadbuild::kNoBounds);
    CVector high(-roadbuild::kNoBounds, -roadbuild::kNoBounds, -roadbuild::kNoBounds);
    for (const tkx::Vector<int32_t>& list : frame.edges)
        for (const int32_t i : list) {
            const CVector q = roadbuild::Stored(positions, i);
            low = CVector(std::min(low.x, q.x), std::min(low.y, q.y), std::min(low.z, q.z));
            high = CVector(std::max(high.x, q.x), std::max(high.y, q.y), std::max(high.z, q.z));
        }
    node.m_sphereCenter = (low + high) * 0.5f;
    node.m_sphereRadius = 0.5f * (high - low).Length();
    geom->BuildTriMesh(m_world.GetPhysicsSpace(), std::move(positions), std::move(indices));
    node.m_geom = geom;
    // Points into the wrapper's own vertices, so it is valid only as long as the wrapper lives.
    // Setting it is also what lets later neighbours weld to this piece.
    node.m_positions = geom->GetVertices().data();
}

// Rebuilds the whole index from the pieces that have a wrapper, so it has to run after any change
// to a piece's geometry.
void RoadManager::BuildCoveredCells()
{
    // At least one cell keeps the clamp in CellIndex valid.
    const int cells = std::max(m_world.GetLevel().m_levelSize, 1);
    FreeCoveredCells();
    m_coveredCells.resize(size_t(cells) * size_t(cells));
    m_coveredSide = cells;
    Landscape& landscape = m_world.GetLandscape();
    for (Object* child = m_roadRoot ? m_roadRoot->GetFirstChild() : nullptr; child; child = child->GetNextSibling()) {
        auto* node = static_cast<RoadNode*>(child);
        if (!node->m_geom)
            continue;
        const int first[2] = {roadbuild::CellIndex(node->m_boundsMin.x, cells),
                              roadbuild::CellIndex(node->m_boundsMin.z, cells)};
        const int last[2] = {roadbuild::CellIndex(node->m_boundsMax.x, cells),
                             roadbuild::CellIndex(node->m_boundsMax.z, cells)};
        // The rectangle is stored in the wrapper so that UnlinkNodeFromCells can later visit
        // exactly the cells filled here.
        node->m_geom->SetCellRect(first, last);
        for (int x = first[0]; x <= last[0]; ++x)
            for (int z = first[1]; z <= last[1]; ++z) {
                if (CollisionCell* cell = landscape.GetCollisionCell(x, z))
                    cell->m_geomObjects.insert(node->m_geom);
                // A piece is listed in every cell of its bounding rectangle, even those its
                // surface does not touch. With 64 cells a side, cell (2, 5) is entry 322.
                m_coveredCells[size_t(x + z * cells)].push_back(node);
            }
    }
}

void RoadManager::UnlinkNodeFromCells(RoadNode& node)
{
    if (!node.m_geom)
        return;
    const int* first = node.m_geom->GetCellMin();
    const int* last = node.m_geom->GetCellMax();
    for (int x = first[0]; x <= last[0]; ++x)
        for (int z = first[1]; z <= last[1]; ++z)
            if (CollisionCell* cell = m_world.GetLandscape().GetCollisionCell(x, z))
                cell->m_geomObjects.erase(node.m_geom);
}

// Both coordinates are checked, because an index that is too large in one would land in another
// row: on a side of 64, column 64 of row 0 would read column 0 of row 1. The pointer holds until
// the index is next rebuilt.
const tkx::Vector<RoadNode*>* RoadManager::GetCoveredCell(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_coveredSide || row >= m_coveredSide)
        return nullptr;
    return &m_coveredCells[size_t(column + row * m_coveredSide)];
}

// Moves (x, z) to the nearest point of a line parallel to the road, half of m_bounds[5] to one
// side of the node. For a node at (10, 0), the next at (10, 20) and a half of 4, the line passes
// through (6, 0), and (9, 7) becomes (6, 7). The result may lie beyond either node; without a next
// node or models the point is unchanged.
void RoadManager::GetRoadEdgePoint(const RoadNode& node, float& x, float& z) const
{
    const RoadNode* next = node.m_links[RoadNode::kFwdZ];
    const RoadKindModels* kind = GetKindModels(node);
    if (!next || !kind)
        return;
    CVector2 direction{next->m_org.x - node.m_org.x, next->m_org.z - node.m_org.z};
    direction.Normalize();
    const float half = 0.5f * kind->m_bounds[5];
    const float baseX = node.m_org.x - direction.y * half, baseZ = node.m_org.z + direction.x * half;
    const float along = (x - baseX) * direction.x + (z - baseZ) * direction.y;
    x = baseX + direction.x * along;
    z = baseZ + direction.y * along;
}
