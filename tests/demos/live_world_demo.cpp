// live_world_demo: a live world on a terrain grid of 4 x 4 collision cells. It drops 100 boxes
// (a stand-in class of physical object with its own space) from above a hill, steps the world
// in physics ticks of 0.04 s and prints, once per simulated second, how many bodies are awake
// and asleep, how many own spaces are out of the collision pass, the active cells and the
// pairs of the last pass. Argument: the simulated seconds (default 20).
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/landscape/GeomObject.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"
#include "Physics/Geom.h"
#include "Physics/Terrain.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ode/ode.h>
#include <vector>

namespace {

// Builds a physics world by hand, with terrain, collision cells and an object container, lets
// boxes fall on it and prints a census each simulated second. Each tick collides, deletes deferred
// objects, steps the bodies and updates the cells, in that order. The boxes are remembered by id
// and looked up through the global container, which must therefore be in place before they are
// made. Setup and teardown mirror each other: the physics worlds come before the things that live
// in them and go last.
constexpr int kCells = 4;
constexpr int kNodes = kCells * 16;
constexpr float kStep = 0.04f;

class Box : public ai::PhysicObj {
public:
    // The own space must exist before the geom can join it, so the geom is created outside any
    // space and added afterwards. The total mass is 50, which for edges of 2 gives a moment of
    // inertia of 50 / 12 * (4 + 4), about 33.3, on each axis. Auto-disabling is what lets a
    // resting box count as asleep.
    explicit Box(const ai::PhysicObjPrototypeInfo* prototype) : ai::PhysicObj(prototype)
    {
        CreateSpace(false);
        m_geom = dCreateBox(nullptr, 2, 2, 2);
        phys::SpaceAdd(GetOwnSpace(), m_geom);
        phys::GeomSetData(m_geom, this);
        dGeomSetBody(m_geom, GetBody());
        dMass mass;
        dMassSetBoxTotal(&mass, 50, 2, 2, 2);
        dBodySetMass(GetBody(), &mass);
        SetAutoDisable(true, 0.3f, 0.3f, 10);
    }
    ~Box() override { phys::GeomDestroy(m_geom); }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }

private:
    dGeomID m_geom;
};
tkx::Class Box::s_class = {"DemoBox", sizeof(Box), nullptr, &ai::PhysicObj::StaticClass};

class BoxPrototype : public ai::PhysicObjPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Box(this); }
};

// A hill in the middle of the level, 40 units high.
float HillHeight(float x, float z)
{
    // The level is 4 * 128 = 512 units wide, so the top is at (256, 256). At 140 units from it the
    // height is 40 / e, about 14.7, and at the corners it is nearly zero.
    const float centre = kCells * 128 * 0.5f;
    const float d2 = ((x - centre) * (x - centre) + (z - centre) * (z - centre)) / (140.0f * 140.0f);
    return 40.0f * std::exp(-d2);
}

struct Census {
    int awake = 0;
    int asleep = 0;
    int suspended = 0;
};

// Each box is either awake or asleep, so those two add up to the number of ids; suspended is
// counted separately and can overlap with them. Every id must still name a living object, as the
// lookup is used unchecked.
Census Count(const std::vector<ai::ObjId>& ids)
{
    Census census;
    for (const ai::ObjId id : ids) {
        auto* box = static_cast<ai::PhysicObj*>(ai::theObjects->GetEntityByObjId(id));
        (box->IsEnabled() ? census.awake : census.asleep) += 1;
        // In ODE a space is itself a geom, which makes this cast valid.
        if (!phys::GeomIsEnabled(reinterpret_cast<dGeomID>(box->GetOwnSpace())))
            ++census.suspended;
    }
    return census;
}

int ActiveCells(const CollisionCells& cells)
{
    int active = 0;
    for (int x = 0; x < cells.GetSize(); ++x)
        for (int z = 0; z < cells.GetSize(); ++z)
            active += cells.GetCollisionCell(x, z)->m_active ? 1 : 0;
    return active;
}

}  // namespace

int main(int argc, char** argv)
{
    // Text that is not a number reads as 0 and is raised to 1, so at least one row is printed.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    RegisterLandscapeClasses();
    tkx::g_Kernel->RegisterClass(&Box::s_class);
    ai::PhysicObj::RegisterProperties(nullptr);
    ai::InitPhysicsWorlds();
    auto scene = std::make_unique<ai::DynamicScene>();
    ai::DynamicScene::MakeCurrent(scene.get());
    auto container = std::make_unique<ai::ObjContainer>();
    container->SetGlobal();
    CollisionCells cells;
    cells.Build(kCells);
    SetCollisionCells(&cells);

    std::vector<float> heights(size_t(kNodes) * kNodes);
    // x runs fastest: index 129 is i = 1, j = 2, the height at x = 8, z = 16.
    for (int j = 0; j < kNodes; ++j)
        for (int i = 0; i < kNodes; ++i)
            heights[size_t(i + j * kNodes)] = HillHeight(i * 8.0f, j * 8.0f);
    auto* terrain = static_cast<GeomObject*>(tkx::g_Kernel->New("GeomObjectLandscape"));
    terrain->SetGeom(phys::TerrainYCreate(ai::g_MainCollisionSpace, heights.data(), kNodes * 8.0f, kNodes, true, false));
    phys::GeomEnable(terrain->GetGeom());

    // The fixed seed gives the same drop positions on each run.
    tkx::SRand(98);
    BoxPrototype prototype;
    std::vector<ai::ObjId> boxes;
    for (int i = 0; i < 100; ++i) {
        ai::Obj* box = prototype.CreateObject();
        boxes.push_back(container->AddObject(box));
        const float x = 96.0f + 320.0f * float(tkx::Rand()) / 32768.0f;
        const float z = 96.0f + 320.0f * float(tkx::Rand()) / 32768.0f;
        // Ten layers three units apart start 10 to 37 units above the ground; box 7 starts 31
        // above it.
        static_cast<ai::PhysicObj*>(box)->SetPosition({x, HillHeight(x, z) + 10.0f + float(i % 10) * 3.0f, z});
        box->BuildIfNeeded();
        box->PostBuildIfNeeded();
    }

    std::printf("%5s %6s %6s %10s %12s %6s\n", "time", "awake", "asleep", "suspended", "active cells", "pairs");
    // Rounded, since 0.04 has no exact float form and a quotient just under 25 would otherwise be
    // cut to 24.
    const int ticksPerSecond = int(std::lround(1.0f / kStep));
    for (int tick = 1; tick <= seconds * ticksPerSecond; ++tick) {
        scene->Collide(kStep, ai::g_World);
        scene->DeleteDeferredObjects();
        scene->Step(kStep, ai::g_World);
        cells.Update();
        if (tick % ticksPerSecond == 0) {
            const Census census = Count(boxes);
            std::printf("%4ds %6d %6d %10d %12d %6d\n", tick / ticksPerSecond, census.awake, census.asleep,
                        census.suspended, ActiveCells(cells), ai::g_CollisionPairs);
        }
    }

    // Reset by hand because the boxes were built from prototype, a later local that would
    // otherwise be destroyed before the container.
    container.reset();
    terrain->FreeGeom();
    delete terrain;
    SetCollisionCells(nullptr);
    ai::DynamicScene::MakeCurrent(nullptr);
    scene.reset();
    ai::DestroyPhysicsWorlds();
    return 0;
}
