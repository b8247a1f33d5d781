/*
 * Wraps a physics geom and keeps the collision cells under it informed of its owner's id. Bounds
 * from the library become a clamped cell rectangle, which linking stores and which unlinking and
 * dirty-flagging reuse. UpdateCells ties these together for moving objects, and it relies on the
 * stored rectangle being exactly the one last linked.
 */
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"

#include "Core/Log.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlNode.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/CollisionCells.h"
#include "GameLogic/DebugCounter.h"
#include "Physics/GeomClasses.h"

#include <algorithm>
#include <cstdint>
#include <ode/collision.h>

namespace ai {
namespace {

DebugCounter g_relinksCounter("relinks to collision cells");

template <class Visit> void ForEachCell(const CellRect& rect, Visit visit)
{
    // Without a grid nothing is visited, the empty rectangle (0, 0, -1, -1) runs no iteration, and
    // missing cells are skipped.
    const CollisionCells* cells = GetCollisionCells();
    if (!cells)
        return;
    for (int x = rect.x0; x <= rect.x1; ++x)
        for (int z = rect.z0; z <= rect.z1; ++z)
            if (CollisionCell* cell = cells->GetCollisionCell(x, z))
                visit(*cell);
}

int ClampedCellOf(dReal coordinate)
{
    // Outside int's range the rectangle is clamped anyway.
    const dReal cell = coordinate * 0.0078125;
    // The negated test also catches NaN, which ends at the negative limit; converting such values
    // to int would be undefined.
    if (!(cell > -2e9 && cell < 2e9))
        return cell > 0 ? 2000000000 : -2000000000;
    return int(cell);
}

}  // namespace

void RegisterCellRelinksCounter()
{
    g_relinksCounter.Register();
}

Geom::Geom(dGeomID geom, phys::GeomCallback callback) : m_geom(geom)
{
    phys::GeomSetCallback(geom, callback);
    dGeomSetCategoryBits(geom, 0xFFFF);
    dGeomSetCollideBits(geom, 0xFFFF);
}

Geom::~Geom()
{
    phys::GeomDestroy(m_geom);
}

CellRect Geom::ComputeCellRect() const
{
    g_relinksCounter.Add();
    const CollisionCells* cells = GetCollisionCells();
    if (!cells || cells->GetSize() == 0)
        return CellRect();
    dReal box[6];
    dGeomGetAABB(m_geom, box);
    // The library orders bounds as min x, max x, min y, max y, min z, max z; height plays no part
    // in the rectangle.
    CellRect rect {ClampedCellOf(box[0]), ClampedCellOf(box[4]), ClampedCellOf(box[1]), ClampedCellOf(box[5])};
    if (rect.x0 > rect.x1) {
        tkx::LogF(tkx::LOG_ERROR, "Error: incorrect cell AABB for geom: x0 = %d, x1 = %d", rect.x0, rect.x1);
        rect.x0 = rect.x1;
    }
    if (rect.z0 > rect.z1) {
        tkx::LogF(tkx::LOG_ERROR, "Error: incorrect cell AABB for geom: z0 = %d, z1 = %d", rect.z0, rect.z1);
        rect.z0 = rect.z1;
    }
    const int last = cells->GetSize() - 1;
    // A geom beyond the grid lands in its edge cells: with size 16, columns -3 to 20 become 0 to
    // 15.
    for (int* value : {&rect.x0, &rect.z0, &rect.x1, &rect.z1})
        *value = std::clamp(*value, 0, last);
    return rect;
}

void Geom::LinkToCells(int32_t id, const CellRect* rect)
{
    if (id == -1)
        return;
    // Stored before linking, so that a later unlink visits the same cells even after the geom has
    // moved.
    m_cellRect = rect ? *rect : ComputeCellRect();
    ForEachCell(m_cellRect, [id](CollisionCell& cell) { cell.AddObjectId(id); });
}

void Geom::UnlinkFromCells(int32_t id)
{
    if (id == -1)
        return;
    ForEachCell(m_cellRect, [id](CollisionCell& cell) { cell.RemoveObjectId(id); });
}

void Geom::UpdateCells(int32_t id)
{
    const CellRect rect = ComputeCellRect();
    if (rect == m_cellRect)
        return;
    // Unlinking must come first, since LinkToCells overwrites the rectangle that says where the id
    // is now. Passing the new rectangle saves computing and counting it twice.
    UnlinkFromCells(id);
    LinkToCells(id, &rect);
}

void Geom::FlagCellsDirty() const
{
    ForEachCell(m_cellRect, [](CollisionCell& cell) { cell.m_dirty = true; });
}

void Geom::GetAABB(CVector& minimum, CVector& maximum) const
{
    dReal box[6];
    dGeomGetAABB(m_geom, box);
    minimum.Set(float(box[0]), float(box[2]), float(box[4]));
    maximum.Set(float(box[1]), float(box[3]), float(box[5]));
}

CVector Geom::GetPosition() const
{
    const dReal* position = dGeomGetPosition(m_geom);
    return {float(position[0]), float(position[1]), float(position[2])};
}

Quaternion Geom::GetRotation() const
{
    dQuaternion rotation;
    dGeomGetQuaternion(m_geom, rotation);
    return phys::FromLibraryQuaternion(rotation);
}

int Geom::GetClassId() const
{
    return phys::GeomClass(m_geom);
}

void Geom::SaveToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* element) const
{
    const CVector p = GetPosition();
    const Quaternion q = GetRotation();
    element->SetAttribute("Position", FormatStr("%.3f %.3f %.3f", double(p.x), double(p.y), double(p.z)).c_str());
    element->SetAttribute("Rotation",
                          FormatStr("%.4f %.4f %.4f %.4f", double(q.x), double(q.y), double(q.z), double(q.w)).c_str());
    element->SetAttribute("Enabled", IsEnabled() ? "1" : "0");
    // The space's address identifies it, written whole.
    element->SetAttribute("Space", FormatStr("%zu", reinterpret_cast<uintptr_t>(phys::GeomGetSpace(m_geom))).c_str());
}

void Geom::SetSpace(dSpaceID space)
{
    // A geom belongs to one space at a time, so it leaves the current one before joining another;
    // null leaves it in none.
    if (const dSpaceID current = phys::GeomGetSpace(m_geom))
        phys::SpaceRemove(current, m_geom);
    if (space)
        phys::SpaceAdd(space, m_geom);
}

}  // namespace ai
