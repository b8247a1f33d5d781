// Tyre-track processing against one bulk upload of the same vertices. Each iteration is one
// frame of 16 skidding wheels with 4 contact points each: ProcessPendingPoints writes every pair
// through its own 2-vertex lock of the shared buffer (a device on the OpenGL backend), full
// strips continue in new slots and old slots are reused; the baseline writes the 128 vertices of
// the same frame in one lock. The figure is the CPU time per frame; the ratio shows the cost of
// the small locks of the GL layer. Run with SDL_VIDEODRIVER=offscreen where there is no display and
// SKIDRAIL_SOURCE_DIR naming the repository (the World's shaders are copied from there).
#include "Core/Kernel.h"
#include "Core/math/Quaternion.h"
#include "Core/timer/Timer.h"
#include "Engine/renderHelpers.h"
#include "Engine/wheelTraces/WheelTraces.h"
#include "Engine/world/World.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "dxrender9/VertexTypes.h"
#include "support/world/WorldEnvironment.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kWheels = 16;
constexpr int kPointsPerWheel = 4;
constexpr int kVerticesPerFrame = kWheels * kPointsPerWheel * 2;
constexpr float kStep = 2.5f;  // beyond skidMinDist: every point adds a pair
const Quaternion kUpright{0.0f, 0.0f, 0.0f, 1.0f};

struct Scene {
    Scene() : device(64, 64, "wheel_traces")
    {
        if (!device.Get())
            return;
        environment = std::make_unique<test::WorldEnvironment>(device.Get(), "wheel_traces.log");
        world = std::make_unique<World>(WorldServices{});
    }
    tkx::StandaloneDevice device;
    std::unique_ptr<test::WorldEnvironment> environment;
    std::unique_ptr<World> world;
};

Scene& SharedScene()
{
    static Scene scene;
    return scene;
}

int g_wheels[kWheels];

CVector PointOf(int wheel, int step) { return {float(wheel) * 4.0f, 0.0f, float(step) * kStep}; }

benchmark::Counter PerFrame(const benchmark::State& state)
{
    return benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ProcessPendingPoints(benchmark::State& state)
{
    Scene& scene = SharedScene();
    if (!scene.world) {
        state.SkipWithError("no render device");
        return;
    }
    WheelTraces& traces = scene.world->GetWheelTraces();
    int step = 0;
    for (auto _ : state) {
        for (int wheel = 0; wheel < kWheels; ++wheel) {
            if (!traces.HasTrace(&g_wheels[wheel]))
                traces.AcquireTrace(&g_wheels[wheel], 0);
            for (int point = 0; point < kPointsPerWheel; ++point)
                traces.AddPoint(PointOf(wheel, step + point), kUpright, 3.0f, &g_wheels[wheel], 0, false);
        }
        traces.ProcessPendingPoints();
        tkx::g_Kernel->GetTimer()->Tick();
        step += kPointsPerWheel;
    }
    traces.Clear();
    state.counters["per_frame"] = PerFrame(state);
}

void BM_BulkUpload(benchmark::State& state)
{
    Scene& scene = SharedScene();
    if (!scene.world) {
        state.SkipWithError("no render device");
        return;
    }
    tkx::CDevice* device = scene.device.Get();
    int buffer = -1;
    device->CreateVertexBuffer(&buffer, tkx::VERTEX_XYZCT1, WheelTraces::kTraceCount * WheelTraces::kVerticesPerTrace,
                               "WheelTraceBulk", 0);
    int step = 0;
    for (auto _ : state) {
        auto* vertices = static_cast<tkx::WorldVertex*>(device->LockVertexBuffer(buffer, kVerticesPerFrame, 0, 0));
        for (int wheel = 0; wheel < kWheels; ++wheel)
            for (int point = 0; point < kPointsPerWheel; ++point) {
                const CVector at = PointOf(wheel, step + point);
                tkx::WorldVertex* pair = vertices + 2 * (wheel * kPointsPerWheel + point);
                pair[0] = {at.x + 1.0f, at.y, at.z, 0x7F7F7F7Fu, 0.0f, at.z};
                pair[1] = {at.x - 1.0f, at.y, at.z, 0x7F7F7F7Fu, 1.0f, at.z};
            }
        device->UnlockVertexBuffer(buffer);
        step += kPointsPerWheel;
    }
    device->ReleaseVertexBuffer(buffer);
    state.counters["per_frame"] = PerFrame(state);
}

BENCHMARK(BM_ProcessPendingPoints);
BENCHMARK(BM_BulkUpload);

}  // namespace

BENCHMARK_MAIN();
