// The render-state stacks: 10^6 PushAndSet/Pop pairs of the blend-mode group with the value
// already in place (every state a cache hit) and with a changing value (alpha blending on with
// its two factors, then off again), against the same render states set one by one through the
// cached SetRenderState in the same run. The "allocations" counter counts kernel-heap
// allocations per pair; the stacks make none.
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

constexpr int64_t kPairs = 1000000;
constexpr int32_t kBlendOff = 0, kAlphaBlend = 2;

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

void Report(benchmark::State& state, long allocationsBefore, size_t layerCallsBefore)
{
    state.counters["allocations"] =
        benchmark::Counter(double(g_allocations - allocationsBefore), benchmark::Counter::kAvgIterations);
    state.counters["layer calls"] = benchmark::Counter(double(Instance().backend.Log().Total() - layerCallsBefore),
                                                       benchmark::Counter::kAvgIterations);
}

void StackUnchanged(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    const long before = g_allocations;
    const size_t calls = Instance().backend.Log().Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(device->PushAndSetBlendMode(kBlendOff));
        benchmark::DoNotOptimize(device->PopBlendMode());
    }
    Report(state, before, calls);
}

void StackChanging(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    const long before = g_allocations;
    const size_t calls = Instance().backend.Log().Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(device->PushAndSetBlendMode(kAlphaBlend));
        benchmark::DoNotOptimize(device->PopBlendMode());
    }
    Report(state, before, calls);
}

void RenderStatesUnchanged(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    const long before = g_allocations;
    const size_t calls = Instance().backend.Log().Total();
    for (auto _ : state) {
        benchmark::DoNotOptimize(device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0));
        benchmark::DoNotOptimize(device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0));
    }
    Report(state, before, calls);
}

void RenderStatesChanging(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    const long before = g_allocations;
    const size_t calls = Instance().backend.Log().Total();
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
