// 200 particle systems (the demo effects, each under 18 names) read three ways in one run: from
// their particle files (ParticleSystem::LoadFromFile), from their cache records (one file of
// 620-byte system records and 216-byte attractor records, read through the file server, each
// system made with New and ReadFromRecord), and TinyXML parsing the same files alone. No render
// device: textures and effects are not loaded in any of them.
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/scoped_ptr.h"
#include "Engine/particles/ParticleSystem.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSystems = 200;

// Prepares the same systems in both forms, as separate XML files and as one cache file. The cache
// has no header or total: each system is its record, a 4-byte attractor count, then that many
// attractor records. A system with two attractors takes 620 + 4 + 2 * 216 = 1056 bytes.
struct Fixture {
    Fixture()
    {
        const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
        std::vector<std::string> demo;
        // Without the environment variable the path is relative to the working directory; the
        // iterator throws if the folder does not exist.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source ? source : ".") /
                                                                     "data/models/particles"))
            demo.push_back(test::ReadWholeFile(entry.path().string()));
        std::string cache;
        // The test for an empty list also keeps the modulo below from dividing by zero.
        for (int i = 0; i < kSystems && !demo.empty(); ++i) {
            // The demo texts are reused in rotation: with 11 of them, ps11.xml would repeat
            // ps0.xml.
            files.push_back(folder.Write("ps" + std::to_string(i) + ".xml", demo[size_t(i) % demo.size()]));
            std::unique_ptr<tkx::ParticleSystem> system(tkx::ParticleSystem::LoadFromFile(files.back().c_str()));
            tkx::ParticleSystemRecord record;
            tkx::Vector<tkx::AttractorRecord> attractors;
            system->WriteToRecord(record, attractors);
            cache.append(record.begin(), record.end());
            const uint32_t count = uint32_t(attractors.size());
            // The count is written in the machine's own byte order, which is enough because the
            // same process reads it back.
            cache.append(reinterpret_cast<const char*>(&count), 4);
            for (const tkx::AttractorRecord& attractor : attractors)
                cache.append(attractor.begin(), attractor.end());
        }
        cachePath = folder.Write("effects.bps", cache);
    }
    test::TempFolder folder;
    std::vector<std::string> files;
    std::string cachePath;
};

const Fixture& Files()
{
    // Built on the first call only. The benchmarks call this ahead of their loops, so writing the
    // files is not timed.
    static const Fixture fixture;
    return fixture;
}

void SystemsFromParticleFiles(benchmark::State& state)
{
    const Fixture& files = Files();
    for (auto _ : state)
        for (const std::string& path : files.files) {
            // The system is destroyed at the end of each pass, so its destruction is part of the
            // time here and in the cache variant alike.
            std::unique_ptr<tkx::ParticleSystem> system(tkx::ParticleSystem::LoadFromFile(path.c_str()));
            benchmark::DoNotOptimize(system.get());
        }
    state.counters["systems"] = double(files.files.size());
}
BENCHMARK(SystemsFromParticleFiles)->Unit(benchmark::kMillisecond);

void SystemsFromCacheRecords(benchmark::State& state)
{
    const Fixture& files = Files();
    for (auto _ : state) {
        // Opening a new file object in every iteration starts the reading at the first record
        // again and counts the open and close in the time.
        scoped_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
        file->Open(files.cachePath.c_str(), tkx::FILE_READ);
        tkx::ParticleSystemRecord record;
        tkx::Vector<tkx::AttractorRecord> attractors;
        // The number of systems comes from the file list, as the cache does not store it.
        for (size_t i = 0; i < files.files.size(); ++i) {
            uint32_t count = 0;
            file->Read(record.data(), uint32_t(record.size()));
            file->Read(&count, 4);
            // The vector is shared by all systems and must be sized to this one's count: reading
            // too many or too few attractors would shift every later record.
            attractors.resize(count);
            for (tkx::AttractorRecord& attractor : attractors)
                file->Read(attractor.data(), uint32_t(attractor.size()));
            // The class name is a zero-terminated string at byte 50 of the record. It is needed
            // first, because New picks the object by it and ReadFromRecord then fills that object.
            const std::string className(reinterpret_cast<const char*>(record.data() + 50));
            std::unique_ptr<tkx::ParticleSystem> system(tkx::ParticleSystem::New(className.c_str()));
            system->ReadFromRecord(record, attractors);
            benchmark::DoNotOptimize(system.get());
        }
        file->Close();
    }
}
BENCHMARK(SystemsFromCacheRecords)->Unit(benchmark::kMillisecond);

void TinyXmlParseOfTheSameFiles(benchmark::State& state)
{
    const Fixture& files = Files();
    for (auto _ : state)
        for (const std::string& path : files.files) {
            // A new document for each file, so building and freeing the tree are both timed, along
            // with reading the file from disk.
            TiXmlDocument document;
            document.LoadFile(path.c_str(), TIXML_ENCODING_LEGACY);
            benchmark::DoNotOptimize(document.RootElement());
        }
}
BENCHMARK(TinyXmlParseOfTheSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
