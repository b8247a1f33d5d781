/*
 * Gives a physics object a single box or sphere for collision, together with a mass to match.
 * SetBoxGeom and SetSphereGeom check their numbers, swap the shape through ReplaceGeom, store the
 * new mass in m_mass and then call AttachGeom, which hands both to the own space and the body.
 * Cell links are made through the current geom, so they are taken off before a swap and put back
 * once the new geom is attached. The other overrides pass the call on to the geom and accept
 * having none.
 */
#include "GameLogic/Objects/Base/GeomObj.h"

#include "Core/Log.h"
#include "Engine/ThreadChecks.h"
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GeomObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/OdeVector.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"
#include "Physics/Geom.h"

#include <algorithm>
#include <cmath>
#include <ode/ode.h>

namespace ai {
namespace {

bool AllFinite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float value) { return std::isfinite(value); });
}

}  // namespace

tkx::Class GeomObj::s_class = {"GeomObj", sizeof(GeomObj), &CannotCreateDirectly, &PhysicObj::StaticClass};

Obj* GeomObjPrototypeInfo::CreateObject() const
{
    return new GeomObj(this);
}

GeomObj::GeomObj(const GeomObjPrototypeInfo* prototype) : PhysicObj(prototype)
{
    dMassSetZero(&m_mass);
}

GeomObj::~GeomObj()
{
    delete m_geom;
}

// An old geom whose cell rectangle differs from the empty one counts as linked, and it is unlinked
// while it still exists because the rectangle goes with it. The new geom must not be null and
// belongs to this object from here on.
bool GeomObj::ReplaceGeom(Geom* geom)
{
    const bool linked = m_geom && !(m_geom->GetCellRect() == CellRect());
    if (linked)
        m_geom->UnlinkFromCells(GetId());
    delete m_geom;
    m_geom = geom;
    phys::GeomSetData(geom->GetGeom(), static_cast<Object*>(this));
    return linked;
}

void GeomObj::SetBoxGeom(float lx, float ly, float lz, float m, float s, bool boxMass)
{
    if (!AllFinite({lx, ly, lz, m, s})) {
        tkx::LogLine(tkx::LOG_ERROR,
                     FormatStr("Error: box %.3f %.3f %.3f of mass %.3f (scale %.3f) refused for ", lx, ly, lz, m, s) +
                         Describe());
        return;
    }
    const bool relink = ReplaceGeom(BoxGeom::Create(nullptr, CVector(lx, ly, lz), nullptr));
    // The mass must be stored before AttachGeom reads it. Sides 1, 2, 3 with s = 2 give a mass box
    // of 2 x 4 x 6, or a mass sphere of radius 6, while the geom keeps the unscaled sides.
    if (boxMass)
        dMassSetBoxTotal(&m_mass, m, s * lx, s * ly, s * lz);
    else
        dMassSetSphereTotal(&m_mass, m, s * std::max({lx, ly, lz}));
    AttachGeom();
    if (relink)
        LinkToCollisionCells();
}

void GeomObj::SetSphereGeom(float r, float m, float s)
{
    if (!AllFinite({r, m, s})) {
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: sphere %.3f of mass %.3f (scale %.3f) refused for ", r, m, s) +
                                         Describe());
        return;
    }
    const bool relink = ReplaceGeom(SphereGeom::Create(nullptr, nullptr, r));
    dMassSetSphereTotal(&m_mass, m, s * r);
    AttachGeom();
    if (relink)
        LinkToCollisionCells();
}

void GeomObj::AttachGeom()
{
    if (!m_geom)
        return;
    CreateSpace(false);
    m_geom->SetSpace(GetOwnSpace());
    const dBodyID body = GetBody();
    if (body)
        dGeomSetBody(m_geom->GetGeom(), body);
    // ODE wants a body's centre of mass at its origin. The offset is recorded first and the shift
    // is done on a copy, so m_mass stays as built and a second call starts from the same values.
    dMass mass = m_mass;
    SetMassOffset(ToVector(mass.c));
    dMassTranslate(&mass, -mass.c[0], -mass.c[1], -mass.c[2]);
    SetBodyMass(mass);
}

void GeomObj::SuspendCollision(bool permanently)
{
    PhysicObj::SuspendCollision(permanently);
    if (m_geom)
        phys::GeomDisable(m_geom->GetGeom());
}

void GeomObj::ResumeCollision(bool permanently)
{
    PhysicObj::ResumeCollision(permanently);
    if (m_geom)
        m_geom->Enable();
}

void GeomObj::LinkToCollisionCells()
{
    tkx::AssertMainThread();
    if (m_geom)
        m_geom->LinkToCells(GetId());
}

void GeomObj::UnlinkFromCollisionCells()
{
    tkx::AssertMainThread();
    if (m_geom)
        m_geom->UnlinkFromCells(GetId());
}

void GeomObj::UpdateCollisionCellLinks()
{
    tkx::AssertMainThread();
    if (m_geom && !(GetFlags() & OF_REMOVED))
        m_geom->UpdateCells(GetId());
}

void GeomObj::GetCellBounds(CellRect& rect) const
{
    rect = m_geom ? m_geom->ComputeCellRect() : CellRect();
}

void GeomObj::SetSpace(dSpaceID space)
{
    if (m_geom)
        m_geom->SetSpace(space);
    PhysicObj::SetSpace(space);
}

}  // namespace ai

namespace ai {

void GeomObj::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    const dSpaceID space = GetOwnSpace();
    if (space && !phys::GeomIsEnabled(reinterpret_cast<dGeomID>(space)))
        return;
    if (m_geom && phys::GeomIsEnabled(m_geom->GetGeom()))
        DrawDebugGeom(draw, m_geom->GetGeom());
}

}  // namespace ai
