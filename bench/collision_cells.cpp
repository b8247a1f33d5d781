// The landscape's collision cells. The per-update re-evaluation on a level of 64 x 64 cells with
// 500 linked objects of which 20 move to a neighbouring cell every frame, against re-evaluating
// every cell each frame (what the evaluation costs without dirty flags); and one collision pass
// over a level of 16,384 static boxes with 500 moving spheres, the statics enabled by the cells
// under the movers, against every static enabled.
#include "Core/Random.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/landscape/GeomObject.h"
#include "Physics/Collide.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"
#include "support/world/CellObjectsDouble.h"

#include <benchmark/benchmark.h>
#include <ode/ode.h>

#include <memory>
#include <vector>

namespace {

constexpr int kLevelSize = 64;
// Two by two boxes in each cell, so 64 * 64 * 4 = 16,384 in the level.
constexpr int kStaticsPerSide = 2;
constexpr int kObjects = 500;
constexpr int kMovesPerFrame = 20;
constexpr float kCellSize = CollisionCells::kCellSize;

struct Level {
    Level()
    {
        phys::StartLibrary();
        space = dHashSpaceCreate(nullptr);
        cells.Build(kLevelSize);
        SetCollisionCells(&cells);
        const float step = kCellSize / kStaticsPerSide;
        for (int z = 0; z < kLevelSize; ++z)
            for (int x = 0; x < kLevelSize; ++x)
                for (int i = 0; i < kStaticsPerSide * kStaticsPerSide; ++i) {
                    auto* wrapper = new GeomObjectStatics();
                    // i runs from 0 to 3, its remainder giving the column and its quotient the
                    // row. For i = 3 both are 1, so the centre lies 1.5 steps from the cell's
                    // corner along x and z.
                    const dGeomID box = dCreateBox(space, 20, 10, 20);
                    phys::GeomSetPosition(box, x * kCellSize + (i % kStaticsPerSide + 0.5f) * step, 0,
                                          z * kCellSize + (i / kStaticsPerSide + 0.5f) * step);
                    wrapper->SetGeom(box);
                    wrapper->SetDestroyGeom(false);
                    cells.GetCollisionCell(x, z)->m_geomObjects.insert(wrapper);
                    statics.push_back(wrapper);
                }
        // A fixed seed, so that each run starts from the same placement of the objects.
        tkx::SRand(5);
        for (int id = 0; id < kObjects; ++id) {
            movers.push_back(std::make_unique<test::FakeCellObject>());
            movers.back()->awake = true;
            // A plain pointer into movers. It stays good while that vector grows, because the
            // objects are held by unique_ptr and don't move with it.
            objects.objects[id] = movers.back().get();
            spheres.push_back(dCreateSphere(space, 3));
            cellOf.push_back({tkx::Rand() % kLevelSize, tkx::Rand() % kLevelSize});
            // Has to follow the pushes above, since Link looks up both the sphere and the cell by
            // id.
            Link(id);
        }
        // Evaluates the cells once here, so that the work of the first linking does not fall into
        // the first measured update.
        cells.Update();
    }
    ~Level()
    {
        // The global pointer is cleared before the cells go, and the spheres are destroyed before
        // the space that holds them.
        SetCollisionCells(nullptr);
        cells.Destroy();
        for (dGeomID sphere : spheres)
            phys::GeomDestroy(sphere);
        phys::SpaceDestroy(space);
    }
    // Links the object into its cell and puts its sphere on a static there.
    void Link(int id)
    {
        const auto [x, z] = cellOf[id];
        cells.GetCollisionCell(x, z)->AddObjectId(id);
        phys::GeomSetPosition(spheres[id], x * kCellSize + 32, 0, z * kCellSize + 32);
    }
    // The next objects step to a neighbouring cell.
    void MoveSome()
    {
        for (int i = 0; i < kMovesPerFrame; ++i) {
            // Takes the objects in turn: at 20 a frame, each of the 500 moves once in 25 frames.
            const int id = next++ % kObjects;
            auto& [x, z] = cellOf[id];
            // Must come before x changes: x and z refer into cellOf, and afterwards the old cell
            // could no longer be found.
            cells.GetCollisionCell(x, z)->RemoveObjectId(id);
            // Adds 1 or 2 and wraps at the edge, so from column 63 an object goes to 0 or 1. The
            // row stays the same.
            x = (x + 1 + tkx::Rand() % 2) % kLevelSize;
            Link(id);
        }
    }
    void AllCellsDirty()
    {
        for (int z = 0; z < kLevelSize; ++z)
            for (int x = 0; x < kLevelSize; ++x)
                cells.GetCollisionCell(x, z)->m_dirty = true;
    }

    dSpaceID space = nullptr;
    CollisionCells cells;
    test::FakeCellObjects objects;
    std::vector<std::unique_ptr<test::FakeCellObject>> movers;
    std::vector<GeomObjectStatics*> statics;
    std::vector<dGeomID> spheres;
    std::vector<std::pair<int, int>> cellOf;
    int next = 0;
};

// One level for all four benchmarks, built on the first call. Moves made by one of them carry over
// to the next.
Level& TheLevel()
{
    static Level level;
    return level;
}

void BM_UpdateDirtyCells(benchmark::State& state)
{
    Level& level = TheLevel();
    for (auto _ : state) {
        level.MoveSome();
        level.cells.Update();
    }
}
BENCHMARK(BM_UpdateDirtyCells);

void BM_UpdateEveryCell(benchmark::State& state)
{
    Level& level = TheLevel();
    for (auto _ : state) {
        level.MoveSome();
        // The moves are timed here as in the benchmark above, so the difference is the marking and
        // evaluation of all 4096 cells.
        level.AllCellsDirty();
        level.cells.Update();
    }
}
BENCHMARK(BM_UpdateEveryCell);

// The space's callback for a pair of geoms that may touch. It only counts, so no contact points
// are worked out in the measured time.
void CountPair(void* data, dGeomID, dGeomID)
{
    ++*static_cast<int*>(data);
}

void CollideAll(benchmark::State& state, Level& level)
{
    int pairs = 0;
    for (auto _ : state)
        phys::SpaceCollide(level.space, &pairs, &CountPair);
    // pairs adds up over all iterations; the average turns it into pairs per pass.
    state.counters["pairs"] = benchmark::Counter(double(pairs), benchmark::Counter::kAvgIterations);
}

void BM_SpaceCollideCellDriven(benchmark::State& state)
{
    Level& level = TheLevel();
    // Statics with no users are switched off, and the space leaves disabled geoms out of its pass.
    for (GeomObjectStatics* wrapper : level.statics)
        if (wrapper->GetUsers() == 0)
            wrapper->SetEnabled(false);
    CollideAll(state, level);
}
BENCHMARK(BM_SpaceCollideCellDriven);

void BM_SpaceCollideAllStaticsEnabled(benchmark::State& state)
{
    Level& level = TheLevel();
    for (GeomObjectStatics* wrapper : level.statics)
        wrapper->SetEnabled(true);
    CollideAll(state, level);
    // Puts back the state the cells had set, because the level is shared and a later benchmark or
    // repetition would otherwise start with every static enabled.
    for (GeomObjectStatics* wrapper : level.statics)
        if (wrapper->GetUsers() == 0)
            wrapper->SetEnabled(false);
}
BENCHMARK(BM_SpaceCollideAllStaticsEnabled);

}  // namespace

BENCHMARK_MAIN();
