/*
 * Creates ODE spheres for the intersection queries and sorts them by kind: the category and
 * collide bits set in the constructor decide which pairs can meet. The constructor threads a kind
 * 0 sphere onto the front of an intrusive doubly linked list, and the destructor takes it off
 * again.
 */
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionSphere.h"

#include "GameLogic/DynamicScene.h"

#include <algorithm>
#include <ode/collision.h>

namespace ai {

IntersectionSphere* g_IntersectionSphereList = nullptr;

IntersectionSphere* IntersectionSphere::Create(int kind, IntersectionShape* owner, float radius)
{
    const dGeomID geom = dCreateSphere(nullptr, std::max(radius, 0.1f));
    if (g_IntersectionSpace)
        phys::SpaceAdd(g_IntersectionSpace, geom);
    return new IntersectionSphere(geom, kind, owner);
}

IntersectionSphere::IntersectionSphere(dGeomID geom, int kind, IntersectionShape* owner)
    : SphereGeom(geom, nullptr), m_kind(kind), m_owner(owner)
{
    phys::GeomSetData(geom, this);
    // ODE tests a pair when the category bits of one meet the collide bits of the other. A target
    // has (1, 0) and a probe (0, 1), so only a mixed pair matches.
    dGeomSetCategoryBits(geom, kind != 0 ? 0 : 1);
    dGeomSetCollideBits(geom, kind != 0 ? 1 : 0);
    if (m_kind == 0)
        LinkToList(this);
}

IntersectionSphere::~IntersectionSphere()
{
    // A probe was never linked; with both its neighbours null, UnlinkFromList would set the list
    // head to null and lose the targets.
    if (m_kind == 0)
        UnlinkFromList(this);
}

void IntersectionSphere::LinkToList(IntersectionSphere* sphere)
{
    sphere->m_next = g_IntersectionSphereList;
    sphere->m_previous = nullptr;
    if (g_IntersectionSphereList)
        g_IntersectionSphereList->m_previous = sphere;
    g_IntersectionSphereList = sphere;
}

void IntersectionSphere::UnlinkFromList(IntersectionSphere* sphere)
{
    if (sphere->m_previous)
        sphere->m_previous->m_next = sphere->m_next;
    else
        g_IntersectionSphereList = sphere->m_next;
    if (sphere->m_next)
        sphere->m_next->m_previous = sphere->m_previous;
}

}  // namespace ai
