// Reading model files: AnimatedModel::LoadFromDraft of the demo rover and walker and
// AnimatedModel::LoadGAM of the same models as tagged files (as the generator writes them, into
// a temporary folder), 200 loads each, against the I/O floor of the same files: ChunkFile::Open
// in mode 2 and Close. No render device is up, so the loads make no device buffers or
// materials: the figures are the readers' and the draft import's own work. The counter gives
// milliseconds per load in the thread's CPU time.
#include "Core/file/ChunkFile.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "support/TempFolder.h"
#include "support/ThreadCpuClock.h"
#include "tools/modelgen/DemoModels.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLoads = 200;

// The demo model's draft or tagged file, all written once per run.
const std::string& ModelFile(const char* name, bool tagged)
{
    static test::TempFolder folder;
    static const bool written = modelgen::WriteDemoModels(folder.path().string()) &&
                                modelgen::WriteDemoGamModels(folder.path().string());
    static std::string paths[2][2] = {{folder / "models/demo/rover.sam", folder / "models/demo/walker.sam"},
                                      {folder / "models/demo/rover.gam", folder / "models/demo/walker.gam"}};
    (void)written;
    return paths[tagged ? 1 : 0][std::string(name) == "rover" ? 0 : 1];
}

void Report(benchmark::State& state, double milliseconds)
{
    state.counters["ms_per_load"] = milliseconds / double(state.iterations());
}

void LoadModel(benchmark::State& state, const char* name, bool tagged)
{
    const std::string& file = ModelFile(name, tagged);
    double milliseconds = 0.0;
    for (auto _ : state) {
        const double start = testsupport::ThreadCpuMilliseconds();
        tkx::AnimatedModel model;
        const bool loaded = tagged ? model.LoadGAM(file.c_str(), true) : model.LoadFromDraft(file.c_str(), true);
        benchmark::DoNotOptimize(loaded);
        milliseconds += testsupport::ThreadCpuMilliseconds() - start;
        if (!loaded)
            state.SkipWithError("the model did not load");
    }
    Report(state, milliseconds);
}

void LoadFromDraft(benchmark::State& state, const char* name)
{
    LoadModel(state, name, false);
}

void LoadGAM(benchmark::State& state, const char* name)
{
    LoadModel(state, name, true);
}

void ChunkFileOpenClose(benchmark::State& state, const char* name, bool tagged)
{
    const std::string& file = ModelFile(name, tagged);
    double milliseconds = 0.0;
    for (auto _ : state) {
        const double start = testsupport::ThreadCpuMilliseconds();
        tkx::ChunkFile chunks;
        const int opened = chunks.Open(file.c_str(), tkx::ChunkFile::MODE_READ_2);
        chunks.Close();
        benchmark::DoNotOptimize(opened);
        milliseconds += testsupport::ThreadCpuMilliseconds() - start;
        if (opened != tkx::ChunkFile::RESULT_OK)
            state.SkipWithError("the file did not open");
    }
    Report(state, milliseconds);
}

BENCHMARK_CAPTURE(LoadFromDraft, rover, "rover")->Iterations(kLoads);
BENCHMARK_CAPTURE(LoadGAM, rover, "rover")->Iterations(kLoads);
BENCHMARK_CAPTURE(ChunkFileOpenClose, rover_sam, "rover", false)->Iterations(kLoads);
BENCHMARK_CAPTURE(ChunkFileOpenClose, rover_gam, "rover", true)->Iterations(kLoads);
BENCHMARK_CAPTURE(LoadFromDraft, walker, "walker")->Iterations(kLoads);
BENCHMARK_CAPTURE(LoadGAM, walker, "walker")->Iterations(kLoads);
BENCHMARK_CAPTURE(ChunkFileOpenClose, walker_sam, "walker", false)->Iterations(kLoads);
BENCHMARK_CAPTURE(ChunkFileOpenClose, walker_gam, "walker", true)->Iterations(kLoads);

}  // namespace

BENCHMARK_MAIN();
