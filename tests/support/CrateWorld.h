// A live world of crates (support/Crate.h) for tests and benchmarks: the physics worlds, a
// DynamicScene and a square grid of collision cells made current, a global container and a
// prototype manager whose records "crate" and "other" make crates (a factory that knows more
// classes than "Crate" may be given). Everything is undone in reverse order when it goes.
#pragma once
#include "Engine/landscape/CollisionCells.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/PhysicBodies/CollisionMeshCache.h"
#include "support/Crate.h"
#include "support/TempFolder.h"

#include <memory>

namespace test {

class CrateWorld {
public:
    explicit CrateWorld(int cellsPerSide, ai::PrototypeManager::RecordFactory factory = &MakeCrateRecord)
        : prototypes(factory)
    {
        ai::PhysicObj::RegisterProperties(nullptr);
        ai::InitPhysicsWorlds();
        scene = std::make_unique<ai::DynamicScene>();
        ai::DynamicScene::MakeCurrent(scene.get());
        container->SetGlobal();
        ai::SetPrototypeManager(&prototypes);
        cells.Build(cellsPerSide);
        SetCollisionCells(&cells);
        folder.Write("Objects.xml", "<Prototypes><Item Class=\"Crate\" Name=\"crate\"/>"
                                    "<Item Class=\"Crate\" Name=\"other\"/></Prototypes>");
        prototypes.LoadFromFile((folder / "Objects.xml").c_str());
        crate = Record("crate");
    }
    ~CrateWorld()
    {
        container.reset();
        ai::SetPrototypeManager(nullptr);
        SetCollisionCells(nullptr);
        ai::DynamicScene::MakeCurrent(nullptr);
        scene.reset();
        // The part models' collision copies, which the game logic frees when it goes.
        ai::ReleaseCollisionMeshCache();
        ai::DestroyPhysicsWorlds();
    }
    CrateWorld(const CrateWorld&) = delete;
    CrateWorld& operator=(const CrateWorld&) = delete;

    CratePrototypeInfo* Record(const char* name)
    {
        return static_cast<CratePrototypeInfo*>(prototypes.GetPrototypeInfo(prototypes.GetPrototypeIdByName(name)));
    }
    // A built crate in the container at the position, made by the record ("crate" when none).
    Crate* NewCrate(const CVector& position, const CratePrototypeInfo* record = nullptr)
    {
        auto* object = static_cast<Crate*>((record ? record : crate)->CreateObject());
        container->AddObject(object);
        object->SetPosition(position);
        object->BuildIfNeeded();
        object->PostBuildIfNeeded();
        return object;
    }

    ai::PrototypeManager prototypes;
    std::unique_ptr<ai::ObjContainer> container = std::make_unique<ai::ObjContainer>();
    std::unique_ptr<ai::DynamicScene> scene;
    CollisionCells cells;
    TempFolder folder;
    CratePrototypeInfo* crate = nullptr;
};

}  // namespace test
