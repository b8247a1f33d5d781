// The generated fixed-function programs of the OpenGL layer under a frame of draws: frames of
// 5,000 small lit, textured, fogged draws whose states cycle through 20 combinations (5 colour
// operations x lighting on/off x fog on/off), against the same draws with the states of one
// combination, in the same run; both set the same states before every draw. Counters: the
// program-cache hit rate of the frame and the time per draw. A third case builds only the two
// keys of a draw from the stored states, which every draw without shaders pays. Run with
// SDL_VIDEODRIVER=offscreen where there is no display.
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "platform/d3d9gl/FixedFunctionKey.h"
#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/GlDrawState.h"
#include "platform/d3d9gl/GlVertexDeclaration.h"
#include "platform/d3d9gl/StandaloneWindow.h"
#include "support/d3d9gl/WindowedParameters.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kDrawsPerFrame = 5000, kCombinations = 20;
constexpr uint32_t kSize = 64;

struct Vertex {
    float x, y, z, nx, ny, nz;
    uint32_t color;
    float u, v;
};
constexpr uint32_t kFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;

constexpr D3DTEXTUREOP kOperations[5] = {D3DTOP_SELECTARG1, D3DTOP_MODULATE, D3DTOP_ADD, D3DTOP_MODULATE2X,
                                         D3DTOP_SUBTRACT};

struct Bench {
    Bench()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!window.Handle())
            std::abort();
        direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS parameters = testsupport::WindowedParameters(window.Handle(), kSize, kSize);
        if (!direct3D || direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window.Handle(), D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                                &parameters, &device) != D3D_OK)
            std::abort();
        // One small triangle near the centre, a flat texture, a light and a material.
        const Vertex vertices[3] = {{-0.1f, 0.1f, 0.5f, 0, 0, -1, 0xFF808080, 0, 0},
                                    {0.1f, 0.1f, 0.5f, 0, 0, -1, 0xFF808080, 1, 0},
                                    {0.1f, -0.1f, 0.5f, 0, 0, -1, 0xFF808080, 1, 1}};
        device->CreateVertexBuffer(sizeof vertices, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer);
        void* data = nullptr;
        buffer->Lock(0, sizeof vertices, &data, 0);
        std::memcpy(data, vertices, sizeof vertices);
        buffer->Unlock();
        device->SetStreamSource(0, buffer, 0, sizeof(Vertex));
        device->SetFVF(kFvf);
        device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr);
        D3DLOCKED_RECT locked;
        texture->LockRect(0, &locked, nullptr, 0);
        for (int y = 0; y < 4; ++y)
            std::memset(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, 0xC0, 16);
        texture->UnlockRect(0);
        device->SetTexture(0, texture);
        D3DLIGHT9 light;
        light.Diffuse = {1, 1, 1, 1};
        light.Direction = {0, 0, 1};
        device->SetLight(0, &light);
        device->LightEnable(0, 1);
        D3DMATERIAL9 material;
        material.Diffuse = material.Ambient = {1, 1, 1, 1};
        device->SetMaterial(&material);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        const float start = 0, end = 1;
        device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<uint32_t>(start));
        device->SetRenderState(D3DRS_FOGEND, std::bit_cast<uint32_t>(end));
        device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    }
    ~Bench()
    {
        device->SetTexture(0, nullptr);
        device->SetStreamSource(0, nullptr, 0, 0);
        texture->Release();
        buffer->Release();
        device->Release();
        direct3D->Release();
    }
    void SetCombination(int combination)
    {
        device->SetTextureStageState(0, D3DTSS_COLOROP, kOperations[combination % 5]);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device->SetRenderState(D3DRS_LIGHTING, combination / 5 % 2);
        device->SetRenderState(D3DRS_FOGENABLE, combination / 10 % 2);
    }
    const d3d9gl::FixedFunctionPrograms& Programs() const
    {
        return static_cast<d3d9gl::GlDevice*>(device)->FixedPrograms();
    }

    d3d9gl::StandaloneWindow window{int(kSize), int(kSize)};
    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DVertexBuffer9* buffer = nullptr;
    IDirect3DTexture9* texture = nullptr;
};

Bench& Instance()
{
    static Bench bench;
    return bench;
}

// Frames of draws over `combinations` state combinations.
void Frames(benchmark::State& state, int combinations)
{
    Bench& bench = Instance();
    // A first frame makes every program, so the measured frames find them made.
    for (int combination = 0; combination < combinations; ++combination) {
        bench.SetCombination(combination);
        bench.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
    }
    const uint64_t hits = bench.Programs().Hits(), misses = bench.Programs().Misses();
    for (auto _ : state) {
        bench.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        for (int draw = 0; draw < kDrawsPerFrame; ++draw) {
            bench.SetCombination(draw % combinations);
            bench.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
        }
        bench.device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    const double found = double(bench.Programs().Hits() - hits), made = double(bench.Programs().Misses() - misses);
    state.counters["hit_rate"] = found + made > 0 ? found / (found + made) : 0;
    state.counters["per_draw"] =
        benchmark::Counter(double(state.iterations()) * kDrawsPerFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * kDrawsPerFrame);
}

void TwentyCombinations(benchmark::State& state)
{
    Frames(state, kCombinations);
}

void OneCombination(benchmark::State& state)
{
    Frames(state, 1);
}

// The two keys of a draw from stored states (Direct3D's defaults with the benchmark's changes),
// cycling the same 20 combinations.
void BuildKeys(benchmark::State& state)
{
    static uint32_t renderStates[kRenderStateCount];
    static uint32_t samplerStates[8][kSamplerStateCount];
    static uint32_t stageStates[d3d9gl::kFixedStages][kTextureStageStateCount];
    d3d9gl::GlDrawState::SetDefaults(renderStates, samplerStates, true);
    d3d9gl::SetTextureStageDefaults(stageStates);
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                          {0, 12, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_NORMAL, 0},
                                          {0, 24, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
                                          {0, 28, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                          D3DDECL_END};
    std::vector<d3d9gl::GlVertexInput> inputs;
    if (!d3d9gl::InputsFromElements(elements, inputs))
        std::abort();
    bool lightEnabled[d3d9gl::kFixedLights] = {true};
    D3DLIGHT9 lights[d3d9gl::kFixedLights];
    d3d9gl::FixedFunctionState fixed{renderStates, stageStates, {d3d9gl::kTexture2D}, &inputs, lightEnabled, lights,
                                     false};
    renderStates[D3DRS_FOGVERTEXMODE] = D3DFOG_LINEAR;
    d3d9gl::VertexKey vertexKey;
    d3d9gl::PixelKey pixelKey;
    int combination = 0;
    for (auto _ : state) {
        stageStates[0][D3DTSS_COLOROP] = kOperations[combination % 5];
        renderStates[D3DRS_LIGHTING] = combination / 5 % 2;
        renderStates[D3DRS_FOGENABLE] = combination / 10 % 2;
        combination = (combination + 1) % kCombinations;
        d3d9gl::MakePixelKey(fixed, nullptr, pixelKey);
        d3d9gl::MakeVertexKey(fixed, 1, vertexKey);
        benchmark::DoNotOptimize(pixelKey);
        benchmark::DoNotOptimize(vertexKey);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(TwentyCombinations)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(OneCombination)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BuildKeys);
BENCHMARK_MAIN();
