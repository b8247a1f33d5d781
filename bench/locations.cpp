// The checks of locations: 200 locations of radius 10 and a number of moving vehicles (500 and
// more) on a grid of 8 x 8 collision cells. One iteration is one location's UpdateIntersections
// (the intersection query over the cells under its zone, then the enter and leave bookkeeping),
// against a brute-force sphere test of the zone against every vehicle's intersection sphere in
// the same run. After every round of the 200 locations the vehicles move (not timed).
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Engine/landscape/GeomObject.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "support/CrateWorld.h"
#include "support/Rover.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kCells = 8;
constexpr int kLocations = 200;
constexpr float kStep = 3.0f;

ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "Location")
        return new ai::LocationPrototypeInfo;
    if (className == "Vehicle")
        return new test::RoverPrototypeInfo;
    return test::MakeCrateRecord(className);
}

float RandomCoordinate()
{
    return float(kCells * 128) * float(tkx::Rand()) / 32768.0f;
}

// The locations and vehicles at random points; the vehicles wander within the grid.
struct World : test::CrateWorld {
    explicit World(int vehicleCount) : test::CrateWorld(kCells, &MakeRecord)
    {
        RegisterLandscapeClasses();
        if (!tkx::g_Kernel->FindClass(test::Rover::s_class.m_name))
            tkx::g_Kernel->RegisterClass(&test::Rover::s_class);
        folder.Write("Zones.xml", "<Prototypes><Item Class='Location' Name='zone' LookRadius='10'/>"
                                  "<Item Class='Vehicle' Name='rover' IntersectionRadius='2'/></Prototypes>");
        prototypes.AddFromFile((folder / "Zones.xml").c_str());
        tkx::SRand(7);
        for (int i = 0; i < kLocations; ++i)
            locations.push_back(static_cast<ai::Location*>(Make("zone")));
        for (int i = 0; i < vehicleCount; ++i)
            vehicles.push_back(Make("rover"));
    }
    ai::PhysicObj* Make(const char* prototype)
    {
        const int id = prototypes.GetPrototypeIdByName(prototype);
        auto* obj = static_cast<ai::PhysicObj*>(
            container->GetEntityByObjId(container->CreateNewObject(id, "", ai::INVALID_ID, 1000)));
        obj->SetPosition({RandomCoordinate(), 0.0f, RandomCoordinate()});
        return obj;
    }
    void MoveVehicles()
    {
        const float side = float(kCells * 128);
        for (ai::PhysicObj* vehicle : vehicles) {
            CVector position = vehicle->GetPosition();
            position.x = std::clamp(position.x + kStep * (2.0f * float(tkx::Rand()) / 32768.0f - 1.0f), 0.0f, side);
            position.z = std::clamp(position.z + kStep * (2.0f * float(tkx::Rand()) / 32768.0f - 1.0f), 0.0f, side);
            vehicle->SetPosition(position);
        }
    }

    std::vector<ai::Location*> locations;
    std::vector<ai::PhysicObj*> vehicles;
};

// One world per vehicle count, kept for the run.
World& TheWorld(int vehicleCount)
{
    static std::vector<std::unique_ptr<World>> worlds;
    for (const auto& world : worlds)
        if (int(world->vehicles.size()) == vehicleCount)
            return *world;
    // A world at a time: the crate world makes its container and cells the current ones.
    worlds.clear();
    worlds.push_back(std::make_unique<World>(vehicleCount));
    return *worlds.back();
}

template <class Check> void RunChecks(benchmark::State& state, Check check)
{
    World& world = TheWorld(int(state.range(0)));
    size_t next = 0;
    for (auto _ : state) {
        check(world, *world.locations[next]);
        if (++next < world.locations.size())
            continue;
        next = 0;
        state.PauseTiming();
        world.MoveVehicles();
        state.ResumeTiming();
    }
}

void BM_UpdateIntersections(benchmark::State& state)
{
    RunChecks(state, [](World&, ai::Location& location) { location.UpdateIntersections(); });
}
BENCHMARK(BM_UpdateIntersections)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000);

// Every vehicle's intersection sphere against the zone.
void BM_BruteForceOverAllVehicles(benchmark::State& state)
{
    std::vector<ai::ObjId> inside;
    RunChecks(state, [&](World& world, ai::Location& location) {
        const CVector centre = location.GetPosition();
        inside.clear();
        for (ai::PhysicObj* vehicle : world.vehicles) {
            const ai::IntersectionShape* shape = vehicle->GetIntersectionShape();
            const float reach = location.GetRadius() + shape->GetRadius();
            if (reach * reach > (shape->GetPosition() - centre).LengthSq())
                inside.push_back(vehicle->GetId());
        }
        benchmark::DoNotOptimize(inside.data());
    });
}
BENCHMARK(BM_BruteForceOverAllVehicles)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000);

}  // namespace

BENCHMARK_MAIN();
