// A live world for the physical-object tests: the physics worlds, a DynamicScene, a 4 x 4 grid
// of collision cells made current, a global container and a prototype manager whose factory
// knows the test class "Crate": a physical object with one sphere of radius 1 and mass 1 in its
// own space.
#pragma once
#include "Core/Kernel.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/CollisionCells.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "Physics/Geom.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <ode/ode.h>

#include <memory>

namespace livetest {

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

inline ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    return className == "Crate" ? new CratePrototypeInfo : nullptr;
}

inline void RegisterOnce(tkx::Class* cl)
{
    if (!tkx::g_Kernel->FindClass(cl->m_name))
        tkx::g_Kernel->RegisterClass(cl);
}

class LiveWorld : public ::testing::Test {
protected:
    LiveWorld()
    {
        testlog::Open();
        RegisterOnce(&Crate::s_class);
        ai::PhysicObj::RegisterProperties();
        ai::InitPhysicsWorlds();
        scene = std::make_unique<ai::DynamicScene>();
        ai::DynamicScene::MakeCurrent(scene.get());
        container->SetGlobal();
        ai::SetPrototypeManager(&prototypes);
        cells.Build(4);
        SetCollisionCells(&cells);
        folder.Write("Objects.xml", "<Prototypes><Item Class=\"Crate\" Name=\"crate\"/>"
                                    "<Item Class=\"Crate\" Name=\"other\"/></Prototypes>");
        prototypes.LoadFromFile((folder / "Objects.xml").c_str());
        crate = Record("crate");
        crate->SetRadii(2.0f, 0.0f);
    }
    ~LiveWorld() override
    {
        container.reset();
        ai::SetPrototypeManager(nullptr);
        SetCollisionCells(nullptr);
        ai::DynamicScene::MakeCurrent(nullptr);
        scene.reset();
        ai::DestroyPhysicsWorlds();
    }

    CratePrototypeInfo* Record(const char* name)
    {
        return static_cast<CratePrototypeInfo*>(prototypes.GetPrototypeInfo(prototypes.GetPrototypeIdByName(name)));
    }
    // A built crate in the container at the position.
    Crate* NewCrate(const CVector& position, const CratePrototypeInfo* record = nullptr)
    {
        auto* object = static_cast<Crate*>((record ? record : crate)->CreateObject());
        container->AddObject(object);
        object->SetPosition(position);
        object->BuildIfNeeded();
        object->PostBuildIfNeeded();
        return object;
    }
    CollisionCell& Cell(int x, int z) { return *cells.GetCollisionCell(x, z); }
    void Tick(float step = 0.04f)
    {
        scene->Collide(step, ai::g_World);
        scene->Step(step, ai::g_World);
        cells.Update();
    }

    test::AssertRecorder asserts;
    ai::PrototypeManager prototypes{&MakeRecord};
    std::unique_ptr<ai::ObjContainer> container = std::make_unique<ai::ObjContainer>();
    std::unique_ptr<ai::DynamicScene> scene;
    CollisionCells cells;
    test::TempFolder folder;
    CratePrototypeInfo* crate = nullptr;
};

}  // namespace livetest
