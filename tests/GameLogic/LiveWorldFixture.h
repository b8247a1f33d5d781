// A live world for the physical-object tests: the physics worlds, a DynamicScene, a 4 x 4 grid
// of collision cells made current, a global container and a prototype manager whose factory
// knows the test class "Crate" (support/Crate.h).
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
#include "support/Crate.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <ode/ode.h>

#include <memory>

namespace livetest {

using test::Crate;
using test::CratePrototypeInfo;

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
        ai::PhysicObj::RegisterProperties(nullptr);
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
    ai::PrototypeManager prototypes{&test::MakeCrateRecord};
    std::unique_ptr<ai::ObjContainer> container = std::make_unique<ai::ObjContainer>();
    std::unique_ptr<ai::DynamicScene> scene;
    CollisionCells cells;
    test::TempFolder folder;
    CratePrototypeInfo* crate = nullptr;
};

}  // namespace livetest
