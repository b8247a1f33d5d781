// Reading draft model files: AnimatedModel::LoadFromDraft of the demo rover and walker (as the
// generator writes them, from a temporary folder), 200 loads each, against the I/O floor of the
// same files: ChunkFile::Open in mode 2 and Close. No render device is up, so the loads make no
// device buffers or materials: the figures are the reader's and the import's own work. The
// counter gives milliseconds per load in the thread's CPU time.
#include "Core/file/ChunkFile.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "support/TempFolder.h"
#include "tools/modelgen/DemoModels.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

namespace {

constexpr int kLoads = 200;

double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

// The demo model's file, written once per run.
const std::string& ModelFile(const char* name)
{
    static test::TempFolder folder;
    static const bool written = [] {
        bool ok = true;
        for (const auto& [path, model] : modelgen::DemoModels())
            ok = draftwriter::Encode(model).Write(folder / path.substr(path.rfind('/') + 1)) && ok;
        return ok;
    }();
    static std::string paths[2] = {folder / "rover.sam", folder / "walker.sam"};
    (void)written;
    return paths[std::string(name) == "rover" ? 0 : 1];
}

void Report(benchmark::State& state, double milliseconds)
{
    state.counters["ms_per_load"] = milliseconds / double(state.iterations());
}

void LoadFromDraft(benchmark::State& state, const char* name)
{
    const std::string& file = ModelFile(name);
    double milliseconds = 0.0;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        tkx::AnimatedModel model;
        const bool loaded = model.LoadFromDraft(file.c_str(), true);
        benchmark::DoNotOptimize(loaded);
        milliseconds += ThreadMilliseconds() - start;
        if (!loaded)
            state.SkipWithError("the model did not load");
    }
    Report(state, milliseconds);
}

void ChunkFileOpenClose(benchmark::State& state, const char* name)
{
    const std::string& file = ModelFile(name);
    double milliseconds = 0.0;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        tkx::ChunkFile chunks;
        const int opened = chunks.Open(file.c_str(), tkx::ChunkFile::MODE_READ_2);
        chunks.Close();
        benchmark::DoNotOptimize(opened);
        milliseconds += ThreadMilliseconds() - start;
        if (opened != tkx::ChunkFile::RESULT_OK)
            state.SkipWithError("the file did not open");
    }
    Report(state, milliseconds);
}

BENCHMARK_CAPTURE(LoadFromDraft, rover, "rover")->Iterations(kLoads);
BENCHMARK_CAPTURE(ChunkFileOpenClose, rover, "rover")->Iterations(kLoads);
BENCHMARK_CAPTURE(LoadFromDraft, walker, "walker")->Iterations(kLoads);
BENCHMARK_CAPTURE(ChunkFileOpenClose, walker, "walker")->Iterations(kLoads);

}  // namespace

BENCHMARK_MAIN();
