// The vertex generation of the camera-facing quads: 200 particle nodes of 200 live particles
// each drawn by the "Quad" class (corners from the camera axes written into the streaming
// buffer, one indexed draw per node), against a raw copy of the same vertex bytes into the
// streaming buffer followed by the same binding and draw. The device runs on the recording
// backend (no GL), so both sides measure the engine's own work. The counter "per_quad" is the
// time of one quad. Run the pair interleaved:
//   bench_particles_render --benchmark_enable_random_interleaving=true --benchmark_repetitions=5
#include "Engine/particles/ParticleClasses.h"
#include "Engine/particles/ParticleDrawing.h"
#include "Engine/particles/ParticleIndexRanges.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/VertexTypes.h"
#include "support/HeadlessApplication.h"
#include "support/d3d9gl/RecordingDeviceBench.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kNodes = 200;
constexpr int kQuads = 200;
constexpr int kVertices = 4 * kQuads;

// The recording device with the application the particle drawing reaches it through, the
// shared index ranges and one node's particles.
struct RenderBench {
    RenderBench()
    {
        device->EnableThreadSafeGuard(false);
        testsupport::RecordingDeviceBench::Instance().recording.Log().SetKeeping(false);
        tkx::CreateParticleIndexRanges(*device);
        const CMatrix view = CMatrix::LookAt({10.0f, 3.0f, -8.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        device->SetCameraMatrix(&view);
        device->SetViewMatrix(&view);
        instance.Init();
        for (int i = 0; i < kQuads; ++i) {
            tkx::Particle& particle = particles[size_t(i)];
            particle.position = {float(i % 20) * 0.5f, float(i / 20) * 0.5f, 0.0f};
            particle.size = 0.25f;
            particle.color = 0xFF808080u + uint32_t(i);
            particle.next = i + 1 < kQuads ? &particles[size_t(i + 1)] : nullptr;
        }
        instance.head = particles.data();
        instance.count = kQuads;
    }
    static RenderBench& Instance()
    {
        static RenderBench bench;
        return bench;
    }

    tkx::CDevice* device = testsupport::RecordingDeviceBench::Instance().device;
    testsupport::DeviceApplication application{device, "bench_particles_render.log"};
    std::unique_ptr<tkx::ParticleSystem> system{tkx::ParticleSystem::New("Quad")};
    std::vector<tkx::Particle> particles = std::vector<tkx::Particle>(kQuads);
    tkx::ParticleSystemInstance instance;
};

void QuadClassVertices(benchmark::State& state)
{
    RenderBench& bench = RenderBench::Instance();
    const CMatrix world = CMatrix::Identity();
    for (auto _ : state)
        for (int node = 0; node < kNodes; ++node)
            bench.system->Render(world, bench.instance);
    state.counters["per_quad"] = benchmark::Counter(double(state.iterations()) * kNodes * kQuads,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(QuadClassVertices)->Unit(benchmark::kMicrosecond);

void RawVertexCopy(benchmark::State& state)
{
    RenderBench& bench = RenderBench::Instance();
    tkx::CDevice& device = *bench.device;
    // The bytes the class writes for the node, made once.
    bench.system->Render(CMatrix::Identity(), bench.instance);
    const int handle = device.GetVbStreaming(tkx::VERTEX_XYZCT1);
    std::vector<tkx::WorldVertex> source(kVertices);
    {
        // The next streaming place follows the one the class just filled.
        int next = 0;
        bool wrapped = false;
        device.LockVertexBufferStreaming(handle, kVertices, &next, &wrapped);
        device.UnlockVertexBuffer(handle);
        const void* written = device.LockVertexBuffer(handle, kVertices, next - kVertices, 0);
        if (wrapped || !written) {
            state.SkipWithError("the streaming buffer wrapped");
            return;
        }
        std::memcpy(source.data(), written, sizeof(tkx::WorldVertex) * kVertices);
        device.UnlockVertexBuffer(handle);
    }
    const tkx::IbPoolField& range = *tkx::GetParticleIndexRange(tkx::ParticleIndexRange::kQuad);
    for (auto _ : state)
        for (int node = 0; node < kNodes; ++node) {
            int start = 0;
            bool wrapped = false;
            void* place = device.LockVertexBufferStreaming(handle, kVertices, &start, &wrapped);
            std::memcpy(place, source.data(), sizeof(tkx::WorldVertex) * kVertices);
            device.UnlockVertexBuffer(handle);
            device.SetVertexBuffer(handle);
            device.SetIbPoolFieldIndices(range, start);
            device.DrawIndexedPrimitiveEffect(tkx::PRIMITIVE_TRIANGLE_LIST, nullptr, 0, kVertices, int(range.offset),
                                              2 * kQuads);
        }
    state.counters["per_quad"] = benchmark::Counter(double(state.iterations()) * kNodes * kQuads,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RawVertexCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
