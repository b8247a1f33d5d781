// Empty frames through the render device on the OpenGL backend, headless, as the main loop
// draws them with rendering on the main thread, at the default 1024x768: Clear, BeginScene,
// EndScene and Present, with and without the two thread-safety guard switches the loop makes
// around every frame. Frames per second are the items per second. Run with
// SDL_VIDEODRIVER=offscreen where there is no display.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr uint32_t kClearTargetAndDepth = 1 | 2;

void DrawEmptyFrame(tkx::CDevice* device)
{
    device->Clear(kClearTargetAndDepth, 0xFF203040u);
    if (device->BeginScene())
        device->EndScene();
    device->Present();
}

struct Bench {
    Bench()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        device = standalone.Get();
        if (!device)
            std::abort();
        for (int i = 0; i < 10; ++i)
            DrawEmptyFrame(device);
    }

    tkx::StandaloneDevice standalone{1024, 768};
    tkx::CDevice* device = nullptr;
};

Bench& Instance()
{
    static Bench bench;
    return bench;
}

void FramesWithGuardSwitches(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    for (auto _ : state) {
        device->EnableThreadSafeGuard(false);
        device->EnableThreadSafeGuard(true);
        DrawEmptyFrame(device);
    }
    state.SetItemsProcessed(state.iterations());
}

void FramesWithoutGuard(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    for (auto _ : state)
        DrawEmptyFrame(device);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(FramesWithoutGuard)->UseRealTime();
BENCHMARK(FramesWithGuardSwitches)->UseRealTime();
BENCHMARK_MAIN();
