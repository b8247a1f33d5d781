// Decal placement against the facing test alone. Both run over the same 5000-triangle grid
// (50 x 50 cells, every triangle facing up) and the same 1000 placements of 2 x 2 decals at
// fixed random points: AddDecal clips every facing triangle against the decal's box, stores
// the pieces in the ring (a device on the OpenGL backend holds the pool fields) and evicts the
// oldest decals; the baseline only computes each triangle's normal and its facing test. The
// figure is the CPU time per placement; the ratio is the cost of clipping and storing over the
// bare loop. Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include "Core/Kernel.h"
#include "Engine/Decals.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "support/DecalGrid.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kCells = 50;  // 5000 triangles
constexpr int kPlacements = 1000;

struct Workload {
    Workload() : grid(testsupport::FlatDecalGrid(kCells))
    {
        std::mt19937 random(69);
        std::uniform_real_distribution<float> coordinate(1.0f, float(kCells) - 1.0f);
        for (int i = 0; i < kPlacements; ++i)
            decals.push_back(testsupport::DownwardDecal({coordinate(random), 0.0f, coordinate(random)}, 2.0f));
    }
    testsupport::DecalGrid grid;
    std::vector<tkx::DecalRecord> decals;
};

const Workload& SharedWorkload()
{
    static const Workload workload;
    return workload;
}

tkx::CDevice* SharedDevice()
{
    static tkx::StandaloneDevice device(64, 64, "decals");
    return device.Get();
}

int g_key;

// CPU time per placement, printed in SI units (us).
benchmark::Counter PerPlacement(const benchmark::State& state)
{
    return benchmark::Counter(double(kPlacements) * double(state.iterations()),
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AddDecal(benchmark::State& state)
{
    tkx::CDevice* device = SharedDevice();
    if (!device) {
        state.SkipWithError("no render device");
        return;
    }
    const Workload& work = SharedWorkload();
    const tkx::DecalMesh mesh = work.grid.Mesh(&g_key);
    for (auto _ : state) {
        tkx::Decals decals(device);
        for (const tkx::DecalRecord& decal : work.decals)
            decals.AddDecal(decal, mesh);
        benchmark::DoNotOptimize(decals.GetEntries().size());
    }
    state.counters["per_placement"] = PerPlacement(state);
}

void BM_FacingTestOnly(benchmark::State& state)
{
    const Workload& work = SharedWorkload();
    const tkx::DecalMesh mesh = work.grid.Mesh(&g_key);
    const auto* positions = reinterpret_cast<const CVector*>(mesh.vertices);
    for (auto _ : state) {
        int facing = 0;
        for (const tkx::DecalRecord& decal : work.decals)
            for (int t = 0; t < mesh.triangleCount; ++t) {
                const int32_t* corners = mesh.indices + 3 * t;
                const CVector& p0 = positions[corners[0]];
                const CVector n = (positions[corners[1]] - p0).Cross(positions[corners[2]] - p0);
                facing += n.Dot(decal.axis) > 0.25f * n.Length() ? 1 : 0;
            }
        benchmark::DoNotOptimize(facing);
    }
    state.counters["per_placement"] = PerPlacement(state);
}

}  // namespace

// Interleaved, so that both see the same machine load.
BENCHMARK(BM_AddDecal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacingTestOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddDecal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacingTestOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
