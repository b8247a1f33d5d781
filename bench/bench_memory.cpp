// Kernel allocator against the C heap, and CStr appends against std::string.
#include "Core/Allocate.h"
#include "Core/stringtkx.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kPairs = 1000000;

std::vector<size_t> RandomSizes()
{
    std::mt19937 generator(7);
    std::uniform_int_distribution<size_t> size(16, 1024);
    std::vector<size_t> sizes(4096);
    for (size_t& s : sizes)
        s = size(generator);
    return sizes;
}

template <class Allocate, class Release> void AllocFreePairs(benchmark::State& state, Allocate allocate, Release release)
{
    const std::vector<size_t> sizes = RandomSizes();
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            void* block = allocate(sizes[i & 4095]);
            benchmark::DoNotOptimize(block);
            release(block);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}

void KernelAllocator(benchmark::State& state)
{
    AllocFreePairs(state, tkx::Allocate, tkx::Release);
}

void CHeap(benchmark::State& state)
{
    AllocFreePairs(state, std::malloc, std::free);
}

void CStrAppend(benchmark::State& state)
{
    const CStr piece("word ");
    for (auto _ : state) {
        CStr text;
        for (int i = 0; i < 10000; ++i)
            text += piece;
        benchmark::DoNotOptimize(text.c_str());
    }
}

void StdStringAppend(benchmark::State& state)
{
    const std::string piece("word ");
    for (auto _ : state) {
        std::string text;
        for (int i = 0; i < 10000; ++i)
            text += piece;
        benchmark::DoNotOptimize(text.data());
    }
}

}  // namespace

// Each pair side by side: one thread, then four.
BENCHMARK(KernelAllocator)->Threads(1)->UseRealTime();
BENCHMARK(CHeap)->Threads(1)->UseRealTime();
BENCHMARK(KernelAllocator)->Threads(4)->UseRealTime();
BENCHMARK(CHeap)->Threads(4)->UseRealTime();
BENCHMARK(CStrAppend);
BENCHMARK(StdStringAppend);
BENCHMARK_MAIN();
