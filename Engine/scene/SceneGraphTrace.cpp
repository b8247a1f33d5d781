// The scene trace along a segment over the node cells and the terrain, and the selection of the
// frame's nodes in a screen rectangle.
#include "Engine/scene/SceneGraph.h"

#include "Core/Log.h"
#include "Core/math/CVector2.h"
#include "Core/math/MathUtil.h"
#include "Core/rtClass.h"
#include "Engine/GameInterface.h"
#include "Engine/ITraceWorld.h"
#include "Engine/ThreadChecks.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/scene/GridLineWalker.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/PlaneHelpers.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/PolygonClip.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTraceCeiling = 2000.0f;
// Negative distances mean no hit throughout the trace; this is the value each kind starts from.
constexpr float kNoDistance = -1.0f;
constexpr float kFarDistance = 999999.0f;
constexpr float kNoNodeHit = 100000.0f;
constexpr float kDirectionEpsilon = 1.1920929e-7f;
constexpr int kBodyWordParam = 4356;
constexpr int kEnemy = 1;
constexpr int kAlly = 3;

// One null anywhere in the list replaces the whole list with the three default kinds. An empty
// list stays empty, and the trace then finds nothing.
SceneGraph::KindList ChosenKinds(const SceneGraph::KindList& kinds)
{
    if (std::find(kinds.begin(), kinds.end(), nullptr) == kinds.end())
        return kinds;
    return {Landscape::StaticClass(), SgAnimatedModelNode::StaticClass(), SgGameUnitNode::StaticClass()};
}

// The class id is used as an index into a cell's classNodes, so an id out of range becomes -1 and
// the callers skip the kind.
int KindSlot(const tkx::Class* kind)
{
    return kind->m_classId >= 0 && kind->m_classId < scenegrid::kNodeClassSlots ? kind->m_classId : -1;
}

CStr PointText(const CVector& p)
{
    return CStr(p.x) + "," + CStr(p.y) + "," + CStr(p.z);
}

// Whether the flags make the node's vehicle transparent to the trace.
bool IsTransparent(SgNode* node, int flags)
{
    if (!(flags & (SceneGraph::kTraceSkipEnemies | SceneGraph::kTraceSkipFriends)))
        return false;
    tkx::ITraceWorld* world = tkx::GetGameInterface().traceWorld;
    int32_t body = 0;
    // Without a trace world or a non-zero body word no relation can be asked for, and the node
    // stays solid.
    if (!world || !node->GetParam(kBodyWordParam, &body) || body == 0)
        return false;
    // Relation 0 leaves the node solid. Otherwise 1 or less counts as an enemy and 3 or more as a
    // friend, so a node with relation 2 stops the trace under either flag.
    const int relation = world->GetRelationToPlayer(body);
    if (relation == 0)
        return false;
    return ((flags & SceneGraph::kTraceSkipFriends) && relation >= kAlly) ||
           ((flags & SceneGraph::kTraceSkipEnemies) && relation <= kEnemy);
}

// The nearest distance of the per-kind answers (the first kind wins a tie); -1 for none.
int NearestKind(const float* distances, int count, float& best)
{
    int nearest = -1;
    best = kFarDistance;
    for (int i = 0; i < count; ++i) {
        if (distances[i] >= 0.0f && distances[i] < best) {
            best = distances[i];
            nearest = i;
        }
    }
    return nearest;
}

}  // namespace

