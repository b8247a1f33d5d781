// The node cells of the visibility grid: linking top-level nodes into the cells they cover and
// the wider cells where they cast shadows, their border band, unlinking, and updates of every
// node of a rectangle of cells.
#include "Engine/scene/SceneGraph.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/math/MathUtil.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/NodeClassSlots.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneWorld.h"

#include <algorithm>
#include <cmath>

namespace {

// Parameter ids read here: the server item's shadow flag and the node's shadow casting.
constexpr int kItemShadowParam = 0;
constexpr int kCastShadowParam = 8721;

// Cuts the fraction off and clamps: 2.5 cell sizes give cell 2, and anything left of the level
// gives 0. There must be at least one cell, or the clamp's upper limit would fall below its lower
// one; LinkNodeToGrid returns before that.
int CellOf(float coordinate, int cells)
{
    return std::clamp(tkx::TruncateToInt(coordinate / scenegrid::kCellSize), 0, cells - 1);
}

}  // namespace

// The side of the level in cells, from 0 to kMaxLevelCells. Without a world, or with a negative
// size, it is 0 and the grid loops have nothing to do.
int SceneGraph::GetLevelCells() const
{
    ISceneWorld* world = GetSceneWorld();
    const int size = world ? world->GetLevelSize() : 0;
    if (size <= scenegrid::kMaxLevelCells)
        return std::max(size, 0);
    // This is called very often, so the error is logged once for a given size and again only when
    // a different oversized level appears.
    if (size != m_reportedLevelSize) {
        m_reportedLevelSize = size;
        tkx::LogF(tkx::LOG_ERROR, "Error: level size %d exceeds the %d cells of the visibility grid, using %d", size,
                  scenegrid::kMaxLevelCells, scenegrid::kMaxLevelCells);
    }
    return scenegrid::kMaxLevelCells;
}

// Requests are applied in the order they were made, so the last one for a node decides. Each is
// checked against the state at this moment, since the node may have been linked, unlinked or given
// another parent since it was queued.
void SceneGraph::ApplyGridQueue()
{
    for (const GridRequest& request : m_gridQueue) {
        if (request.link) {
            // Only direct children of the root are linked; nodes further down are reached through
            // their top node. The linked check also keeps LinkNodeToGrid from replacing a link
            // that is still in use.
            if (!IsLinkedToGrid(request.node) && request.node->GetParent() == &m_root)
                LinkNodeToGrid(request.node);
        } else if (IsLinkedToGrid(request.node)) {
            UnlinkNodeFromGrid(request.node);
        }
    }
    m_gridQueue.clear();
}

// The unlink has to come before the link. In the other order the node would end up outside the
// grid.
void SceneGraph::RelinkToGrid(SgNode* node, bool force)
{
    if (node && (force || node->NeedsGridRelink())) {
        UnlinkFromGrid(node);
        LinkToGrid(node);
    }
}

bool SceneGraph::IsLinkedToGrid(const SgNode* node) const
{
    const GridLink* link = node->GetGridLink();
    return link && !link->IsEmpty();
}

// The node must not be linked yet. Without a level, or for a class without a slot, it returns
// before allocating, so the node simply stays unlinked.
void SceneGraph::LinkNodeToGrid(SgNode* node)
{
    const int cells = GetLevelCells();
    const int classSlot = NodeClassSlot(node);
    if (cells < 1 || classSlot < 0)
        return;
    // The node carries the link until UnlinkNodeFromGrid deletes it.
    auto* link = new GridLink;
    node->SetGridLink(link);
    int min[2], max[2];
    node->GetGridCellRect(min, max);
    // The rectangle is stored because the node may move later: unlinking has to visit the cells
    // entered now, not those the node covers by then. Both ends are included, so 2 to 3 on both
    // axes makes four cells.
    link->x0 = min[0];
    link->z0 = min[1];
    link->x1 = max[0];
    link->z1 = max[1];
    link->classSlot = classSlot;
    for (int x = link->x0; x <= link->x1; ++x)
        for (int z = link->z0; z <= link->z1; ++z)
            GetCell(x, z).classNodes[classSlot].push_back(node);
    LinkShadowCells(node, *link, cells);
    SetBorderBand(node, *link, cells);
}

