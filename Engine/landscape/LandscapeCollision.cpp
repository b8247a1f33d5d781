// The landscape's collision cells: the grid with its water quads and the terrain wrapper, the
// statics of scene nodes, obstacle shapes and pass-map boxes linked into the cells, the
// per-update re-evaluation and the height probes.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/DebugCounters.h"
#include "Engine/landscape/CellShape.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/StaticGeoms.h"
#include "Engine/landscape/VerticalRays.h"
#include "Engine/level/Level.h"
#include "Engine/renderHelpers.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/nodes/INodeServer.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/world/World.h"
#include "Physics/Geom.h"

#include <algorithm>

namespace {

constexpr int kNoCollisionParam = 4356;
constexpr int kCollisionAnywayParam = 4358;
constexpr int kShapeParam = 8718;
constexpr float kProbeStartHeight = 3000.0f;
constexpr float kProbeLift = 0.5f;

// Set from outside and never freed here. While it is null the height probes use their fallback
// values.
IVerticalRayQuery* g_verticalRays = nullptr;

// A parameter the node does not answer reads as 0, the same as a flag that is off.
int32_t NodeFlag(SgNode* node, int id)
{
    int32_t value = 0;
    return node->GetParam(id, &value) ? value : 0;
}

// The collision model of the node's server item; null when the node does not answer 4360, has
// no item or its server no model.
const tkx::AnimatedModel* CollisionModel(SgNode* node)
{
    int32_t item = -1;
    if (!node->GetParam(SgNode::kServerItemParam, &item) || item == -1)
        return nullptr;
    INodeServer* server = node->GetServer();
    tkx::AnimatedModel* model = nullptr;
    return server && server->GetItemParam(item, model_item::kModel, &model) ? model : nullptr;
}

}  // namespace

IVerticalRayQuery* GetVerticalRayQuery()
{
    return g_verticalRays;
}

void SetVerticalRayQuery(IVerticalRayQuery* query)
{
    g_verticalRays = query;
}

// Shoots down from height 3000, so it finds the topmost thing the query reports below that. A miss
// gives 0, which the caller cannot tell from a hit at height 0.
float TraceHeightAt(float x, float z, bool flag)
{
    float height = 0.0f;
    return g_verticalRays && g_verticalRays->TraceDown(CVector(x, kProbeStartHeight, z), flag, height) ? height : 0.0f;
}

// The ray starts 0.5 above the point, so a surface exactly at the point's height still lies below
// the start. A miss, or no query, falls back to the height field instead of 0.
float Landscape::TraceHeightBelow(const CVector& point, bool flag) const
{
    float height = 0.0f;
    if (g_verticalRays && g_verticalRays->TraceDown(CVector(point.x, point.y + kProbeLift, point.z), flag, height))
        return height;
    return GetHeight(point.x, point.z);
}

dSpaceID Landscape::PhysicsSpace() const
{
    return m_world ? m_world->GetPhysicsSpace() : nullptr;
}

CollisionCell* Landscape::GetCollisionCell(int x, int z) const
{
    return m_collisionCells.GetCollisionCell(x, z);
}

// Makes the grid known globally, fills it with one quad per wet water cell and adds the terrain
// last. m_waterMap has to cover the whole water grid beforehand, because it is indexed directly
// here.
void Landscape::BuildCollisionCells()
{
    // A landscape built again without an unload lets go of its earlier grid and terrain first.
    DestroyCollisionCells();
    const int size = LevelSize();
    m_collisionCells.Build(size);
    SetCollisionCells(&m_collisionCells);
    const dSpaceID space = PhysicsSpace();
    const int waterSide = GetCollisionGridSize();
    for (int z = 0; z < size; ++z)
        for (int x = 0; x < size; ++x) {
            CollisionCell& cell = *m_collisionCells.GetCollisionCell(x, z);
            for (int k = 0; k < kWaterCellsPerCell; ++k)
                for (int m = 0; m < kWaterCellsPerCell; ++m) {
                    // With four water cells a side in each cell, x = 2 and m = 3 give water column
                    // 11.
                    const int col = kWaterCellsPerCell * x + m, row = kWaterCellsPerCell * z + k;
                    const int16_t steps = m_waterMap[size_t(row) * size_t(waterSide) + size_t(col)];
                    if (steps == 0)
                        continue;
                    if (GeomObject* quad = staticgeoms::MakeWaterQuad(space, col, row, float(steps) * kHeightStep))
                        cell.m_geomObjects.insert(quad);
                }
        }
    CreateTerrainGeom();
}

void Landscape::CreateTerrainGeom()
{
    // The height field has one sample more than m_size on each side. A field not yet filled that
    // far leaves the landscape without a terrain wrapper.
    const size_t n = size_t(m_size), stride = n + 1;
    if (n == 0 || m_heights.size() < stride * stride)
        return;
    // The last row and column of the height field lie beyond the grid's n x n samples.
    tkx::Vector<float> heights(n * n);
    // Rows are copied one by one because the strides differ: for m_size 256, row 1 starts at 257
    // in the source and at 256 in the copy.
    for (size_t z = 0; z < n; ++z)
        std::copy_n(m_heights.data() + z * stride, n, heights.data() + z * n);
    m_geomObject = staticgeoms::MakeTerrain(PhysicsSpace(), heights.data(), m_size);
}