// Clips the segment to the level, walks the cells below it and asks each kind in each cell. The
// first cell with a hit in range ends the trace; hits within that cell are compared by distance.
// hitPoint is written only on a hit, so it keeps the caller's value otherwise.
SgNode* SceneGraph::TraceLine(CVector& hitPoint, const CVector& start, const CVector& end, const KindList& kinds,
                              int flags)
{
    ISceneWorld* world = GetSceneWorld();
    ISceneLandscape* landscape = GetSceneLandscape();
    const int levelCells = world ? world->GetLevelSize() : 0;
    const float levelSide = float(levelCells) * scenegrid::kCellSize;
    CVector segment[2] = {start, end};
    // The box lies one unit inside the level's border, so that clipped ends cut to whole units
    // still fall on the level. For two cells of 128 units, x and z run from 1 to 255 and side is
    // 256.
    const CVector boxMin(1.0f, 0.0f, 1.0f), boxMax(levelSide - 1.0f, kTraceCeiling, levelSide - 1.0f);
    if (levelCells <= 0 || !ClipSegmentToBox(segment, boxMin, boxMax))
        return nullptr;
    const CVector& from = segment[0];
    const CVector& to = segment[1];

    const KindList chosen = ChosenKinds(kinds);
    const int kindCount = int(chosen.size());
    tkx::Vector<float> distances(chosen.size(), kNoDistance);
    tkx::Vector<SgNode*> results(chosen.size(), nullptr);
    SgNode* terrain = landscape ? landscape->GetTerrainNode() : nullptr;

    const CVector delta = to - from;
    const float length = delta.Length();
    // The epsilon keeps the division defined when both ends coincide; direction and length are
    // then zero.
    const CVector direction = delta / std::sqrt(delta.Dot(delta) + kDirectionEpsilon);
    const int x0 = tkx::TruncateToInt(from.x), z0 = tkx::TruncateToInt(from.z);
    const int x1 = tkx::TruncateToInt(to.x), z1 = tkx::TruncateToInt(to.z);
    const int side = tkx::TruncateToInt(levelSide);
    if (x0 < 0 || z0 < 0 || x0 >= side || z0 >= side) {
        tkx::LogF(tkx::LOG_INFO, "TRACELINE ERROR: x0 = %d z0 = %dssz = %d src = %s dst = %s", x0, z0, side,
                  PointText(start).c_str(), PointText(end).c_str());
        return nullptr;
    }

    NodeSet visited;
    GridLineWalker walker;
    walker.Init(x0, z0, x1, z1);
    int previous[2] = {-1, -1};
    for (int x = 0, z = 0; walker.Next(x, z);) {
        // The walker steps in world units, not cells: with cells of 128 units, x = 300 gives 2.34
        // and so cell 2. Many steps in a row share a cell, and previous lets each such run be
        // traced once.
        const int cx = int(std::floor(float(x) / scenegrid::kCellSize));
        const int cz = int(std::floor(float(z) / scenegrid::kCellSize));
        if ((cx == previous[0] && cz == previous[1]) || cx < 0 || cz < 0 || cx >= scenegrid::kMaxLevelCells ||
            cz >= scenegrid::kMaxLevelCells)
            continue;
        previous[0] = cx;
        previous[1] = cz;
        for (int i = 0; i < kindCount; ++i) {
            if (chosen[i] == Landscape::StaticClass()) {
                if (landscape)
                    landscape->TraceCell(distances[size_t(i)], cx, cz, from, direction, false);
                // Stored even when the terrain was missed; the distance alone decides whether this
                // entry counts.
                results[size_t(i)] = terrain;
            } else {
                results[size_t(i)] = TraceCellNodes(distances[size_t(i)], cx, cz, from, direction, chosen[size_t(i)],
                                                    visited, flags);
            }
        }
        // The ray tests know no end point, so hits past the segment's end are dropped here. With a
        // length of 50, a hit at 80 becomes -1 and the walk goes on.
        for (float& distance : distances)
            if (distance > length)
                distance = kNoDistance;
        float best = 0.0f;
        const int nearest = NearestKind(distances.data(), kindCount, best);
        if (nearest >= 0) {
            // Distances count from the clipped start, not from the caller's start.
            hitPoint = from + direction * best;
            return results[size_t(nearest)];
        }
    }
    return nullptr;
}

// Finds the nearest hit among one kind's nodes in one cell. distance is written only on a hit, so
// a miss leaves the caller's negative value in place.
SgNode* SceneGraph::TraceCellNodes(float& distance, int cx, int cz, const CVector& start, const CVector& direction,
                                   const tkx::Class* kind, NodeSet& visited, int flags)
{
    tkx::AssertRenderSide();
    const int slot = KindSlot(kind);
    if (slot < 0 || cx < 0 || cz < 0 || cx >= scenegrid::kMaxLevelCells || cz >= scenegrid::kMaxLevelCells)
        return nullptr;
    float best = kNoNodeHit;
    SgNode* hit = nullptr;
    for (SgNode* node : GetCell(cx, cz).classNodes[slot]) {
        // The set is shared by all cells and kinds of one trace, so a node reaching over several
        // cells is tested once. Nothing is lost by that: a hit in range ends the trace, and one
        // out of range would be so again.
        if (!visited.insert(node).second || IsTransparent(node, flags))
            continue;
        SgNode* nodeHit = nullptr;
        const float d = node->IntersectRay(start, direction, &nodeHit);
        if (d >= 0.0f && d < best) {
            best = d;
            // The node itself reports what was hit, so that answer is returned and not the node
            // from the list.
            hit = nodeHit;
        }
    }
    if (best != kNoNodeHit)
        distance = best;
    return hit;
}

// Adds to out without clearing it and returns true even when nothing was found. Null kinds are
// skipped here, where the trace takes them as a request for its default kinds.
bool SceneGraph::SelectNodesInScreenRect(NodeList& out, float x0, float y0, float x1, float y1, const KindList& kinds)
{
    tkx::IDevice* device = SceneDevice();
    const float minX = std::min(x0, x1), maxX = std::max(x0, x1);
    const float minY = std::min(y0, y1), maxY = std::max(y0, y1);
    // Built from the sorted bounds, so the corners go round in the same direction whichever way
    // the rectangle was given.
    const CVector2 rect[4] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
    if (!device)
        return true;
    const CVector eye = *device->GetEyePosition();
    for (const tkx::Class* kind : kinds) {
        const int slot = kind ? KindSlot(kind) : -1;
        if (slot < 0)
            continue;
        SgNode* const* nodes = GetClassNodes(slot);
        for (int i = 0; i < GetClassCount(slot); ++i) {
            tkx::AssertMainThread();
            const CVector offset = nodes[i]->GetWorldPosition() - eye;
            float x = 0.0f, y = 0.0f, depth = 0.0f;
            device->EyeOffsetToScreen(&x, &y, &depth, &offset);
            // Only the projected world position is tested, so a node whose body reaches into the
            // rectangle from outside is not picked. The search keeps out free of duplicates,
            // including nodes the caller had already put there.
            if (IsPointInConvexPolygon2D(rect, 4, CVector2 {x, y}) &&
                std::find(out.begin(), out.end(), nodes[i]) == out.end())
                out.push_back(nodes[i]);
        }
    }
    return true;
}
