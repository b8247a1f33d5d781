// One 128 x 128 cell of the level's collision grid (CollisionCells.h): the static collision
// wrappers lying in it, the ids of the movable physical objects over it, and counted references
// to the intersection shapes of static obstacles over it. A cell is active while it held an
// awake, physics-driven object at its last evaluation, and dirty when it must be evaluated
// again; linking or unlinking an object makes it dirty.
#pragma once
#include "Core/CreationOrder.h"
#include "Core/IRefCounted.h"
#include "Core/KernelAllocator.h"
#include "Core/ref_ptr.h"

#include <cstdint>

class GeomObject;

// Shapes are the game's intersection shapes, counted through IRefCounted; the set is ordered by
// address.
struct ShapeRefLess {
    using is_transparent = void;
    static const tkx::IRefCounted* Key(const ref_ptr<tkx::IRefCounted>& shape) { return shape.get(); }
    static const tkx::IRefCounted* Key(const tkx::IRefCounted* shape) { return shape; }
    template <class A, class B> bool operator()(const A& a, const B& b) const { return Key(a) < Key(b); }
};
using CellShapeSet = tkx::Set<ref_ptr<tkx::IRefCounted>, ShapeRefLess>;

struct CollisionCell : tkx::KernelHeap {
    CollisionCell();
    ~CollisionCell();
    CollisionCell(const CollisionCell&) = delete;
    CollisionCell& operator=(const CollisionCell&) = delete;

    void AddObjectId(int32_t id);
    void RemoveObjectId(int32_t id);
    // The cell holds one reference per shape.
    void AddShape(tkx::IRefCounted* shape);
    void RemoveShape(tkx::IRefCounted* shape);

    // In the order the wrappers were made, which is the order a cell's activation enables them
    // in, and so their order in the collision space.
    tkx::Set<GeomObject*, tkx::MadeEarlier> m_geomObjects;
    bool m_active = false;
    bool m_dirty = false;
    tkx::Set<int32_t> m_objectIds;
    CellShapeSet* m_shapes;
};
