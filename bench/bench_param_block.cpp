// Parameter blocks: ApplyParamBlock of a block of 20 vector semantics, 10^5 calls with the
// block unchanged (every value a cache hit) and 10^5 calls with every value changed (two
// blocks in turn), in the same run; beside them, the 20 values set straight on the layer's
// effect (SetVector per parameter, no cache) as the raw figure.
#include "dxrender9/CDevice.h"
#include "dxrender9/effects/EffectImpl.h"
#include "platform/d3d9gl/Effect.h"
#include "support/TempFolder.h"
#include "support/d3d9gl/RecordingDevice.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// The ids 18 to 37 serve both as slots in the parameter blocks and as arguments to
// GetEffectParamName, so shader text, blocks and raw handles must cover the same range.
constexpr int kFirstSemantic = 18, kSemantics = 20;
constexpr int64_t kCalls = 100000;

// Compiles one generated source twice, once through the device's LoadEffect and once straight
// through D3DXCreateEffect, so the raw writes go to a separate effect object and leave the first
// one's values alone.
struct Bench {
    Bench()
    {
        if (!device)
            std::abort();
        std::string text;
        for (int i = 0; i < kSemantics; ++i)
            text += "float4 p" + std::to_string(i) + " : " + tkx::GetEffectParamName(kFirstSemantic + i) + ";\n";
        // Neither shader reads the parameters, and nothing is drawn: the loops time only the
        // setting of values.
        text += "vertex V { void V() { gl_Position = vec4(0.0); } }\npixel P { out vec4 c; void P() { c = vec4(1.0); } }\n"
                "technique T <string VertexFormat = \"VERTEX_XYZ\";> { pass { VertexShader = V; PixelShader = P; } }\n";
        const std::string path = folder.Write("block.fx", text);
        effect = static_cast<tkx::EffectImpl*>(device->LoadEffect(path.c_str(), true, {}));
        if (!effect)
            std::abort();
        effect->SetTechnique(0);
        for (int i = 0; i < kSemantics; ++i) {
            // Only y, z and w differ: for i = 2 the blocks hold (2, 1, 2, 3) and (2, 4, 5, 6),
            // which is enough to make each vector unequal.
            blocks[0].SetVector(kFirstSemantic + i, float(i), 1.0f, 2.0f, 3.0f);
            blocks[1].SetVector(kFirstSemantic + i, float(i), 4.0f, 5.0f, 6.0f);
        }
        ID3DXBuffer* errors = nullptr;
        if (Failed(D3DXCreateEffect(device->GetD3DDevice(), text.data(), uint32_t(text.size()), nullptr, nullptr, 0,
                                    nullptr, &raw, &errors)))
            std::abort();
        // Handles are looked up once here, which keeps the search by semantic out of the timed
        // loop.
        for (int i = 0; i < kSemantics; ++i)
            rawHandles[i] = raw->GetParameterBySemantic(nullptr, tkx::GetEffectParamName(kFirstSemantic + i));
    }
    ~Bench()
    {
        // The destructor body runs before the members are destroyed, so both effects are released
        // while the recording device still exists.
        raw->Release();
        effect->Release();
    }
    test::TempFolder folder;
    testsupport::RecordingDevice recording;
    // Initialised from the member above, so the declaration order matters.
    tkx::CDevice* device = recording.Get();
    tkx::EffectImpl* effect = nullptr;
    tkx::EffectParamBlock blocks[2];
    ID3DXEffect* raw = nullptr;
    D3DXHANDLE rawHandles[kSemantics] = {};
};

Bench& Instance()
{
    static Bench bench;
    return bench;
}

void BlockUnchanged(benchmark::State& state)
{
    Bench& bench = Instance();
    // This untimed call puts block 0's values in place, so the first timed call already repeats
    // them.
    bench.effect->ApplyParamBlock(bench.blocks[0]);
    for (auto _ : state)
        bench.effect->ApplyParamBlock(bench.blocks[0]);
}

void BlockAllChanged(benchmark::State& state)
{
    Bench& bench = Instance();
    int next = 0;
    for (auto _ : state) {
        bench.effect->ApplyParamBlock(bench.blocks[next]);
        next ^= 1;
    }
}

void RawSetVectors(benchmark::State& state)
{
    Bench& bench = Instance();
    int next = 0;
    for (auto _ : state) {
        // Gives the same numbers as the blocks: (i, 1, 2, 3) when next is 0 and (i, 4, 5, 6) when
        // it is 1.
        const float y = next ? 4.0f : 1.0f;
        for (int i = 0; i < kSemantics; ++i) {
            const D3DXVECTOR4 vector = {float(i), y, y + 1.0f, y + 2.0f};
            bench.raw->SetVector(bench.rawHandles[i], &vector);
        }
        next ^= 1;
    }
}

}  // namespace

// One iteration is a whole block of 20 vectors, so the reported time is per block, not per value.
BENCHMARK(BlockUnchanged)->Iterations(kCalls);
BENCHMARK(BlockAllChanged)->Iterations(kCalls);
BENCHMARK(RawSetVectors)->Iterations(kCalls);
BENCHMARK_MAIN();
