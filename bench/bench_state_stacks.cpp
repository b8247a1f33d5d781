// The render-state stacks: 10^6 PushAndSet/Pop pairs of the blend-mode group with the value
// already in place (every state a cache hit) and with a changing value (alpha blending on with
// its two factors, then off again), against the same render states set one by one through the
// cached SetRenderState in the same run. The "allocations" counter counts kernel-heap
// allocations per pair; the stacks make none.
#include "Engine/DeviceValues.h"
#include "dxrender9/CDevice.h"
#include "support/d3d9gl/RecordingDeviceBench.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kPairs = 1000000;

// A device brought up on the recording backend, its call log counting only.
testsupport::RecordingDeviceBench& Instance() { return testsupport::RecordingDeviceBench::Instance(); }

void Report(benchmark::State& state, long allocationsBefore, size_t layerCallsBefore)
{
    state.counters["allocations"] = benchmark::Counter(double(Instance().allocations.Total() - allocationsBefore),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["layer calls"] = benchmark::Counter(double(Instance().recording.Log().Total() - layerCallsBefore),
                                                       benchmark::Counter::kAvgIterations);
}

void StackUnchanged(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    const long before = Instance().allocations.Total();
    const size_t calls = Instance().recording.Log().Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(device->PushAndSetBlendMode(tkx::kBlendOff));
        benchmark::DoNotOptimize(device->PopBlendMode());
    }
    Report(state, before, calls);
}

void StackChanging(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    const long before = Instance().allocations.Total();
    const size_t calls = Instance().recording.Log().Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(device->PushAndSetBlendMode(tkx::kBlendAlpha));
        benchmark::DoNotOptimize(device->PopBlendMode());
    }
    Report(state, before, calls);
}

void RenderStatesUnchanged(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    const long before = Instance().allocations.Total();
    const size_t calls = Instance().recording.Log().Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0));
        benchmark::DoNotOptimize(device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0));
    }
    Report(state, before, calls);
}

void RenderStatesChanging(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    const long before = Instance().allocations.Total();
    const size_t calls = Instance().recording.Log().Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1));
        benchmark::DoNotOptimize(device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA));
        benchmark::DoNotOptimize(device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA));
        benchmark::DoNotOptimize(device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0));
    }
    Report(state, before, calls);
}

BENCHMARK(StackUnchanged)->Iterations(kPairs);
BENCHMARK(RenderStatesUnchanged)->Iterations(kPairs);
BENCHMARK(StackChanging)->Iterations(kPairs);
BENCHMARK(RenderStatesChanging)->Iterations(kPairs);

}  // namespace

BENCHMARK_MAIN();
