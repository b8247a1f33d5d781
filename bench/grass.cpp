// The grass's instanced drawing on the OpenGL backend (llvmpipe where there is no GPU):
// Grass::DrawInstances of 2000 instances of 3 models (sorted far to near, batches of up to P
// instances of one model per draw call), against the baseline of one draw call per instance
// (each with its two constant registers, the collection's own order, no sort), and the sort of
// the 2000 instances alone, all in the same run over the same view. The level is a flat fixture
// (L = 2), the models three copies of the demo tuft; the instances stand in a 100 x 100 square in
// front of the camera, one band of rows per model from near to far (the far-to-near order still
// splits a model's run where two bands meet). One iteration is one frame: a clear, the
// work, glFinish. "Time" is the wall clock, "CPU" the main thread's time; "draws" the indexed
// draw calls per frame. The sort's share is SortOnly / DrawInstances. Compare the ratios, not
// the absolute times. Run with SDL_VIDEODRIVER=offscreen and SKIDRAIL_SOURCE_DIR naming the
// repository (for the shaders).
#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Core/math/CMatrix.h"
#include "Engine/landscape/Grass.h"
#include "Engine/world/World.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/shaders/IHlslShader.h"
#include "support/SceneWorldDouble.h"
#include "support/world/GrassModelFiles.h"
#include "support/world/LevelBench.h"
#include "support/world/LevelFixture.h"
#include "support/world/WorldDoubles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kInstances = 2000, kModels = 3, kSide = 45;
constexpr float kEyeX = 128.0f, kEyeZ = 10.0f, kEyeY = 12.0f;

struct GrassLevel {
    explicit GrassLevel(int levelSize) : world(doubles.Services())
    {
        test::LevelFixtureSpec spec;
        spec.levelSize = levelSize;
        CameraParams camera;
        loaded = world.Load(test::WriteLevelFixture(folder.path().string(), spec).c_str(), camera, true);
        scene.levelSize = levelSize;
        Grass& grass = world.GetLandscape().GetGrass();
        for (int m = 0; m < kModels && loaded; ++m)
            loaded = grass.RegisterModel(models.Path("tuft" + std::to_string(m) + ".sam").c_str());
        for (int i = 0; i < kInstances; ++i) {
            const float x = kEyeX - 50.0f + 100.0f * float(i % kSide) / float(kSide);
            const float z = kEyeZ + 5.0f + 100.0f * float(i / kSide) / float(kSide);
            placed.push_back({{}, x, 0.0f, z, 1.5f, std::sin(float(i)), std::cos(float(i))});
            modelIndexes.push_back(std::min(i / kSide * kModels / kSide, kModels - 1));
        }
        for (const GrassInstance& instance : placed)
            instances.push_back(&instance);
    }
    ~GrassLevel() { world.Unload(); }

    test::TempFolder folder;
    test::WorldDoubles doubles;
    testsupport::SceneWorldDouble scene;
    World world;
    test::GrassModelFiles models;
    std::vector<GrassInstance> placed;
    std::vector<const GrassInstance*> instances;
    std::vector<int> modelIndexes;
    bool loaded = false;
};

using Bench = test::LevelBench<GrassLevel>;

Bench& Instance()
{
    static Bench bench{kWidth, kHeight, "grass"};
    return bench;
}

void PlaceCamera(tkx::CDevice& device)
{
    const CMatrix view = CMatrix::LookAt(CVector(kEyeX, kEyeY, kEyeZ), CVector(kEyeX, 0.0f, kEyeZ + 60.0f),
                                         CVector(0.0f, 1.0f, 0.0f));
    device.SetViewMatrix(&view);
    const CMatrix projection = CMatrix::Perspective(0.75f, 1.0f, 1.0f, 10000.0f);
    device.SetProjectionMatrix(&projection);
}

void BindGrassShaders(tkx::CDevice& device, Grass& grass)
{
    tkx::IHlslShader* vs = grass.GetVertexShader(false);
    tkx::IHlslShader* ps = grass.GetPixelShader(false);
    vs->Apply();
    ps->Apply();
    const CMatrix viewProjection = CMatrix::Multiply(*device.GetViewMatrix(), *device.GetProjectionMatrix());
    D3DMATRIX matrix;
    std::copy(viewProjection.Data(), viewProjection.Data() + 16, &matrix.m[0][0]);
    if (tkx::ShaderConstantHandle constant = vs->GetConstantByName("mViewProj"))
        vs->SetMatrix(constant, &matrix);
}

template <typename Draw> void Frames(benchmark::State& state, Draw draw)
{
    Bench& bench = Instance();
    GrassLevel* ready = bench.LevelFor(state);
    if (!ready)
        return;
    GrassLevel& level = *ready;
    tkx::CDevice& device = *bench.device;
    Grass& grass = level.world.GetLandscape().GetGrass();
    test::TimeFrames(state, [&] {
        const tkx::FrameStatistics statistics = test::DrawFrame(
            device,
            [&] {
                PlaceCamera(device);
                BindGrassShaders(device, grass);
            },
            [&] { draw(device, grass, level); });
        return statistics.indexedDrawCalls + statistics.drawCalls;
    });
}

void DrawInstances(benchmark::State& state)
{
    Frames(state, [](tkx::CDevice&, Grass& grass, GrassLevel& level) {
        grass.DrawInstances(kInstances, level.instances.data(), level.modelIndexes.data(), true);
    });
}

// One draw per instance: the first copy of the model's buffers with the instance's registers.
void OneDrawPerInstance(benchmark::State& state)
{
    Frames(state, [](tkx::CDevice& device, Grass& grass, GrassLevel& level) {
        const float phase = float(2.0 * tkx::g_Kernel->GetTimer()->GetTimeSeconds());
        for (int k = 0; k < kInstances; ++k) {
            const GrassModel& model = grass.GetModel(level.modelIndexes[size_t(k)]);
            const GrassInstance& i = *level.instances[size_t(k)];
            device.SetTexture(0, model.texture, -1.0);
            device.SetStreamSource(0, model.vertexBuffer);
            device.SetIndices(model.indexBuffer, 0);
            const float registers[8] = {i.x, i.y, i.z, i.scale, i.sinYaw, i.cosYaw, std::sin(phase + i.x), std::cos(phase + i.x)};
            device.SetVertexShaderConstantF(kGrassFirstInstanceRegister, registers, 2);
            device.DrawIndexedPrimitiveInPass(tkx::PRIMITIVE_TRIANGLE_LIST, 0, model.vertexCount, 0, model.triangleCount);
        }
    });
}

// The far-to-near sort of DrawInstances alone, by the eye's squared distance.
void SortOnly(benchmark::State& state)
{
    Frames(state, [](tkx::CDevice& device, Grass&, GrassLevel& level) {
        const CVector eye = *device.GetEyePosition();
        int order[kInstances];
        std::iota(order, order + kInstances, 0);
        const auto squared = [&](int k) {
            const GrassInstance& i = *level.instances[size_t(k)];
            return (i.x - eye.x) * (i.x - eye.x) + (i.y - eye.y) * (i.y - eye.y) + (i.z - eye.z) * (i.z - eye.z);
        };
        std::sort(order, order + kInstances, [&](int a, int b) { return squared(a) > squared(b); });
        benchmark::DoNotOptimize(order);
    });
}

BENCHMARK(DrawInstances)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(OneDrawPerInstance)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(SortOnly)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
