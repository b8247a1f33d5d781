// The post-effect frame with bloom on (bright pass, four blurs, composite, and the motion-blur
// copy that is on by default) at 1024 x 768 on the OpenGL backend (llvmpipe where there is no
// GPU), against its floor in the same run: one back-buffer copy into the frame texture and one
// screen quad drawn from it. One iteration is one frame: a clear, a white rectangle over the
// left half, the post effects (or the floor), glFinish. "Time" is the wall clock, "CPU" the main
// thread's. Compare the ratio, not the absolute times; run both interleaved, e.g.
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 SKIDRAIL_SOURCE_DIR=$PWD taskset -c 2-7
//     build/bench/post_effects --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include "Core/cvar/EngineConfig.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/sprite/Sprite.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "support/CVarOverride.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"
#include "tools/texgen/PostEffectTextures.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Bench {
    Bench()
    {
        device = standalone.Get();
        const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
        if (!device || !source) {
            device = nullptr;
            return;
        }
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source) / "data/shaders"))
            if (entry.path().filename().string().rfind("post", 0) == 0)
                folder.Write("data/shaders/" + entry.path().filename().string(),
                             test::ReadWholeFile(entry.path().string()));
        folder.Write("data/PostEffects.xml", "<Effects />");
        texgen::WritePostEffectTextures((folder.path() / "data").string());
        working = std::make_unique<test::WorkingFolder>(folder.path());
        for (const auto& entry : std::filesystem::recursive_directory_iterator("data"))
            if (entry.is_regular_file())
                working->Register(entry.path().generic_string());
        manager = std::make_unique<tkx::PostEffectManager>(device);
        if (!manager->Initialize())
            device = nullptr;
        manager->SetParam(CStr("Bloom"), 1.0f);
        manager->SetParam(CStr("BloomBlurTerm"), 1.0f);
        frameTexture = device ? device->GetFrameBufferTexture() : -1;
    }
    ~Bench()
    {
        manager.reset();
        working.reset();
    }

    tkx::StandaloneDevice standalone{kWidth, kHeight, "post_effects"};
    tkx::CDevice* device = nullptr;
    test::CVarOverride bloom{CVAR(g_postEffectBloom), "1"};
    test::TempFolder folder;
    std::unique_ptr<test::WorkingFolder> working;
    std::unique_ptr<tkx::PostEffectManager> manager;
    tkx::TexHandle frameTexture = -1;
};

Bench& Instance()
{
    static Bench bench;
    return bench;
}

template <typename Draw>
void Frames(benchmark::State& state, Draw draw)
{
    Bench& bench = Instance();
    if (!bench.device) {
        state.SkipWithError("no OpenGL device or no shaders (SKIDRAIL_SOURCE_DIR)");
        return;
    }
    tkx::CDevice& device = *bench.device;
    auto frame = [&] {
        device.BeginScene();
        device.Clear(3, 0xFF303030u);
        device.ResetTexture(0);
        device.SetTextureOp(0, 1, 2);
        device.SetTextureOp(0, 2, 2);
        device.SetBlendMode(0, false);
        const float half = kWidth / 2.0f;
        tkx::DrawSprite(device, {{0, 0, half, half}, {kHeight, 0, kHeight, 0}, {0, 0, 1, 1}, {1, 0, 1, 0}}, 0.0f,
                        0xFFFFFFFFu);
        draw(bench, device);
        device.EndScene();
        glFinish();
    };
    frame();
    for (auto _ : state)
        frame();
}

void RenderWithBloom(benchmark::State& state)
{
    Frames(state, [](Bench& bench, tkx::CDevice&) { bench.manager->Render(false); });
}

// The least a full-screen pass over a copy of the frame costs.
void CopyAndQuadFloor(benchmark::State& state)
{
    Frames(state, [](Bench& bench, tkx::CDevice& device) {
        device.CopyBackBufferToTexture(bench.frameTexture);
        device.SetTexture(0, bench.frameTexture, -1.0);
        device.SetTextureOp(0, 1, 1);
        device.SetTextureOp(0, 2, 1);
        device.DrawFullScreenQuad(false);
    });
}

}  // namespace

BENCHMARK(CopyAndQuadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderWithBloom)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
