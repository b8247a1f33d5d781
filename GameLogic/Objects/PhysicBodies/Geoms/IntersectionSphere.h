// The sphere of the intersection queries, in the live world's intersection space. A probe
// (kind other than 0) meets only targets (kind 0), never another probe. The geom's user data is
// the sphere itself, so a query gets from a geom to its sphere and from there to the shape that
// owns it (none for a free-standing sphere). A sphere also carries the set of classes it
// accepts, which look spheres take from their object.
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

    int GetKind() const { return m_kind; }
    IntersectionShape* GetOwnerShape() const { return m_owner; }
    const ClassFilter& GetClassFilter() const { return m_classFilter; }
    void SetClassFilter(const ClassFilter& filter) { m_classFilter = filter; }

private:
    IntersectionSphere(dGeomID geom, int kind, IntersectionShape* owner);

    int32_t m_kind;
    IntersectionShape* m_owner;
    ClassFilter m_classFilter;
};

}  // namespace ai
