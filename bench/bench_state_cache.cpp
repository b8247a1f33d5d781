// The render device's state cache: SetRenderState with the cached value (the hit path, no
// Direct3D call), with alternating values (every call reaches the layer), and the same calls
// made straight into the recording layer, 10^7 calls each. The "allocations" counter counts
// kernel-heap allocations per call; the hit path makes none.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"
#include "support/d3d9gl/RecordingDirect3D.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<long> g_allocations{0};
tkx::Kernel::AllocateFn g_kernelAllocate = nullptr;

void* CountingAllocate(size_t size)
{
    ++g_allocations;
    return g_kernelAllocate(size);
}

constexpr int64_t kCalls = 10000000;

// A device brought up on the recording backend, its call log counting only.
struct Bench {
    Bench()
    {
        CVAR(r_fullScreen).SetFromString("no", true);
        CVAR(mt_render_in_separate_thread).SetFromString("no", true);
        tkx::g_Kernel->GetEngineCfg()->m_mainWnd = &window;
        backend.Log().SetKeeping(false);
        device = static_cast<tkx::CDevice*>(tkx::CreateRenderDevice());
        device->AddRef();
        device->EnableThreadSafeGuard(false);
        if (!device->Create() || !device->Init3D())
            std::abort();
        g_kernelAllocate = tkx::g_Kernel->m_allocate;
        tkx::g_Kernel->m_allocate = CountingAllocate;
    }
    ~Bench()
    {
        tkx::g_Kernel->m_allocate = g_kernelAllocate;
        device->Release();
    }
    int window = 0;
    testsupport::RecordingBackend backend;
    tkx::CDevice* device = nullptr;
};

Bench& Instance()
{
    static Bench bench;
    return bench;
}

void Report(benchmark::State& state, long allocationsBefore)
{
    state.counters["allocations"] =
        benchmark::Counter(double(g_allocations - allocationsBefore), benchmark::Counter::kAvgIterations);
}

void CachedValue(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    device->SetRenderState(D3DRS_ZENABLE, 1);
    const long before = g_allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(device->SetRenderState(D3DRS_ZENABLE, 1));
    Report(state, before);
}

void AlternatingValues(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    uint32_t value = 0;
    const long before = g_allocations;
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
    const long before = g_allocations;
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
