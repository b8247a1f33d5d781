// The landscape's whole frame (visibility, z guard, full-detail and far terrain and the scene
// passes of Landscape::Render) on the OpenGL backend (llvmpipe where there is no GPU), against
// the far pass alone drawing every visible cell of the same view (lsTransitionDivider 0), in the
// same run. Two levels written by the demo level's generator into the working folder: the demo
// level (L = 4) and a generated L = 64 one. The camera stands 150 units up at a quarter of the
// map, looking at its middle. One iteration is one frame: a clear, the work, glFinish. "Time" is
// the wall clock, "CPU" the main thread's time; "draws" the indexed draw calls per frame;
// "fragments_per_pixel" the fragment-shader invocations of one frame over every pass (a pipeline
// statistics query: the water pass keeps an occlusion query of its own open) divided by the
// screen's pixels.
// Compare the ratios, not the absolute times. Run with SDL_VIDEODRIVER=offscreen and
// SKIDRAIL_SOURCE_DIR naming the repository (for the shaders).
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/math/CMatrix.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "dxrender9/CDevice.h"
#include "support/CVarOverride.h"
#include "support/SceneWorldDouble.h"
#include "support/world/LevelBench.h"
#include "tools/levelgen/LevelGenerator.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// Registers every file below the working folder's data folder, as the game's data sources do.
void RegisterDataFiles()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("data", error))
        if (entry.is_regular_file())
            tkx::g_Kernel->GetFileServer()->AddFile(entry.path().generic_string().c_str());
}

struct FrameLevel {
    explicit FrameLevel(int levelSize) : world(WorldServices())
    {
        levelgen::LevelGenOptions options;
        options.name = "frame" + std::to_string(levelSize);
        options.levelSize = levelSize;
        std::string error;
        if (!levelgen::GenerateLevel(options, error))
            return;
        RegisterDataFiles();
        scene.levelSize = levelSize;
        CameraParams camera;
        loaded = world.Load(("data/maps/" + options.name + ".ssl").c_str(), camera, true);
        if (loaded)
            world.GetLandscape().LoadTileTextures("day");
    }
    ~FrameLevel() { world.Unload(); }

    testsupport::SceneWorldDouble scene;
    World world;
    bool loaded = false;
};

using Bench = test::LevelBench<FrameLevel>;

Bench& Instance()
{
    static Bench bench{kWidth, kHeight, "landscape_frame"};
    return bench;
}

void PlaceCamera(tkx::CDevice& device, World& world)
{
    test::LookAtLevelMiddle(device, world.GetLevel().m_levelSize, 150.0f, 20.0f);
}

// The fragment shader's invocations while draw() runs, over the screen's pixels.
template <typename Draw> double FragmentsPerPixel(Draw draw)
{
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
    draw();
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    GLuint64 fragments = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &fragments);
    glDeleteQueries(1, &query);
    return double(fragments) / double(kWidth * kHeight);
}

template <typename Draw>
void Frames(benchmark::State& state, const char* transitionDivider, Draw draw)
{
    Bench& bench = Instance();
    FrameLevel* ready = bench.LevelFor(state);
    if (!ready)
        return;
    FrameLevel& level = *ready;
    tkx::CDevice& device = *bench.device;
    test::CVarOverride transition(CVAR(lsTransitionDivider), transitionDivider);
    double fragmentsPerPixel = 0.0;
    test::DrawFrame(device, [&] { PlaceCamera(device, level.world); },
                    [&] { fragmentsPerPixel = FragmentsPerPixel([&] { draw(level.world); }); });
    state.counters["fragments_per_pixel"] = fragmentsPerPixel;
    test::TimeFrames(state, [&] {
        const tkx::FrameStatistics statistics =
            test::DrawFrame(device, [&] { PlaceCamera(device, level.world); }, [&] { draw(level.world); });
        return statistics.indexedDrawCalls + statistics.drawCalls;
    });
}

void LandscapeRender(benchmark::State& state)
{
    Frames(state, "0.5", [](World& world) {
        world.GetLandscape().UpdateVisibleCells(true);
        world.GetLandscape().Render();
    });
}

void RenderFarAlone(benchmark::State& state)
{
    Frames(state, "0", [](World& world) {
        world.GetLandscape().UpdateVisibleCells(true);
        world.GetLandscape().RenderFar(0, 0);
    });
}

BENCHMARK(LandscapeRender)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderFarAlone)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(LandscapeRender)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderFarAlone)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
