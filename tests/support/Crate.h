// A physical object for tests and benchmarks of the live world (GameLogic/DynamicScene.h): one
// sphere of radius 1 and mass 1 in its own space, made by its prototype record, whose radii of
// the intersection and look spheres tests set.
#pragma once
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"
#include "Physics/Geom.h"

#include <ode/ode.h>

namespace test {

class Crate : public ai::PhysicObj {
public:
    explicit Crate(const ai::PhysicObjPrototypeInfo* prototype) : ai::PhysicObj(prototype)
    {
        CreateSpace(false);
        m_sphere = dCreateSphere(nullptr, 1.0);
        phys::SpaceAdd(GetOwnSpace(), m_sphere);
        phys::GeomSetData(m_sphere, this);
        dGeomSetBody(m_sphere, GetBody());
        dMass mass;
        dMassSetSphereTotal(&mass, 1.0, 1.0);
        dBodySetMass(GetBody(), &mass);
    }
    ~Crate() override { phys::GeomDestroy(m_sphere); }
    dGeomID GetSphere() const { return m_sphere; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    dGeomID m_sphere;
};
inline tkx::Class Crate::s_class = {"Crate", sizeof(Crate), nullptr, &ai::PhysicObj::StaticClass};

class CratePrototypeInfo : public ai::PhysicObjPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Crate(this); }
    void SetRadii(float intersection, float look)
    {
        m_intersectionRadius = intersection;
        m_lookRadius = look;
    }
    void SetUpdating(bool updating) { m_isUpdating = updating; }
};

// The record factory of a prototype manager that knows the class "Crate".
inline ai::PrototypeInfo* MakeCrateRecord(const CStr& className)
{
    return className == "Crate" ? new CratePrototypeInfo : nullptr;
}

}  // namespace test
