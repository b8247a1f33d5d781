/*
 * Keeps a cell's object ids and shape references; only changes to the ids mark it dirty, because
 * the evaluation of a cell does not look at shapes.
 */
#include "Engine/landscape/CollisionCell.h"

CollisionCell::CollisionCell() : m_shapes(new (tkx::Allocate(sizeof(CellShapeSet))) CellShapeSet()) {}

CollisionCell::~CollisionCell()
{
    // The set was built by placement new in memory from tkx::Allocate, so it is destroyed and
    // released in two steps.
    m_shapes->~CellShapeSet();
    tkx::Release(m_shapes);
}

void CollisionCell::AddObjectId(int32_t id)
{
    m_objectIds.insert(id);
    m_dirty = true;
}

void CollisionCell::RemoveObjectId(int32_t id)
{
    m_objectIds.erase(id);
    m_dirty = true;
}

void CollisionCell::AddShape(tkx::IRefCounted* shape)
{
    if (shape)
        m_shapes->insert(ref_ptr<tkx::IRefCounted>(shape));
}

void CollisionCell::RemoveShape(tkx::IRefCounted* shape)
{
    const auto found = m_shapes->find(shape);
    if (found != m_shapes->end())
        m_shapes->erase(found);
}
