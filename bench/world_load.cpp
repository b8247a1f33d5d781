// World::Load of a small level (L = 4, the size of the demo level, written by the level fixture
// until the demo level exists) and of a generated L = 64 level, whole and by step (the level
// file, the landscape, the world file), each against reading the same files' bytes through the
// file server in the same run. The World runs on the recording render device with no game,
// weather, roads or scene servers; the log goes to a temporary folder. Needs
// SKIDRAIL_SOURCE_DIR=<repository> for the landscape's shaders.
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/scoped_ptr.h"
#include "Engine/CameraParams.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "support/TestLog.h"
#include "support/world/LevelFixture.h"
#include "support/world/WorldEnvironment.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Scene {
    Scene()
    {
        testlog::Open();
        environment = std::make_unique<test::WorldEnvironment>();
        world = std::make_unique<World>(WorldServices());
    }
    // The level of side L in its own folder, written once.
    const std::string& LevelFile(int size)
    {
        std::string& path = levels[size];
        if (path.empty()) {
            test::LevelFixtureSpec spec;
            spec.levelSize = size;
            spec.height = [](int x, int z) { return 20.0f + 10.0f * std::sin(float(x) * 0.05f) * std::cos(float(z) * 0.07f); };
            spec.waterForm = test::LevelFixtureSpec::WaterForm::Map;
            spec.water = [](int col, int row) { return (col + row) % 7 == 0 ? 83 : 0; };
            path = test::WriteLevelFixture(environment->Files() / ("L" + std::to_string(size)), spec);
        }
        return path;
    }
    std::string Folder(int size) { return environment->Files() / ("L" + std::to_string(size)); }

    std::unique_ptr<test::WorldEnvironment> environment;
    std::unique_ptr<World> world;
    std::map<int, std::string> levels;
    CameraParams camera;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// Every byte of the files, read through the file server as the loaders open them.
size_t ReadFiles(const std::vector<std::string>& paths)
{
    size_t total = 0;
    std::vector<char> bytes;
    for (const std::string& path : paths) {
        scoped_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
        if (!file->Open(path.c_str(), tkx::FILE_READ))
            continue;
        bytes.resize(file->GetSize());
        total += file->Read(bytes.data(), uint32_t(bytes.size()));
        file->Close();
    }
    return total;
}

std::vector<std::string> LevelFiles(Scene& scene, int size)
{
    const std::string folder = scene.Folder(size);
    return {scene.LevelFile(size), folder + "/" + test::kFixtureHeights, folder + "/" + test::kFixtureWater,
            folder + "/world.xml"};
}

void BM_WorldLoad(benchmark::State& state)
{
    Scene& scene = TheScene();
    const CStr path = scene.LevelFile(int(state.range(0))).c_str();
    for (auto _ : state) {
        if (!scene.world->Load(path, scene.camera, true))
            state.SkipWithError("the level did not load");
        scene.world->Unload();
    }
}

void BM_ReadLevelFiles(benchmark::State& state)
{
    Scene& scene = TheScene();
    const std::vector<std::string> files = LevelFiles(scene, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFiles(files));
}

void BM_LevelFile(benchmark::State& state)
{
    Scene& scene = TheScene();
    const CStr path = scene.LevelFile(int(state.range(0))).c_str();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.world->GetLevel().Load(path, scene.camera, true));
}

void BM_ReadLevelFile(benchmark::State& state)
{
    Scene& scene = TheScene();
    const std::vector<std::string> files = {scene.LevelFile(int(state.range(0)))};
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFiles(files));
}

void BM_LandscapeLoad(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.world->GetLevel().Load(scene.LevelFile(int(state.range(0))).c_str(), scene.camera, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.world->GetLandscape().Load());
        scene.world->GetLandscape().Unload();
    }
}

void BM_ReadLandscapeFiles(benchmark::State& state)
{
    Scene& scene = TheScene();
    const std::string folder = scene.Folder(int(state.range(0)));
    scene.LevelFile(int(state.range(0)));
    const std::vector<std::string> files = {folder + "/" + test::kFixtureHeights, folder + "/" + test::kFixtureWater};
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFiles(files));
}

void BM_WorldFile(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.world->GetLevel().Load(scene.LevelFile(int(state.range(0))).c_str(), scene.camera, true);
    const CStr path = (scene.Folder(int(state.range(0))) + "/world.xml").c_str();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.world->LoadWorld(path, true));
        scene.world->GetSceneGraph().Clear();
    }
}

void BM_ReadWorldFile(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.LevelFile(int(state.range(0)));
    const std::vector<std::string> files = {scene.Folder(int(state.range(0))) + "/world.xml"};
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFiles(files));
}

BENCHMARK(BM_WorldLoad)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLevelFiles)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFile)->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLevelFile)->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LandscapeLoad)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLandscapeFiles)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldFile)->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadWorldFile)->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
