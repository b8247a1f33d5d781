// The intersection queries and the contact dispatch of the live world. CollectObjectsInSphere
// over 2,000 physical objects spread on a grid of 16 x 16 collision cells, against a brute
// force sphere test over every object's shape in the same run; one object's move with its cell
// relink; and the contact callback's cost per pair against a bare dCollide of the same pair.
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/landscape/GeomObject.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/IntersectionManager.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "Physics/Geom.h"
#include "support/CrateWorld.h"

#include <benchmark/benchmark.h>
#include <ode/ode.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kCells = 16;
constexpr int kObjects = 2000;
constexpr float kQueryRadius = 30.0f;

// The crates at random points of the grid; the query sphere wanders over it.
struct World : test::CrateWorld {
    World() : test::CrateWorld(kCells)
    {
        RegisterLandscapeClasses();
        crate->SetRadii(2.0f, 0.0f);
        tkx::SRand(7);
        for (int i = 0; i < kObjects; ++i)
            barrels.push_back(NewCrate(RandomPoint()));
        query = ai::IntersectionSphere::Create(1, nullptr, kQueryRadius);
    }
    ~World() { delete query; }
    static CVector RandomPoint()
    {
        const float side = kCells * 128.0f;
        return {side * float(tkx::Rand()) / 32768.0f, 0.0f, side * float(tkx::Rand()) / 32768.0f};
    }
    void PlaceQuery(const CVector& point) { phys::GeomSetPosition(query->GetGeom(), point.x, point.y, point.z); }

    std::vector<test::Crate*> barrels;
    ai::IntersectionSphere* query = nullptr;
};

World& TheWorld()
{
    static World world;
    return world;
}

// The same points for every benchmark.
std::vector<CVector> QueryPoints()
{
    tkx::SRand(11);
    std::vector<CVector> points;
    for (int i = 0; i < 256; ++i)
        points.push_back(World::RandomPoint());
    return points;
}

void BM_CollectObjectsInSphere(benchmark::State& state)
{
    World& world = TheWorld();
    const std::vector<CVector> points = QueryPoints();
    ai::IntersectionResult result;
    size_t next = 0;
    size_t found = 0;
    for (auto _ : state) {
        world.PlaceQuery(points[next++ % points.size()]);
        ai::IntersectionManager::CollectObjectsInSphere(result, world.query, {}, false, false);
        found += result.size();
    }
    state.counters["found"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CollectObjectsInSphere);

// The same answer by testing every object's intersection sphere.
void BM_BruteForceOverAllShapes(benchmark::State& state)
{
    World& world = TheWorld();
    const std::vector<CVector> points = QueryPoints();
    std::vector<ai::IntersectionShape*> found;
    size_t next = 0;
    size_t total = 0;
    for (auto _ : state) {
        const CVector centre = points[next++ % points.size()];
        found.clear();
        for (test::Crate* barrel : world.barrels) {
            ai::IntersectionShape* shape = barrel->GetIntersectionShape();
            const float reach = shape->GetRadius() + kQueryRadius;
            if (reach * reach > (shape->GetPosition() - centre).LengthSq())
                found.push_back(shape);
        }
        total += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = benchmark::Counter(double(total), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BruteForceOverAllShapes);

// One object moved to a new point: the body placed, the link sphere's cells relinked.
void BM_MoveWithCellRelink(benchmark::State& state)
{
    World& world = TheWorld();
    const std::vector<CVector> points = QueryPoints();
    test::Crate* barrel = world.barrels.front();
    size_t next = 0;
    for (auto _ : state)
        barrel->SetPosition(points[next++ % points.size()]);
}
BENCHMARK(BM_MoveWithCellRelink);

// The spheres of two barrels placed so that they touch.
std::pair<dGeomID, dGeomID> TouchingPair()
{
    World& world = TheWorld();
    world.barrels[1]->SetPosition({1000, 0, 1000});
    world.barrels[2]->SetPosition({1000, 1.5f, 1000});
    return {world.barrels[1]->GetSphere(), world.barrels[2]->GetSphere()};
}

// The contact callback (dispatch, collision, contact joint) per pair.
void BM_NearCallbackPerPair(benchmark::State& state)
{
    const auto [a, b] = TouchingPair();
    ai::g_CurrentWorld = ai::g_World;
    int pairs = 0;
    for (auto _ : state) {
        ai::DynamicScene::NearCallback(nullptr, a, b);
        if (++pairs == 1000) {
            ai::EmptyContactJointGroup();
            pairs = 0;
        }
    }
    ai::EmptyContactJointGroup();
}
BENCHMARK(BM_NearCallbackPerPair);

void BM_BareCollidePerPair(benchmark::State& state)
{
    const auto [a, b] = TouchingPair();
    dContact contacts[32];
    for (auto _ : state)
        benchmark::DoNotOptimize(dCollide(a, b, 32, &contacts[0].geom, sizeof(dContact)));
}
BENCHMARK(BM_BareCollidePerPair);

}  // namespace

BENCHMARK_MAIN();
