// File layer costs: inflating a large archive entry through the reader against a bare zlib
// call, token reading from mapped and unmapped files, and name look-ups in a loaded server.
#include "Core/file/ArchiveFile.h"
#include "Core/file/FileServer.h"
#include "Core/file/MemoryFile.h"
#include "Core/file/RawFile.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "tools/gdppack/ArchiveWriter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

using namespace tkx;

namespace {
constexpr size_t kEntryBytes = 4 * 1024 * 1024;
constexpr size_t kTextBytes = 1024 * 1024;

// Words from a small vocabulary in a fixed pseudo-random order: text that compresses like data.
std::string MakeText(size_t bytes)
{
    // Fifteen words, none with a blank inside, so each blank or newline that the loop adds ends
    // exactly one token.
    static const char* const kWords[] = {"truck", "road", "12", "-7", "3.5", "cabin", "wheel", "gun",
                                         "town", "bar", "quest", "caravan", "0.25", "river", "dune"};
    std::string text;
    uint32_t state = 12345;
    while (text.size() < bytes) {
        // The unsigned product wraps modulo 2^32, so each run gives the same text. From 12345 the
        // first state is 3554416254; its upper half, 54236, modulo 15 is 11, which picks
        // "caravan", and bit 8 is clear, so a blank follows. The word comes from the upper bits
        // because the low bits of such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        text += kWords[(state >> 16) % std::size(kWords)];
        text += (state & 0x100) ? '\n' : ' ';
    }
    // The loop can overshoot by part of a word; cutting to the exact size keeps the byte counts
    // reported by the benchmarks true.
    text.resize(bytes);
    return text;
}

// Owns a temporary directory for the files of the run and deletes it with its contents on
// destruction.
class Workspace {
public:
    Workspace()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "skidrail-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real directory name
        // by the time it is copied.
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Workspace() { std::filesystem::remove_all(m_path); }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = m_path + "/" + name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

Workspace& Files()
{
    // Created on first use and destroyed at exit. Statics whose initialisers call this function
    // finish later and so are destroyed before the directory goes.
    static Workspace workspace;
    return workspace;
}

const std::string& EntryText()
{
    static const std::string text = MakeText(kEntryBytes);
    return text;
}

const std::string& ArchivePath()
{
    static const std::string path = [] {
        const std::string& text = EntryText();
        const std::vector<uint8_t> bytes = gdppack::BuildArchive({{"data/big.txt", {text.begin(), text.end()}, true}});
        return Files().Write("big.gdp", std::string(bytes.begin(), bytes.end()));
    }();
    return path;
}

void BM_ZlibUncompress(benchmark::State& state)
{
    const std::string& text = EntryText();
    uLongf packedSize = compressBound(text.size());
    std::vector<uint8_t> packed(packedSize);
    // packedSize goes in as the capacity from compressBound and comes back as the real length,
    // which is what uncompress must be given below.
    compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), text.size(), Z_BEST_COMPRESSION);
    std::vector<uint8_t> output(text.size());
    for (auto _ : state) {
        // uncompress overwrites size with the length it produced, so the capacity is set anew for
        // each call.
        uLongf size = output.size();
        uncompress(output.data(), &size, packed.data(), packedSize);
        benchmark::DoNotOptimize(output.data());
    }
    // Counts inflated bytes, as BM_ArchiveEntryRead does, so the two rates can be compared
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);

void BM_ArchiveEntryRead(benchmark::State& state)
{
    ref_ptr<ArchiveFile> archive(new ArchiveFile(state.range(0) != 0));
    // The archive is built and opened before the timed loop; the loop pays for making the entry,
    // reading it and destroying it.
    archive->Open(ArchivePath().c_str());
    std::vector<uint8_t> output(kEntryBytes);
    for (auto _ : state) {
        MemoryFile entry("data/big.txt", *archive);
        benchmark::DoNotOptimize(entry.Read(output.data(), entry.GetSize()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kEntryBytes));
    state.SetLabel(state.range(0) ? "mapped" : "read");
}
BENCHMARK(BM_ArchiveEntryRead)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ReadTokens(benchmark::State& state)
{
    static const std::string path = Files().Write("tokens.txt", MakeText(kTextBytes));
    for (auto _ : state) {
        // Opened anew in each iteration so that reading starts at the first token; the time
        // therefore includes opening and closing.
        RawFile file(path.c_str(), FILE_READ, state.range(0) != 0);
        CStr token;
        size_t tokens = 0;
        // An empty token marks the end of the file.
        for (file.ReadToken(token); !token.IsEmpty(); file.ReadToken(token))
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTextBytes));
    state.SetLabel(state.range(0) ? "mapped" : "unmapped");
}
BENCHMARK(BM_ReadTokens)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_NameLookups(benchmark::State& state)
{
    constexpr int kLooseFiles = 5000, kArchiveEntries = 2000, kLookups = 10000;
    // Built once and kept across calls, since the benchmark library may run this function several
    // times while it settles the iteration count.
    static std::unique_ptr<FileServer> server = [] {
        std::unique_ptr<FileServer> made(CreateFileServer());
        for (int i = 0; i < kLooseFiles; ++i)
            Files().Write("loose/file" + std::to_string(i) + ".xml", "x");
        for (int pack = 0; pack < 2; ++pack) {
            std::vector<gdppack::ArchiveEntry> entries;
            for (int i = 0; i < kArchiveEntries; ++i)
                entries.push_back({"data/pack" + std::to_string(pack) + "/e" + std::to_string(i) + ".txt", {'x'}, false});
            const std::vector<uint8_t> bytes = gdppack::BuildArchive(entries);
            const std::string path = Files().Write("pack" + std::to_string(pack) + ".gdp", std::string(bytes.begin(), bytes.end()));
            made->AddArchive(path.c_str());
        }
        made->SetRoot(Files().Path().c_str());
        made->AddDirectory((Files().Path() + "/loose").c_str(), "*.*");
        return made;
    }();
    // The names are made ahead of the loop so that string building is not timed.
    std::vector<CStr> names;
    for (int i = 0; i < kLookups; ++i) {
        // A quarter of the look-ups each go to loose files, the two archives and absent names. For
        // example, 5001 leaves remainder 1 and asks pack0 for e1001, while 5004 leaves 0 and asks
        // for FILE4.
        switch (i % 4) {
        // Upper case and a backslash, where the file was written as loose/file0.xml, so a hit
        // needs the server to match across both differences.
        case 0: names.push_back(CStr((":loose\\FILE" + std::to_string(i % kLooseFiles) + ".xml").c_str())); break;
        case 1: names.push_back(CStr(("data\\pack0\\e" + std::to_string(i % kArchiveEntries) + ".txt").c_str())); break;
        case 2: names.push_back(CStr(("data\\pack1\\e" + std::to_string(i % kArchiveEntries) + ".txt").c_str())); break;
        default: names.push_back(CStr(("data\\missing" + std::to_string(i) + ".txt").c_str())); break;
        }
    }
    for (auto _ : state) {
        int found = 0;
        for (const CStr& name : names)
            found += server->FileExists(name.c_str());
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kLookups));
}
BENCHMARK(BM_NameLookups)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