// Both the server item and the node itself must allow a shadow; a parameter that cannot be read
// counts as a refusal.
void SceneGraph::LinkShadowCells(SgNode* node, GridLink& link, int cells)
{
    int32_t itemCastsShadow = 0, nodeCastsShadow = 0;
    if (!node->GetServerItemParam(kItemShadowParam, &itemCastsShadow) || itemCastsShadow == 0)
        return;
    if (!node->GetParam(kCastShadowParam, &nodeCastsShadow) || nodeCastsShadow == 0)
        return;
    // The shadow of a caster h high falls up to 1.3 h beside its box.
    const CVector& position = node->GetWorldPosition();
    const CVector& low = node->GetHierarchyMin();
    const CVector& high = node->GetHierarchyMax();
    // A box 10 high widens the rectangle by 13 on each side. The direction of the sun is not used,
    // so the cells need no update when it changes.
    const float extent = 1.3f * (high.y - low.y);
    const int x0 = CellOf(position.x + low.x - extent, cells), x1 = CellOf(position.x + high.x + extent, cells);
    const int z0 = CellOf(position.z + low.z - extent, cells), z1 = CellOf(position.z + high.z + extent, cells);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            GetCell(x, z).shadowCasters.insert(node);
            // Packs the cell into one number with x in the low 16 bits: x = 5, z = 3 gives 196613.
            // UnlinkNodeFromGrid takes it apart the same way.
            link.shadowCells.push_back(x | z << 16);
        }
}

void SceneGraph::SetBorderBand(SgNode* node, const GridLink& link, int cells)
{
    // The fog length comes from the level file: a border kept within 0..n gives the same bands
    // as any narrower or wider one, and "n - 1 - b" stays an int.
    ISceneWorld* world = GetSceneWorld();
    const float length = world ? world->GetBorderFogLength() : 0.0f;
    // With 100 cells and a length of 2.3 the border is 3: cells 0 to 2 and 97 to 99 lie in it.
    const int border = std::clamp(tkx::TruncateToInt(std::ceil(length)), 0, cells);
    // -1 means clear of the border. A node in a corner takes the first match, so the x sides win
    // over the z sides.
    int band = -1;
    if (link.x0 < border)
        band = 0;
    else if (link.z0 < border)
        band = 1;
    else if (link.x1 > cells - 1 - border)
        band = 2;
    else if (link.z1 > cells - 1 - border)
        band = 3;
    node->SetBorderBand(band);
    // The nodes below have no link of their own and take the band of their top node, whose
    // rectangle decides for the whole subtree.
    ForEachNodeBelow(node, [band](SgNode* below) { below->SetBorderBand(band); });
}

// Undoes LinkNodeToGrid from the stored link. A node without one is left alone, so a second call
// does nothing.
void SceneGraph::UnlinkNodeFromGrid(SgNode* node)
{
    GridLink* link = node->GetGridLink();
    if (!link)
        return;
    node->SetGridLink(nullptr);
    ISceneLandscape* landscape = GetSceneLandscape();
    for (int x = link->x0; x <= link->x1; ++x)
        for (int z = link->z0; z <= link->z1; ++z) {
            GridCell::NodeList& list = GetCell(x, z).classNodes[link->classSlot];
            const auto found = std::find(list.begin(), list.end(), node);
            if (found != list.end())
                list.erase(found);
            else
                tkx::LogLine(tkx::LOG_INFO, CStr("Warning, object not found: ") + node->GetName());
            if (landscape) {
                // True for the final cell of the walk only, such as (3, 3) for a rectangle from
                // (2, 2) to (3, 3), so the landscape can tell when the node leaves its last cell.
                const bool last = x == link->x1 && z == link->z1;
                landscape->UnlinkNodeCollision(node, x, z, last);
                ForEachNodeBelow(node, [&](SgNode* below) { landscape->UnlinkNodeCollision(below, x, z, last); });
            }
        }
    for (const int32_t cell : link->shadowCells)
        GetCell(cell & 0xFFFF, cell >> 16).shadowCasters.erase(node);
    // Deleted last, because the loops above still read the rectangle and the shadow cells from it.
    delete link;
}

// The ends are included and may lie outside the level, where they are clipped. With no cells at
// all the clipped end becomes -1 and the loops do not run.
void SceneGraph::RequestUpdateInRect(int x0, int z0, int x1, int z1)
{
    const int cells = GetLevelCells();
    if (x1 < 0 || z1 < 0 || x0 >= cells || z0 >= cells)
        return;
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, cells - 1);
    z1 = std::min(z1, cells - 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            for (GridCell::NodeList& list : GetCell(x, z).classNodes)
                for (SgNode* node : list) {
                    // A node covering several cells of the rectangle is requested once for each of
                    // them. The cell's list is being walked here, so RequestNodeUpdate must not
                    // link or unlink at once.
                    node->SetChangeFlags(SgNode::kAllChanged);
                    RequestNodeUpdate(node);
                }
}
