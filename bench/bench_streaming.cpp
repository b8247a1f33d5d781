// Dynamic geometry through the render device on the OpenGL backend, against raw GL:
// 100k appends of 64 VERTEX_XYZC vertices through GetVbStreaming, LockVertexBufferStreaming
// and UnlockVertexBuffer, and the same bytes uploaded with glNamedBufferSubData into one GL
// buffer of the same size (a ring with orphaning at the wrap), in the same run. Then pool-field
// churn: with n fields of random sizes alive, one ReleaseVbPoolField and one AddVbPoolField of
// a random size per iteration, 10k iterations; the time per iteration grows with the range
// list. Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kVertices = 64;
constexpr uint32_t kStride = 16;
constexpr int64_t kAppends = 100000;

struct Vertex {
    float x, y, z;
    uint32_t colour;
};

struct Bench {
    Bench()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        device = standalone.Get();
        if (!device)
            std::abort();
        for (int i = 0; i < kVertices; ++i)
            vertices[i] = {float(i), float(i) * 0.5f, 1.0f, 0xFF00FF00u};
    }

    tkx::StandaloneDevice standalone{64, 64};
    tkx::CDevice* device = nullptr;
    Vertex vertices[kVertices];
};

Bench& Instance()
{
    static Bench bench;
    return bench;
}

void DeviceStreaming(benchmark::State& state)
{
    Bench& bench = Instance();
    tkx::CDevice* device = bench.device;
    for (auto _ : state) {
        const int handle = device->GetVbStreaming(tkx::VERTEX_XYZC);
        int start = 0;
        void* data = device->LockVertexBufferStreaming(handle, kVertices, &start, nullptr);
        if (data)
            std::memcpy(data, bench.vertices, sizeof bench.vertices);
        device->UnlockVertexBuffer(handle);
    }
    glFinish();
    state.SetBytesProcessed(state.iterations() * int64_t(sizeof bench.vertices));
}

void RawSubData(benchmark::State& state)
{
    Bench& bench = Instance();
    // A lock through the device makes its context current on this thread.
    void* probe = bench.device->LockVertexBuffer(bench.device->GetVbStreaming(tkx::VERTEX_XYZC), 1, 0, 0);
    bench.device->UnlockVertexBuffer(bench.device->GetVbStreaming(tkx::VERTEX_XYZC));
    if (!probe)
        std::abort();
    const uint32_t capacity = 131072 / kStride;
    GLuint buffer = 0;
    glCreateBuffers(1, &buffer);
    glNamedBufferData(buffer, capacity * kStride, nullptr, GL_DYNAMIC_DRAW);
    uint32_t position = 0;
    for (auto _ : state) {
        if (position + kVertices >= capacity) {
            glNamedBufferData(buffer, capacity * kStride, nullptr, GL_DYNAMIC_DRAW);
            position = 0;
        }
        glNamedBufferSubData(buffer, GLintptr(position * kStride), sizeof bench.vertices, bench.vertices);
        position += kVertices;
    }
    glFinish();
    glDeleteBuffers(1, &buffer);
    state.SetBytesProcessed(state.iterations() * int64_t(sizeof bench.vertices));
}

void PoolFieldChurn(benchmark::State& state)
{
    tkx::CDevice* device = Instance().device;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> size(1, 256);
    std::vector<tkx::VbPoolField> fields;
    for (int64_t i = 0; i < state.range(0); ++i)
        fields.push_back(device->AddVbPoolField(tkx::VERTEX_XYZNT1, size(random)));
    std::uniform_int_distribution<size_t> pick(0, fields.size() - 1);
    for (auto _ : state) {
        tkx::VbPoolField& field = fields[pick(random)];
        device->ReleaseVbPoolField(field);
        field = device->AddVbPoolField(tkx::VERTEX_XYZNT1, size(random));
    }
    for (tkx::VbPoolField& field : fields)
        device->ReleaseVbPoolField(field);
    state.SetItemsProcessed(state.iterations() * 2);
}

BENCHMARK(DeviceStreaming)->Iterations(kAppends);
BENCHMARK(RawSubData)->Iterations(kAppends);
BENCHMARK(PoolFieldChurn)->Arg(100)->Arg(1000)->Arg(4000)->Iterations(10000);

}  // namespace

BENCHMARK_MAIN();
