// The render device's state cache: SetRenderState with the cached value (the hit path, no
// Direct3D call), with alternating values (every call reaches the layer), and the same calls
// made straight into the recording layer, 10^7 calls each. The "allocations" counter counts
// kernel-heap allocations per call; the hit path makes none.
#include "dxrender9/CDevice.h"
#include "support/d3d9gl/RecordingDeviceBench.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kCalls = 10000000;

// A device brought up on the recording backend, its call log counting only.
testsupport::RecordingDeviceBench& Instance() { return testsupport::RecordingDeviceBench::Instance(); }

void Report(benchmark::State& state, long allocationsBefore)
{
    state.counters["allocations"] = benchmark::Counter(double(Instance().allocations.Total() - allocationsBefore),
                                                       benchmark::Counter::kAvgIterations);
}

void CachedValue(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    device->SetRenderState(D3DRS_ZENABLE, 1);
    const long before = Instance().allocations.Total();
    for (auto _ : state)
        benchmark::DoNotOptimize(device->SetRenderState(D3DRS_ZENABLE, 1));
    Report(state, before);
}

void AlternatingValues(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    uint32_t value = 0;
    const long before = Instance().allocations.Total();
    for (auto _ : state) {
        value ^= 1;
        benchmark::DoNotOptimize(device->SetRenderState(D3DRS_ZENABLE, value));
    }
    Report(state, before);
}

void StraightIntoTheLayer(benchmark::State& state)
{
    IDirect3DDevice9* layer = Instance().device->GetD3DDevice();
    uint32_t value = 0;
    const long before = Instance().allocations.Total();
    for (auto _ : state) {
        value ^= 1;
        benchmark::DoNotOptimize(layer->SetRenderState(D3DRS_ZENABLE, value));
    }
    Report(state, before);
}

BENCHMARK(CachedValue)->Iterations(kCalls);
BENCHMARK(AlternatingValues)->Iterations(kCalls);
BENCHMARK(StraightIntoTheLayer)->Iterations(kCalls);

}  // namespace

BENCHMARK_MAIN();
