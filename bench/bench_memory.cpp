// Kernel allocator against the C heap, and CStr appends against std::string. The allocator rows
// run small blocks (16 to 1024 bytes, the size classes) and large ones (1025 to 16384 bytes, a
// chunk each), as allocate/release pairs and as releases at random places of a live working set.
#include "Core/Allocate.h"
#include "Core/stringtkx.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kPairs = 1000000;

constexpr size_t kLargeSmallest = 1025;
constexpr size_t kLargeLargest = 16384;
constexpr int kWorkingSet = 256;

std::vector<size_t> RandomSizes(size_t smallest, size_t largest)
{
    std::mt19937 generator(7);
    std::uniform_int_distribution<size_t> size(smallest, largest);
    std::vector<size_t> sizes(4096);
    for (size_t& s : sizes)
        s = size(generator);
    return sizes;
}

std::vector<size_t> SizesOf(const benchmark::State& state)
{
    return state.range(0) ? RandomSizes(kLargeSmallest, kLargeLargest) : RandomSizes(16, 1024);
}

template <class Allocate, class Release> void AllocFreePairs(benchmark::State& state, Allocate allocate, Release release)
{
    const std::vector<size_t> sizes = SizesOf(state);
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            void* block = allocate(sizes[i & 4095]);
            benchmark::DoNotOptimize(block);
            release(block);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}

// A live set of blocks in which each step releases one at a random place and allocates its
// replacement, so that releases come in another order than allocations.
template <class Allocate, class Release>
void WorkingSetPairs(benchmark::State& state, Allocate allocate, Release release)
{
    const std::vector<size_t> sizes = SizesOf(state);
    std::mt19937 generator(11);
    std::vector<uint16_t> places(4096);
    for (uint16_t& place : places)
        place = static_cast<uint16_t>(generator() % kWorkingSet);
    std::vector<void*> live(kWorkingSet);
    for (int i = 0; i < kWorkingSet; ++i)
        live[i] = allocate(sizes[i]);
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            void*& block = live[places[i & 4095]];
            release(block);
            block = allocate(sizes[i & 4095]);
            benchmark::DoNotOptimize(block);
        }
    }
    for (void* block : live)
        release(block);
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

void KernelAllocatorWorkingSet(benchmark::State& state)
{
    WorkingSetPairs(state, tkx::Allocate, tkx::Release);
}

void CHeapWorkingSet(benchmark::State& state)
{
    WorkingSetPairs(state, std::malloc, std::free);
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

// Each pair side by side: small blocks on one thread, then four; large blocks on one thread, then
// four; then the working sets, small and large.
BENCHMARK(KernelAllocator)->Arg(0)->ArgName("large")->Threads(1)->UseRealTime();
BENCHMARK(CHeap)->Arg(0)->ArgName("large")->Threads(1)->UseRealTime();
BENCHMARK(KernelAllocator)->Arg(0)->ArgName("large")->Threads(4)->UseRealTime();
BENCHMARK(CHeap)->Arg(0)->ArgName("large")->Threads(4)->UseRealTime();
BENCHMARK(KernelAllocator)->Arg(1)->ArgName("large")->Threads(1)->UseRealTime();
BENCHMARK(CHeap)->Arg(1)->ArgName("large")->Threads(1)->UseRealTime();
BENCHMARK(KernelAllocator)->Arg(1)->ArgName("large")->Threads(4)->UseRealTime();
BENCHMARK(CHeap)->Arg(1)->ArgName("large")->Threads(4)->UseRealTime();
BENCHMARK(KernelAllocatorWorkingSet)->Arg(0)->ArgName("large")->UseRealTime();
BENCHMARK(CHeapWorkingSet)->Arg(0)->ArgName("large")->UseRealTime();
BENCHMARK(KernelAllocatorWorkingSet)->Arg(1)->ArgName("large")->UseRealTime();
BENCHMARK(CHeapWorkingSet)->Arg(1)->ArgName("large")->UseRealTime();
BENCHMARK(CStrAppend);
BENCHMARK(StdStringAppend);
BENCHMARK_MAIN();
