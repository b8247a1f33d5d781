// LoadFromFile of 100,000 prototypes, each the parent of the next, against the same file with no
// parents: finding a parent by name must cost about the same whatever the number of prototypes
// already loaded.
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kPrototypes = 100000;

class PlainPrototypeInfo final : public ai::PrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return nullptr; }
};

ai::PrototypeInfo* MakePlainRecord(const CStr&)
{
    return new PlainPrototypeInfo;
}

// The prototypes file, chained or not; removed with the object.
struct PrototypesFile {
    explicit PrototypesFile(bool chained)
        : path(std::filesystem::temp_directory_path() /
               ("bench_prototype_load_" + std::to_string(chained) + "_" + std::to_string(::getpid()) + ".xml"))
    {
        std::ofstream out(path);
        out << "<Prototypes>\n";
        for (int i = 0; i < kPrototypes; ++i) {
            out << "<Item Class=\"Plain\" Name=\"p" << i << "\" Price=\"" << i % 100 << '"';
            if (chained && i > 0)
                out << " ParentPrototype=\"p" << i - 1 << '"';
            out << "/>\n";
        }
        out << "</Prototypes>\n";
    }
    ~PrototypesFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

void PrototypeLoad(benchmark::State& state)
{
    const PrototypesFile file(state.range(0) != 0);
    for (auto _ : state) {
        ai::PrototypeManager prototypes(&MakePlainRecord);
        prototypes.LoadFromFile(file.path.c_str());
        if (prototypes.GetCount() != kPrototypes)
            state.SkipWithError("not every prototype loaded");
    }
    state.SetLabel(state.range(0) ? "each the parent of the next" : "no parents");
}
BENCHMARK(PrototypeLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
