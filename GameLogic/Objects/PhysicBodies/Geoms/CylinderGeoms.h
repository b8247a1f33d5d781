// The two cylinder geom wrappers: CCylinderGeom, a capped cylinder (capsule) whose ends are
// half spheres of its radius, and CylinderGeom, a flat-ended cylinder. Both lie along the geom's
// local Z; the length is that of the cylinder part. They share the getters and the setter, which
// read and write the library's own parameters.
#pragma once
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"

namespace ai {

class CylindricGeom : public Geom {
public:
    float GetRadius() const;
    float GetLength() const;
    void SetParams(float radius, float length);

protected:
    // The library calls of one kind.
    struct Calls {
        dGeomID (*create)(dSpaceID space, dReal radius, dReal length);
        void (*set)(dGeomID geom, dReal radius, dReal length);
        void (*get)(dGeomID geom, dReal* radius, dReal* length);
    };
    // A new geom of the kind in the space (none: in no space).
    CylindricGeom(const Calls& calls, dSpaceID space, phys::GeomCallback callback, float radius, float length);

private:
    const Calls& m_calls;
};

class CCylinderGeom final : public CylindricGeom {
public:
    static CCylinderGeom* Create(dSpaceID space, phys::GeomCallback callback, float radius, float length);

private:
    using CylindricGeom::CylindricGeom;
};

class CylinderGeom final : public CylindricGeom {
public:
    static CylinderGeom* Create(dSpaceID space, phys::GeomCallback callback, float radius, float length);

private:
    using CylindricGeom::CylindricGeom;
};

}  // namespace ai