void Landscape::DestroyTerrainGeom()
{
    if (!m_geomObject)
        return;
    m_geomObject->SetDestroyGeom(true);
    m_geomObject->FreeGeom();
    delete m_geomObject;
    m_geomObject = nullptr;
}

// Replaces only the terrain wrapper, for changed heights; the cells and what is linked into them
// stay.
void Landscape::RebuildTerrainGeom()
{
    DestroyTerrainGeom();
    CreateTerrainGeom();
}

void Landscape::DestroyCollisionCells()
{
    if (m_collisionCells.GetSize() > 0) {
        // The road network's wrappers leave the cells before the cells go, then it frees them.
        if (IWorldRoads* roads = m_world ? m_world->GetRoads() : nullptr) {
            roads->UnlinkGeomsFromCells();
            roads->ReleaseGeoms();
        }
        m_collisionCells.Destroy();
    }
    // The global pointer is cleared only while it still names this grid, so a grid registered by
    // another landscape is left in place.
    if (::GetCollisionCells() == &m_collisionCells)
        SetCollisionCells(nullptr);
    DestroyTerrainGeom();
}

void Landscape::UpdateCollisionCells()
{
    m_collisionCells.Update();
    if (m_objectsInCells)
        m_objectsInCells->value = m_collisionCells.GetObjectsInCells();
}

// Both corners of the rectangle are included: from (2, 3) to (3, 3) is two cells. With
// countActiveCells the wrapper gains one user per cell that is already active, so linking into a
// live area counts at once.
void Landscape::InsertIntoCells(GeomObject* wrapper, bool countActiveCells)
{
    const int* first = wrapper->GetCellMin();
    const int* last = wrapper->GetCellMax();
    for (int z = first[1]; z <= last[1]; ++z)
        for (int x = first[0]; x <= last[0]; ++x)
            if (CollisionCell* cell = m_collisionCells.GetCollisionCell(x, z)) {
                cell->m_geomObjects.insert(wrapper);
                if (countActiveCells && cell->m_active)
                    wrapper->AddUser();
            }
}

// Walks the rectangle stored in the wrapper, so that must still be the one used for the insert;
// otherwise cells would keep a pointer to it. User counts are not touched.
void Landscape::EraseFromCells(GeomObject* wrapper)
{
    const int* first = wrapper->GetCellMin();
    const int* last = wrapper->GetCellMax();
    for (int z = first[1]; z <= last[1]; ++z)
        for (int x = first[0]; x <= last[0]; ++x)
            if (CollisionCell* cell = m_collisionCells.GetCollisionCell(x, z))
                cell->m_geomObjects.erase(wrapper);
}

// Turns the node's world-space bounding box into a rectangle of cells and links the statics of the
// node and its descendants there.
void Landscape::LinkNodeCollision(SgNode* node)
{
    if (!node)
        return;
    tkx::OrientedBox box;
    box.Set(node->GetLocalMin(), node->GetLocalMax(), node->GetWorldMatrix(), false);
    CVector minimum, maximum;
    box.GetAABB(minimum, maximum);
    const int first[2] = {m_collisionCells.ClampedIndex(minimum.x), m_collisionCells.ClampedIndex(minimum.z)};
    const int last[2] = {m_collisionCells.ClampedIndex(maximum.x), m_collisionCells.ClampedIndex(maximum.z)};
    // Parameter 4356 blocks linking unless 4358 is set as well. Only the root is asked, so a
    // blocked root also keeps out its descendants, and a descendant's own flags have no effect.
    if (NodeFlag(node, kNoCollisionParam) != 0 && NodeFlag(node, kCollisionAnywayParam) == 0)
        return;
    // Descendants take the root's rectangle.
    CreateNodeStatics(node, first, last);
    ForEachNodeBelow(node, [&](SgNode* below) { CreateNodeStatics(below, first, last); });
}

void Landscape::CreateNodeStatics(SgNode* node, const int first[2], const int last[2])
{
    const tkx::AnimatedModel* model = CollisionModel(node);
    if (!model)
        return;
    // A node linked again lets go of the statics of its earlier link first.
    if (m_nodeStatics.Find(node))
        UnlinkNodeCollision(node, -1, -1, true);
    tkx::Vector<GeomObjectStatics*> made;
    staticgeoms::MakeStatics(PhysicsSpace(), *model, node->GetScale(), node->GetName(), made);
    if (made.empty())
        return;
    StaticsSet wrappers;
    for (GeomObjectStatics* wrapper : made) {
        // The rectangle has to be set first, as InsertIntoCells reads it from the wrapper.
        wrapper->SetCellRect(first, last);
        wrappers.insert(wrapper);
        InsertIntoCells(wrapper, true);
    }
    m_nodeStatics.Attach(node, std::move(wrappers));
    // Runs after Attach because it looks the wrappers up in m_nodeStatics; before that it would
    // find none and leave them unplaced.
    MoveNodeCollision(node);
}

