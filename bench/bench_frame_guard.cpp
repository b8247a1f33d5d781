// Empty frames through the render device on the OpenGL backend, headless, as the main loop
// draws them with rendering on the main thread, at the default 1024x768: Clear, BeginScene,
// EndScene and Present, with and without the two thread-safety guard switches the loop makes
// around every frame. Frames per second are the items per second. Run with
// SDL_VIDEODRIVER=offscreen where there is no display.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/StandaloneWindow.h"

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
        CVAR(r_fullScreen).SetFromString("no", true);
        CVAR(r_width).SetFromString("1024", true);
        CVAR(r_height).SetFromString("768", true);
        CVAR(mt_render_in_separate_thread).SetFromString("no", true);
        if (!window.Handle())
            std::abort();
        tkx::g_Kernel->GetEngineCfg()->m_mainWnd = window.Handle();
        device = static_cast<tkx::CDevice*>(tkx::CreateRenderDevice());
        device->AddRef();
        device->EnableThreadSafeGuard(false);
        if (!device->Create() || !device->Init3D())
            std::abort();
        for (int i = 0; i < 10; ++i)
            DrawEmptyFrame(device);
    }
    ~Bench() { device->Release(); }

    d3d9gl::StandaloneWindow window {1024, 768};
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
