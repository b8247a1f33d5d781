/*
 * Holds the grid as a row-major array of cells and re-evaluates those marked dirty. Update looks
 * up each cell's linked ids through the installed ICellObjects and hands a cell whose state
 * changed to SwitchCell. That adjusts the user counts of the static wrappers and then tells the
 * sleeping objects. The current grid and the object view are plain global pointers that this code
 * does not own.
 */
#include "Engine/landscape/CollisionCells.h"

#include "Core/Log.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/GeomObject.h"

#include <algorithm>

namespace {

CollisionCells* g_collisionCells = nullptr;
ICellObjects* g_cellObjects = nullptr;

}  // namespace

CollisionCells* GetCollisionCells() { return g_collisionCells; }
void SetCollisionCells(CollisionCells* cells) { g_collisionCells = cells; }
ICellObjects* GetCellObjects() { return g_cellObjects; }
void SetCellObjects(ICellObjects* objects) { g_cellObjects = objects; }

CollisionCells::~CollisionCells()
{
    Destroy();
    // Another grid may have been made current meanwhile; that one stays installed.
    if (g_collisionCells == this)
        g_collisionCells = nullptr;
}

void CollisionCells::Build(int size)
{
    Destroy();
    m_size = std::max(size, 0);
    m_cells.resize(size_t(m_size) * size_t(m_size));
    for (CollisionCell*& cell : m_cells)
        cell = new CollisionCell();
}

// Wrappers whose DestroysGeom is false belong to the grid; the others are only forgotten along
// with their cells.
void CollisionCells::Destroy()
{
    // A wrapper of the grid may lie in two cells (a pass-cell box on a cell border): each is
    // freed once, after every cell is gone.
    tkx::Set<GeomObject*> owned;
    for (CollisionCell* cell : m_cells) {
        for (GeomObject* wrapper : cell->m_geomObjects)
            if (!wrapper->DestroysGeom())
                owned.insert(wrapper);
        delete cell;
    }
    for (GeomObject* wrapper : owned) {
        // FreeGeom destroys the geom only with this flag set.
        wrapper->SetDestroyGeom(true);
        wrapper->FreeGeom();
        delete wrapper;
    }
    m_cells.clear();
    m_size = 0;
}

CollisionCell* CollisionCells::GetCollisionCell(int x, int z) const
{
    if (x < 0 || z < 0 || x >= m_size || z >= m_size)
        return nullptr;
    return m_cells[size_t(x) + size_t(z) * size_t(m_size)];
}

int CollisionCells::ClampedIndex(float coordinate) const
{
    const float cell = coordinate / kCellSize;
    // Written as a negation so that NaN also ends up in cell 0.
    if (!(cell > 0.0f))
        return 0;
    // Tested before the conversion to int, which a huge coordinate would overflow. With 128-unit
    // cells, 300 gives 2.34 and so index 2.
    if (cell >= float(m_size))
        return std::max(m_size - 1, 0);
    return std::min(int(cell), std::max(m_size - 1, 0));
}

void CollisionCells::Update()
{
    tkx::Set<int32_t> seen;
    for (int z = 0; z < m_size; ++z)
        for (int x = 0; x < m_size; ++x) {
            CollisionCell& cell = *GetCollisionCell(x, z);
            if (!cell.m_dirty)
                continue;
            // Cleared before the evaluation, so that a link changed by a callback in SwitchCell
            // marks the cell for the next Update.
            cell.m_dirty = false;
            bool active = false;
            for (const int32_t id : cell.m_objectIds) {
                ICellObject* object = nullptr;
                const ICellObjects::Lookup found =
                    g_cellObjects ? g_cellObjects->Find(id, object) : ICellObjects::Lookup::kMissing;
                if (found != ICellObjects::Lookup::kMissing)
                    seen.insert(id);
                if (found == ICellObjects::Lookup::kMissing) {
                    tkx::LogF(tkx::LOG_INFO, "Error: NULL object is linked to collision cell x = %d, y = %d, id = %d",
                              x, z, id);
                } else if (found == ICellObjects::Lookup::kNotPhysicObj) {
                    tkx::LogF(tkx::LOG_INFO,
                              "Error: not PhysicObj is linked to collision cell x = %d, y = %d, id = %d", x, z, id);
                } else if (object->IsAwakeInPhysics()) {
                    active = true;
                    // One awake object decides the cell. The ids after it are not looked up, so
                    // they do not enter the count through this cell.
                    break;
                }
            }
            if (active != cell.m_active)
                SwitchCell(cell, active);
        }
    m_objectsInCells = int(seen.size());
}

// Must run only on a real change of state, as Update ensures: each call moves the wrappers' user
// counts by one, and a repeated call would unbalance them.
void CollisionCells::SwitchCell(CollisionCell& cell, bool active)
{
    for (GeomObject* wrapper : cell.m_geomObjects) {
        if (active)
            wrapper->AddUser();
        else
            wrapper->RemoveUser();
    }
    // A callee may link or unlink ids of this cell: walk a copy.
    const tkx::Vector<int32_t> ids(cell.m_objectIds.begin(), cell.m_objectIds.end());
    for (const int32_t id : ids) {
        ICellObject* object = nullptr;
        if (!g_cellObjects || g_cellObjects->Find(id, object) != ICellObjects::Lookup::kPhysicObj ||
            !object->IsSleepingWithCollision())
            continue;
        if (active)
            object->OnCellActivated();
        else
            object->OnCellDeactivated();
    }
    // Set last, so the callbacks above still see the cell's former state.
    cell.m_active = active;
}
