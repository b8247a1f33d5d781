// Crc32 against zlib's crc32: one large buffer, and many short names as the packet and
// container code hash them.
#include "Core/Crc.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
// The fixed seed gives every run, and both checksums, the same bytes. Each byte comes from bits 16
// to 23 of the state, since the low bits of such a generator repeat after short periods. The first
// state is 1103527590, which gives the byte 198.
std::vector<unsigned char> MegabyteOfData()
{
    std::vector<unsigned char> bytes(1 << 20);
    unsigned state = 1;
    for (auto& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}

std::vector<std::string> ShortNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < 10000; ++i) {
        // The longest names, such as part_9999_wheel3, have 16 characters and fit with their
        // terminator.
        char name[32];
        std::snprintf(name, sizeof name, "part_%d_wheel%d", i, i % 7);
        names.emplace_back(name);
    }
    return names;
}

void Crc32Megabyte(benchmark::State& state)
{
    const auto bytes = MegabyteOfData();
    for (auto _ : state)
        benchmark::DoNotOptimize(tkx::Crc32(0, bytes.data(), bytes.size()));
    // Reported as bytes per second, from the buffer's size times the iterations; building the
    // buffer is outside the timed loop.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void ZlibMegabyte(benchmark::State& state)
{
    const auto bytes = MegabyteOfData();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void Crc32Names(benchmark::State& state)
{
    const auto names = ShortNames();
    // One iteration hashes all 10000 names, so the time shown is for the whole list, and the item
    // rate below gives the speed per name.
    for (auto _ : state)
        for (const auto& name : names)
            benchmark::DoNotOptimize(tkx::Crc32(0, name.data(), name.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(names.size()));
}

void ZlibNames(benchmark::State& state)
{
    const auto names = ShortNames();
    // The length is passed from the string, as in Crc32Names, so neither side spends time looking
    // for a terminator.
    for (auto _ : state)
        for (const auto& name : names)
            benchmark::DoNotOptimize(crc32(0, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size())));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(names.size()));
}
}  // namespace

BENCHMARK(Crc32Megabyte);
BENCHMARK(ZlibMegabyte);
BENCHMARK(Crc32Names);
BENCHMARK(ZlibNames);
BENCHMARK_MAIN();
