// The water surface (Landscape::RenderWater) on the OpenGL backend (llvmpipe where there is no
// GPU): patches batched up to the device's limit against one draw per patch, in the same run.
// Two levels in the working folder: the demo level from its generator (L = 4, its lake) and a
// generated flat L = 16 level under water everywhere. The camera stands 60 units above a quarter
// of the map, looking at its middle, so the patches spread over every level of detail and
// transition list. One iteration is one frame: a clear, the visibility, the surface, glFinish.
// "Time" is the wall clock, "CPU" the main thread's time; "draws" the device's indexed draws,
// "waterDip" and "triangles" the surface's own statistics lines. Run with SDL_VIDEODRIVER=offscreen and
// SKIDRAIL_SOURCE_DIR naming the repository (for the shaders).
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/math/CMatrix.h"
#include "Engine/landscape/WaterPatches.h"
#include "Engine/level/Level.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/CDevice.h"
#include "support/SceneWorldDouble.h"
#include "support/world/LevelBench.h"
#include "support/world/LevelFixture.h"
#include "tools/levelgen/LevelGenerator.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kDemoSize = 4;

void RegisterDataFiles()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("data", error))
        if (entry.is_regular_file())
            tkx::g_Kernel->GetFileServer()->AddFile(entry.path().generic_string().c_str());
}

std::string WriteLevel(int levelSize)
{
    if (levelSize == kDemoSize) {
        levelgen::LevelGenOptions options;
        options.name = "waterdemo";
        options.levelSize = levelSize;
        std::string error;
        if (!levelgen::GenerateLevel(options, error))
            return {};
        RegisterDataFiles();
        return "data/maps/waterdemo.ssl";
    }
    test::LevelFixtureSpec spec;
    spec.levelSize = levelSize;
    spec.heightForm = test::LevelFixtureSpec::HeightForm::Float;
    spec.height = [](int, int) { return 2.0f; };
    spec.waterForm = test::LevelFixtureSpec::WaterForm::Map;
    spec.water = [](int, int) { return 83; };
    const std::filesystem::path folder = std::filesystem::absolute("waterflat");
    std::filesystem::create_directories(folder);
    return test::WriteLevelFixture(folder.string(), spec, "flat" + std::to_string(levelSize));
}

struct WaterLevel {
    explicit WaterLevel(int levelSize) : world(WorldServices())
    {
        scene.levelSize = levelSize;
        const std::string path = WriteLevel(levelSize);
        CameraParams camera;
        loaded = !path.empty() && world.Load(path.c_str(), camera, true);
    }
    ~WaterLevel() { world.Unload(); }

    testsupport::SceneWorldDouble scene;
    World world;
    bool loaded = false;
};

using Bench = test::LevelBench<WaterLevel>;

Bench& Instance()
{
    static Bench bench{kWidth, kHeight, "water"};
    return bench;
}

void PlaceCamera(tkx::CDevice& device, World& world)
{
    test::LookAtLevelMiddle(device, world.GetLevel().m_levelSize, 60.0f, 10.0f);
}

// The number after prefix in the frame's last statistics line that starts with it; 0 for none.
int StatValue(const char* prefix)
{
    const tkx::FrameTextLines& lines = tkx::APP0->GetFrameTextLines();
    int value = 0;
    for (int i = 0; i < lines.GetCount(); ++i) {
        const std::string line = lines.GetLine(i).c_str();
        if (line.rfind(prefix, 0) == 0)
            value = std::stoi(line.substr(std::strlen(prefix)));
    }
    return value;
}

void Surface(benchmark::State& state, bool batched)
{
    Bench& bench = Instance();
    WaterLevel* ready = bench.LevelFor(state);
    if (!ready)
        return;
    World& world = ready->world;
    Landscape& landscape = world.GetLandscape();
    tkx::CDevice& device = *bench.device;
    const int perBatch = landscape.GetPatchesPerBatch();
    landscape.SetPatchesPerBatch(batched ? perBatch : 1);
    test::TimeFrames(state, [&] {
        bench.environment->Application().ClearFrameTextLines();
        return test::DrawFrame(
                   device, [&] { PlaceCamera(device, world); },
                   [&] {
                       landscape.UpdateVisibleCells(false);
                       landscape.RenderWater();
                   })
            .indexedDrawCalls;
    });
    state.counters["waterDip"] = double(StatValue("waterDip = "));
    state.counters["triangles"] = double(StatValue("waterTris = "));
    landscape.SetPatchesPerBatch(perBatch);
}

void Batched(benchmark::State& state)
{
    Surface(state, true);
}

void OneDrawPerPatch(benchmark::State& state)
{
    Surface(state, false);
}

BENCHMARK(Batched)->Arg(kDemoSize)->Unit(benchmark::kMillisecond);
BENCHMARK(OneDrawPerPatch)->Arg(kDemoSize)->Unit(benchmark::kMillisecond);
BENCHMARK(Batched)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(OneDrawPerPatch)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