// Brings the statics to the node's present scale, position and rotation. Their cell rectangle
// stays the one from linking, so a node that moves to other cells has to be linked again.
void Landscape::MoveNodeCollision(SgNode* node)
{
    const StaticsSet* wrappers = m_nodeStatics.Find(node);
    if (!wrappers)
        return;
    for (GeomObjectStatics* wrapper : *wrappers)
        staticgeoms::Place(*wrapper, node->GetScale(), node->GetWorldPosition(), node->GetWorldRotation());
}

// Without last, the statics leave only cell (x, z) and stay attached to the node. With last, they
// leave their whole rectangle and are freed, so the coordinates no longer matter and
// CreateNodeStatics can pass -1, -1.
void Landscape::UnlinkNodeCollision(SgNode* node, int x, int z, bool last)
{
    StaticsSet* wrappers = m_nodeStatics.Find(node);
    if (!wrappers)
        return;
    if (CollisionCell* cell = m_collisionCells.GetCollisionCell(x, z))
        for (GeomObjectStatics* wrapper : *wrappers)
            cell->m_geomObjects.erase(wrapper);
    if (!last)
        return;
    // The set is taken out of the table before anything is freed: a later call finds nothing.
    for (GeomObjectStatics* wrapper : m_nodeStatics.Detach(node)) {
        // The cells hold plain pointers, so the wrapper has to leave them before it is freed.
        EraseFromCells(wrapper);
        FreeStatics(wrapper);
    }
}

void Landscape::SetStaticsEnabled(SgNode* node, bool on)
{
    if (const StaticsSet* wrappers = m_nodeStatics.Find(node))
        for (GeomObjectStatics* wrapper : *wrappers) {
            // Permission is opened first so that SetEnabled can take effect, then left equal to
            // on: statics switched off also end with enabling disallowed.
            wrapper->SetEnableAllowed(true);
            wrapper->SetEnabled(on);
            wrapper->SetEnableAllowed(on);
        }
}

// Unlike LinkNodeCollision, this does not consult 4358: a set 4356 is enough to keep the shape
// out.
void Landscape::LinkNodeShape(SgNode* node)
{
    ICellShape* shape = nullptr;
    if (node && node->GetParam(kShapeParam, &shape) && shape && NodeFlag(node, kNoCollisionParam) == 0)
        LinkIntersectionShape(shape);
}

// A shape is added to every cell its bounding box touches. The early return for an empty grid and
// the clamped indices are what allow the cell pointer to be used unchecked in the loop.
void Landscape::LinkIntersectionShape(ICellShape* shape)
{
    if (!shape || m_collisionCells.GetSize() == 0)
        return;
    CVector minimum, maximum;
    shape->GetAABB(minimum, maximum);
    const int x0 = m_collisionCells.ClampedIndex(minimum.x), x1 = m_collisionCells.ClampedIndex(maximum.x);
    const int z0 = m_collisionCells.ClampedIndex(minimum.z), z1 = m_collisionCells.ClampedIndex(maximum.z);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            m_collisionCells.GetCollisionCell(x, z)->AddShape(shape);
}

void Landscape::CreatePassCell(int i, int j, bool slowZone)
{
    if (m_collisionCells.GetSize() == 0)
        return;
    const float half = staticgeoms::kPassCellSize * 0.5f;
    // The half step gives the centre of the box: i = 4 puts it at 4.5 box sizes, with edges at 4
    // and 5.
    const float x = (float(i) + 0.5f) * staticgeoms::kPassCellSize;
    const float z = (float(j) + 0.5f) * staticgeoms::kPassCellSize;
    GeomObjectPassCell* wrapper = staticgeoms::MakePassCell(PhysicsSpace(), CVector(x, GetHeight(x, z), z), slowZone);
    if (!wrapper)
        return;
    const int first[2] = {m_collisionCells.ClampedIndex(x - half), m_collisionCells.ClampedIndex(z - half)};
    const int last[2] = {m_collisionCells.ClampedIndex(x + half), m_collisionCells.ClampedIndex(z + half)};
    wrapper->SetCellRect(first, last);
    // Pass cells, unlike node statics, gain no users from cells that are already active.
    InsertIntoCells(wrapper, false);
}

// A diagnostic that changes nothing: it searches every cell for an id that should be gone, and
// logs and asserts once for each cell still holding it.
void Landscape::CheckDeadObjId(int32_t id) const
{
    const int size = m_collisionCells.GetSize();
    for (int z = 0; z < size; ++z)
        for (int x = 0; x < size; ++x)
            if (m_collisionCells.GetCollisionCell(x, z)->m_objectIds.count(id)) {
                tkx::LogF(tkx::LOG_INFO, "Error: Dead objId: %d in cell (%d, %d)", id, x, z);
                tkx::Assert(false, "!\"Error in checking for dead obj ids, see log\"");
            }
}
