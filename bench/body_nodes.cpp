// The physics step of 2,000 simple objects falling onto a flat ground, with the scene nodes of
// their bodies following them (node moves, their grid relinks and the scene graph's updates) and
// their collision cells relinked, against the same objects without nodes, in the same run: ms per
// step of 200 steps from the drop, and the ratio of the two. The objects are boxes of the test
// model prim3 (support/BodyModels.h) on a grid of 16 x 16 collision cells.
//
//   build/bench/body_nodes [rounds]
#include "Core/Kernel.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "Physics/Geom.h"
#include "support/BodyModels.h"
#include "support/CrateWorld.h"

#include <ode/ode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kCells = 16;
constexpr int kObjects = 2000;
constexpr int kSteps = 200;
constexpr float kStep = 0.02f;

class Box final : public ai::SimplePhysicObj {
public:
    using SimplePhysicObj::SimplePhysicObj;
};

class BoxRecord final : public ai::SimplePhysicObjPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override
    {
        SetBodyType(ai::BODY_BOX);
        return SimplePhysicObjPrototypeInfo::LoadFromXml(file, node);
    }
    ai::Obj* CreateObject() const override { return new Box(this); }
};

ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    return className == "Box" ? new BoxRecord : test::MakeCrateRecord(className);
}

// The models and the scene before the live world, which finds the body classes by name.
struct Classes {
    Classes()
    {
        for (tkx::Class* cl : {ai::PhysicObj::StaticClass(), ai::SimplePhysicObj::StaticClass(),
                               ai::PhysicBody::StaticClass(), ai::SimplePhysicBody::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        ai::PhysicBody::RegisterProperties();
    }
};

struct BoxWorld : test::BodyModels, Classes, test::CrateWorld {
    BoxWorld() : test::CrateWorld(kCells, &MakeRecord)
    {
        const std::string path = folder.Write(
            "Boxes.xml", "<Prototypes><Item Class='Box' Name='box' ModelFile='prim3' Mass='20'/></Prototypes>");
        prototypes.LoadFromFile(path.c_str());
        prototypes.Refresh(path.c_str());
        record = static_cast<BoxRecord*>(prototypes.GetPrototypeInfo(0));
        ground = dCreatePlane(nullptr, 0, 1, 0, 0);
        phys::SpaceAdd(ai::g_MainCollisionSpace, ground);
    }
    ~BoxWorld()
    {
        container->RemoveAll();
        container->DeleteMarkedObjects();
        phys::GeomDestroy(ground);
    }

    // The objects in rows 32 apart, 2 to 6 above the ground.
    void Drop(bool withNodes)
    {
        for (int i = 0; i < kObjects; ++i) {
            auto* box = static_cast<Box*>(record->CreateObject());
            box->GetPhysicBody()->SetNodeWanted(withNodes);
            container->AddObject(box);
            const float column = float(i % 45), row = float(i / 45);
            box->SetPosition(CVector(16.0f + 45.0f * column, 2.0f + float(i % 5), 16.0f + 45.0f * row));
            box->BuildIfNeeded();
            box->PostBuildIfNeeded();
        }
    }
    void Clear()
    {
        container->RemoveAll();
        container->DeleteMarkedObjects();
        sceneWorld->graph.Update(true);
    }
    float LowestHeight() const
    {
        float lowest = 1e30f;
        const ai::ObjIdTable& objects = container->GetAllObjects();
        for (int slot = objects.GetHead(); slot != -1; slot = objects.GetRecord(slot).next)
            lowest = std::min(lowest, static_cast<const Box*>(objects.GetRecord(slot).obj)->GetPosition().y);
        return lowest;
    }
    void Tick()
    {
        scene->Collide(kStep, ai::g_World);
        scene->Step(kStep, ai::g_World);
        cells.Update();
        container->ProcessQueuedIds();
        sceneWorld->graph.Purge();
    }
    // Milliseconds per step of the drop.
    double MeasureDrop(bool withNodes)
    {
        Drop(withNodes);
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < kSteps; ++step)
            Tick();
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        restingHeight = LowestHeight();
        Clear();
        return elapsed.count() / kSteps;
    }

    BoxRecord* record = nullptr;
    float restingHeight = 0.0f;
    dGeomID ground = nullptr;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    BoxWorld world;
    std::vector<double> withNodes, withoutNodes;
    for (int round = 0; round < rounds; ++round) {
        withNodes.push_back(world.MeasureDrop(true));
        withoutNodes.push_back(world.MeasureDrop(false));
        std::printf("round %d: %.3f ms a step with nodes, %.3f without; the lowest box at the end at %.2f\n",
                    round + 1, withNodes.back(), withoutNodes.back(), world.restingHeight);
    }
    const double nodes = Median(withNodes), bare = Median(withoutNodes);
    std::printf("%d objects, %d steps of %.0f ms: %.3f ms a step with nodes, %.3f without, ratio %.2f\n", kObjects,
                kSteps, double(kStep) * 1000.0, nodes, bare, nodes / bare);
    return 0;
}
