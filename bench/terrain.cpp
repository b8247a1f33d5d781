// Terrain and space benchmarks: the layer's y-terrain against the library's own height field
// over the same grid (sphere, box, capsule); a 1,000-unit ray marched in segments over the
// y-terrain against one cell-range query (the z-terrain, which is not marched, turned to the
// same ground); a pass over a hash space of 5,000 geoms with 90 % disabled, the layer's
// removed-from-space lists against the library's flag-only disabling.
#include "Physics/Collide.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"
#include "Physics/Terrain.h"

#include <benchmark/benchmark.h>
#include <ode/ode.h>

#include <cmath>
#include <vector>

namespace {

constexpr int NODES = 64;
constexpr float LENGTH = NODES * 8;

std::vector<float> Hill()
{
    std::vector<float> heights(NODES * NODES);
    for (int j = 0; j < NODES; ++j)
        for (int i = 0; i < NODES; ++i) {
            const float dx = i * 8 - LENGTH / 2, dz = j * 8 - LENGTH / 2;
            heights[i + j * NODES] = 24 * std::exp(-(dx * dx + dz * dz) / (2 * 60 * 60));
        }
    return heights;
}

dGeomID Shape(int kind)
{
    switch (kind) {
    case 0: return dCreateSphere(nullptr, 1);
    case 1: return dCreateBox(nullptr, 2, 2, 2);
    default: return dCreateCapsule(nullptr, 0.5, 2);
    }
}

void Collisions(benchmark::State& state, bool layer)
{
    phys::StartLibrary();
    const std::vector<float> heights = Hill();
    const dGeomID ours = phys::TerrainYCreate(nullptr, heights.data(), LENGTH, NODES, true, false);
    dGeomID terrain = ours;
    dHeightfieldDataID data = nullptr;
    if (!layer) {
        // The library's field is centred on its position and samples n x n nodes over n - 1 cells.
        data = dGeomHeightfieldDataCreate();
        dGeomHeightfieldDataBuildSingle(data, heights.data(), 0, LENGTH - 8, LENGTH - 8, NODES, NODES, 1, 0, 1, 0);
        terrain = dCreateHeightfield(nullptr, data, 1);
        dGeomSetPosition(terrain, (LENGTH - 8) / 2, 0, (LENGTH - 8) / 2);
    }
    const dGeomID shape = Shape(static_cast<int>(state.range(0)));
    const float x = 200, z = 230;
    dGeomSetPosition(shape, x, phys::TerrainYPointDepth(ours, x, 0, z) + 0.6, z);
    dContactGeom contacts[16];
    long total = 0;
    for (auto _ : state) {
        const int count = layer ? phys::Collide(shape, terrain, 16, contacts, sizeof contacts[0])
                                : dCollide(shape, terrain, 16, contacts, sizeof contacts[0]);
        total += count;
        benchmark::DoNotOptimize(count);
    }
    state.counters["contacts"] = benchmark::Counter(static_cast<double>(total) / state.iterations());
    state.counters["contacts/us"] = benchmark::Counter(static_cast<double>(total) * 1e-6, benchmark::Counter::kIsRate);
    dGeomDestroy(shape);
    phys::GeomDestroy(ours);
    if (data) {
        phys::GeomDestroy(terrain);
        dGeomHeightfieldDataDestroy(data);
    }
}
void BM_LayerTerrainY(benchmark::State& state) { Collisions(state, true); }
void BM_LibraryHeightfield(benchmark::State& state) { Collisions(state, false); }
BENCHMARK(BM_LayerTerrainY)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_LibraryHeightfield)->Arg(0)->Arg(1)->Arg(2);

void LongRay(benchmark::State& state, bool marched)
{
    phys::StartLibrary();
    const std::vector<float> heights = Hill();
    const dGeomID terrain = marched ? phys::TerrainYCreate(nullptr, heights.data(), LENGTH, NODES, false, false)
                                    : phys::TerrainZCreate(nullptr, heights.data(), LENGTH, NODES, false, false);
    const dGeomID ray = dCreateRay(nullptr, 1000);
    // Low over the ground, so the hill is met after about 150 units.
    if (marched)
        dGeomRaySet(ray, 1, 4, 257, 0.7071, -0.001, 0.7071);
    else
        dGeomRaySet(ray, 1, 257, 4, 0.7071, 0.7071, -0.001);
    dContactGeom contact;
    for (auto _ : state)
        benchmark::DoNotOptimize(phys::Collide(ray, terrain, 1, &contact, sizeof contact));
    dGeomDestroy(ray);
    phys::GeomDestroy(terrain);
}
void BM_RayMarchedSegments(benchmark::State& state) { LongRay(state, true); }
void BM_RayOneCellRange(benchmark::State& state) { LongRay(state, false); }
BENCHMARK(BM_RayMarchedSegments);
BENCHMARK(BM_RayOneCellRange);

void Nothing(void*, dGeomID, dGeomID) {}

void DisabledPass(benchmark::State& state, bool layer)
{
    phys::StartLibrary();
    const dSpaceID space = dHashSpaceCreate(nullptr);
    for (int i = 0; i < 5000; ++i) {
        const dGeomID sphere = dCreateSphere(space, 0.4);
        dGeomSetPosition(sphere, (i % 70) * 3.0, 0, (i / 70) * 3.0);
        if (i % 10 != 0) {
            if (layer)
                phys::GeomDisable(sphere);
            else
                dGeomDisable(sphere);
        }
    }
    for (auto _ : state) {
        if (layer)
            phys::SpaceCollide(space, nullptr, Nothing);
        else
            dSpaceCollide(space, nullptr, Nothing);
    }
    phys::SpaceDestroy(space);
}
void BM_PassDisabledOutOfSpace(benchmark::State& state) { DisabledPass(state, true); }
void BM_PassDisabledFlagOnly(benchmark::State& state) { DisabledPass(state, false); }
BENCHMARK(BM_PassDisabledOutOfSpace);
BENCHMARK(BM_PassDisabledFlagOnly);

}  // namespace

BENCHMARK_MAIN();
