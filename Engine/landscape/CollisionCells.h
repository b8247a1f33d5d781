// The level's grid of collision cells: L x L cells of 128 x 128 units, cell (x, z) covering
// x in [128 x, 128 (x + 1)) and z in [128 z, 128 (z + 1)). Physical objects link their ids into
// the cells under them, static obstacles their intersection shapes; the intersection and ray
// queries walk the cells instead of every object. Once per world update Update re-evaluates the
// dirty cells: a cell is active while an awake, physics-driven object is linked into it, and
// the static wrappers of the cell (GeomObject.h) are enabled only while an active cell holds
// them; sleeping objects with collision on are told when the first cell under them turns
// active and the last turns inactive.
//
// The landscape owns the grid of its level and makes it the current one; the game installs
// the view of its objects that the evaluation needs (ICellObjects).
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

struct CollisionCell;

// What a cell's evaluation asks of a linked physical object.
class ICellObject {
public:
    // Moved by the physics step, with its body awake.
    virtual bool IsAwakeInPhysics() const = 0;
    // Asleep with its collision on: the cells under it switch its collision.
    virtual bool IsSleepingWithCollision() const = 0;
    virtual void OnCellActivated() = 0;
    virtual void OnCellDeactivated() = 0;

protected:
    ~ICellObject() = default;
};

// The game's objects by id.
class ICellObjects {
public:
    enum class Lookup { kPhysicObj, kMissing, kNotPhysicObj };
    // The physical object of the id (only with kPhysicObj).
    virtual Lookup Find(int32_t id, ICellObject*& object) = 0;

protected:
    ~ICellObjects() = default;
};

class CollisionCells : public tkx::KernelHeap {
public:
    static constexpr float kCellSize = 128.0f;

    CollisionCells() = default;
    ~CollisionCells();
    CollisionCells(const CollisionCells&) = delete;
    CollisionCells& operator=(const CollisionCells&) = delete;

    // size x size empty cells, inactive and clean; a grid built before is destroyed first.
    void Build(int size);
    // Frees the cells and the wrappers the grid owns; wrappers of other owners are left alone.
    void Destroy();
    // Null outside 0 .. size - 1.
    CollisionCell* GetCollisionCell(int x, int z) const;
    int GetSize() const { return m_size; }
    // The cell index of a world coordinate: truncated toward zero, clamped into the grid.
    int ClampedIndex(float coordinate) const;

    // The dirty cells re-evaluated, row by row; without installed objects no cell turns active.
    void Update();
    // Distinct objects met in the cells of the last Update.
    int GetObjectsInCells() const { return m_objectsInCells; }

private:
    void SwitchCell(CollisionCell& cell, bool active);

    int m_size = 0;
    tkx::Vector<CollisionCell*> m_cells;
    int m_objectsInCells = 0;
};

// The grid of the running level, null while none; the objects the grid's evaluation consults.
CollisionCells* GetCollisionCells();
void SetCollisionCells(CollisionCells* cells);
ICellObjects* GetCellObjects();
void SetCellObjects(ICellObjects* objects);
