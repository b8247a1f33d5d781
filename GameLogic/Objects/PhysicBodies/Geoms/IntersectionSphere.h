// The sphere of the intersection queries, in the live world's intersection space. A probe
// (kind other than 0) meets only targets (kind 0), never another probe. The geom's user data is
// the sphere itself, so a query gets from a geom to its sphere and from there to the shape that
// owns it (none for a free-standing sphere). A sphere also carries the set of classes it
// accepts, which look spheres take from their object.
//
// Every target sphere (kind 0) lies in the list g_IntersectionSphereList from its creation to its
// destruction, the newest first; probes never do. Nothing walks the list.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"

namespace tkx {
struct Class;
}

namespace ai {

class IntersectionShape;

using ClassFilter = tkx::Set<tkx::Class*>;

class IntersectionSphere : public SphereGeom {
public:
    // Radius at least 0.1; not placed, attached to no body.
    static IntersectionSphere* Create(int kind, IntersectionShape* owner, float radius);
    ~IntersectionSphere() override;

    int GetKind() const { return m_kind; }
    IntersectionShape* GetOwnerShape() const { return m_owner; }
    const ClassFilter& GetClassFilter() const { return m_classFilter; }
    void SetClassFilter(const ClassFilter& filter) { m_classFilter = filter; }
    // The neighbours in the sphere list; null at its ends and for a sphere not listed.
    IntersectionSphere* GetPrevious() const { return m_previous; }
    IntersectionSphere* GetNext() const { return m_next; }

private:
    IntersectionSphere(dGeomID geom, int kind, IntersectionShape* owner);
    static void LinkToList(IntersectionSphere* sphere);
    static void UnlinkFromList(IntersectionSphere* sphere);

    int32_t m_kind;
    IntersectionShape* m_owner;
    ClassFilter m_classFilter;
    IntersectionSphere* m_previous = nullptr;
    IntersectionSphere* m_next = nullptr;
};

// The first listed sphere; null while the list is empty.
extern IntersectionSphere* g_IntersectionSphereList;

}  // namespace ai
