// The ray queries of the live world. TraceRay with 1,000-unit rays over 2,000 physical objects
// spread on a grid of 16 x 16 collision cells, against a brute-force dCollide of the same ray
// with every object's geom in the same run.
#include "Core/Random.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/landscape/GeomObject.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "support/CrateWorld.h"

#include <benchmark/benchmark.h>
#include <ode/ode.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kCells = 16;
constexpr int kObjects = 2000;
constexpr float kRayLength = 1000.0f;

// The crates at random points of the grid.
struct World : test::CrateWorld {
    World() : test::CrateWorld(kCells)
    {
        RegisterLandscapeClasses();
        tkx::SRand(7);
        for (int i = 0; i < kObjects; ++i)
            barrels.push_back(NewCrate(RandomPoint()));
        ray.reset(ai::RayGeom::Create(nullptr, nullptr, kRayLength));
    }
    static CVector RandomPoint()
    {
        const float side = kCells * 128.0f;
        return {side * float(tkx::Rand()) / 32768.0f, 0.0f, side * float(tkx::Rand()) / 32768.0f};
    }

    std::vector<test::Crate*> barrels;
    std::unique_ptr<ai::RayGeom> ray;
};

World& TheWorld()
{
    static World world;
    return world;
}

struct Shot {
    CVector start;
    CVector direction;
};

// The same horizontal rays for both benchmarks.
std::vector<Shot> Shots()
{
    tkx::SRand(11);
    std::vector<Shot> shots;
    for (int i = 0; i < 256; ++i) {
        const float angle = 6.2831853f * float(tkx::Rand()) / 32768.0f;
        shots.push_back({World::RandomPoint(), {std::cos(angle), 0.0f, std::sin(angle)}});
    }
    return shots;
}

void Aim(World& world, const Shot& shot)
{
    world.ray->SetStart(shot.start);
    world.ray->SetDirection(shot.direction);
}

void BM_TraceRay(benchmark::State& state)
{
    World& world = TheWorld();
    const std::vector<Shot> shots = Shots();
    size_t next = 0;
    size_t hits = 0;
    dContact hit;
    for (auto _ : state) {
        Aim(world, shots[next++ % shots.size()]);
        hits += world.scene->TraceRay(world.ray.get(), &hit, false, false, false, false, nullptr, false, false);
    }
    state.counters["hits"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TraceRay);

// The nearest contact of the ray with every object's geom.
void BM_BruteForceCollideWithEveryGeom(benchmark::State& state)
{
    World& world = TheWorld();
    const std::vector<Shot> shots = Shots();
    size_t next = 0;
    size_t hits = 0;
    for (auto _ : state) {
        const Shot& shot = shots[next++ % shots.size()];
        Aim(world, shot);
        dReal best = 1e30;
        for (test::Crate* barrel : world.barrels) {
            dContactGeom contacts[8];
            const int count = dCollide(world.ray->GetGeom(), barrel->GetSphere(), 8, contacts, sizeof(dContactGeom));
            for (int i = 0; i < count; ++i)
                best = std::min(best, contacts[i].depth);
        }
        hits += best < 1e30;
    }
    state.counters["hits"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BruteForceCollideWithEveryGeom);

}  // namespace

BENCHMARK_MAIN();
