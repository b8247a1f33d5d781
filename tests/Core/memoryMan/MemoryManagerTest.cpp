/*
 * Exercises MemoryManager through its public calls and compares its three memory figures before
 * and after. Tests usually ask for the thread's heap first, because making it already takes
 * chunks, and then record a baseline. The system heap underneath is replaced by one that can
 * refuse requests or one that wipes released memory. Detected corruption arrives as recorded break
 * reasons, so a test can count breaks and go on. The last test puts allocation, release from other
 * threads and heap checks together.
 */
#include "Core/memoryMan/MemoryManager.h"

#include "Core/memoryMan/BlockLayout.h"
#include "Core/memoryMan/ThreadHeap.h"
#include "platform/Thread.h"
#include "support/BreakRecorder.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

using tkx::MemoryManager;
using tkx::ThreadHeap;
namespace memory = tkx::memory;

namespace {

// A system heap that refuses requests above a threshold while a test asks it to.
std::atomic<size_t> g_refuseAbove {SIZE_MAX};

// The functions capture nothing, so the threshold they obey is a global; a request exactly at the
// threshold still passes.
tkx::SystemHeap RefusingHeap()
{
    return {[](size_t bytes) -> void* {
                if (bytes > g_refuseAbove.load())
                    return nullptr;
                // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 17
                // becomes 32.
                return std::aligned_alloc(16, (bytes + 15) & ~size_t(15));
            },
            [](void* block) { std::free(block); }};
}

// A system heap whose released memory is overwritten at once, as when another user of the C heap
// takes it over.
tkx::SystemHeap ScrubbingHeap()
{
    return {[](size_t bytes) { return std::aligned_alloc(16, (bytes + 15) & ~size_t(15)); },
            [](void* block) {
                // Wipes the whole usable size, which can exceed the request. A plain memset just
                // before free could be optimised away.
                explicit_bzero(block, malloc_usable_size(block));
                std::free(block);
            }};
}

// Groups the three figures so that one comparison shows that nothing changed.
struct Figures {
    int used, allocated, overhead;
    bool operator==(const Figures&) const = default;
};

Figures FiguresOf(const MemoryManager& manager)
{
    return {manager.GetMemUsed(), manager.GetMemAllocated(), manager.GetMemOverhead()};
}

class MemoryManagerTest : public ::testing::Test {
protected:
    // The threshold outlives the fixture, so a test that lowered it would otherwise make later
    // ones fail.
    void TearDown() override { g_refuseAbove = SIZE_MAX; }
    MemoryManager manager {RefusingHeap()};
    test::BreakRecorder breaks;
};

// Adds up what one chunk of every small class takes. The number of slots comes from the bare block
// size, but each slot occupies its larger stride, so the sum exceeds kChunkDataBytes per class.
int NewHeapChunkBytes()
{
    int bytes = 0;
    for (int i = 0; i < memory::kClassCount; ++i) {
        const uint32_t size = 16u << i;
        bytes += sizeof(memory::ChunkHeader) + (memory::kChunkDataBytes / size) * memory::SlotStride(size);
    }
    return bytes;
}

}  // namespace

TEST_F(MemoryManagerTest, RequestsLandInTheirSizeClass)
{
    struct Case {
        size_t request;
        int sizeClass;
        uint32_t recordedSize;
    };
    // Both sides of a class limit are covered: 16 stays in class 0 and 17 moves to class 1, while
    // 1024 is the last small size. The header records the request and not the class size, except
    // that 0 is stored as 1.
    const Case cases[] = {{0, 0, 1}, {16, 0, 16}, {17, 1, 17}, {1024, 6, 1024}, {1025, memory::kLargeClass, 1025}};
    for (const Case& c : cases) {
        void* block = manager.Alloc(c.request);
        ASSERT_NE(block, nullptr);
        const memory::BlockHeader* header = memory::HeaderOf(block);
        EXPECT_EQ(header->sizeClass, c.sizeClass) << c.request;
        EXPECT_EQ(header->size, c.recordedSize) << c.request;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << c.request;
        manager.Free(block);
    }
    EXPECT_TRUE(breaks.reasons().empty());
}

TEST_F(MemoryManagerTest, NewHeapHoldsOneChunkPerClass)
{
    // Asking for the heap is enough to make it, together with its first chunks; no block is
    // allocated here.
    manager.GetThreadHeap(platform::CurrentThreadId());
    EXPECT_EQ(manager.GetMemUsed(), 0);
    EXPECT_EQ(manager.GetMemOverhead(), memory::kClassCount * memory::kChunkOverhead);
    EXPECT_EQ(manager.GetMemAllocated(), NewHeapChunkBytes());
    EXPECT_EQ(manager.GetMemAllocsPerFrame(), 0);
}

TEST_F(MemoryManagerTest, LiveBlocksCountInTheFigures)
{
    // Makes the heap before the baseline is taken; otherwise its first chunks would count as a
    // change.
    manager.GetThreadHeap(platform::CurrentThreadId());
    const Figures empty = FiguresOf(manager);
    void* small = manager.Alloc(100);
    void* large = manager.Alloc(5000);
    EXPECT_EQ(manager.GetMemUsed(), 5100);
    // The small block costs one block overhead inside an existing chunk, while the large one costs
    // a whole chunk overhead. Used bytes are the requested ones, 100 + 5000.
    EXPECT_EQ(manager.GetMemOverhead(), empty.overhead + memory::kBlockOverhead + memory::kChunkOverhead);
    manager.Free(small);
    manager.Free(large);
    EXPECT_EQ(FiguresOf(manager), empty);
}

TEST_F(MemoryManagerTest, AFootprintIsWhatABlockTakesFromTheChunks)
{
    for (const size_t size : {size_t{1}, size_t{100}, size_t{1024}, size_t{5000}}) {
        // Past the free slots of the chunk the class started with, blocks come from new chunks.
        std::vector<void*> blocks;
        const int start = manager.GetMemAllocated();
        // Allocates until the total first grows, so the measurement does not begin with slots that
        // were already paid for.
        while (manager.GetMemAllocated() == start)
            blocks.push_back(manager.Alloc(size));
        const int before = manager.GetMemAllocated();
        // Four times the slots of a 16-byte chunk, so the average covers several chunks for every
        // size.
        const size_t counted = 4 * (memory::kChunkDataBytes / 16);
        for (size_t i = 0; i < counted; ++i)
            blocks.push_back(manager.Alloc(size));
        const double perBlock = static_cast<double>(manager.GetMemAllocated() - before) / static_cast<double>(counted);
        // Within the share of the chunk headers.
        EXPECT_NEAR(perBlock, static_cast<double>(ThreadHeap::Footprint(size)), memory::kChunkOverhead) << size;
        for (void* block : blocks)
            manager.Free(block);
    }
}

TEST_F(MemoryManagerTest, CorruptionBreaksAndLeavesTheHeapUnchanged)
{
    void* released = manager.Alloc(40);
    void* overrun = manager.Alloc(40);
    manager.Free(released);
    const Figures before = FiguresOf(manager);

    manager.Free(released);
    // Byte 40 is the first one past the request, where the guard starts.
    static_cast<char*>(overrun)[40] = 'x';
    manager.Free(overrun);

    ASSERT_EQ(breaks.reasons().size(), 2u);
    EXPECT_NE(breaks.reasons()[0], breaks.reasons()[1]);
    // Neither release may take effect: the freed block is not counted twice, and the overrun one
    // stays in use.
    EXPECT_EQ(FiguresOf(manager), before);
}

TEST_F(MemoryManagerTest, CheckMemoryFindsAnOverrun)
{
    void* block = manager.Alloc(24);
    manager.CheckMemory();
    EXPECT_TRUE(breaks.reasons().empty());
    // A single zero, such as a string terminator written one place too far, must be noticed as
    // well.
    static_cast<char*>(block)[24] = 0;
    manager.CheckMemory();
    EXPECT_EQ(breaks.reasons().size(), 1u);
}

TEST_F(MemoryManagerTest, BlockReturnsToTheHeapOfItsThread)
{
    void* block = nullptr;
    uint32_t allocatingThread = 0;
    std::thread([&] {
        block = manager.Alloc(64);
        // The id is kept because the heap is looked up by it after the thread has ended.
        allocatingThread = platform::CurrentThreadId();
    }).join();
    ThreadHeap* owner = manager.GetThreadHeap(allocatingThread);
    EXPECT_EQ(owner->GetBytesInUse(), 64);

    manager.Free(block);  // on this thread
    EXPECT_EQ(owner->GetBytesInUse(), 0);
    // The releasing thread's own heap must not be charged; taking the 64 bytes off here would make
    // it negative.
    EXPECT_EQ(manager.GetThreadHeap(platform::CurrentThreadId())->GetBytesInUse(), 0);
    EXPECT_TRUE(breaks.reasons().empty());
}

TEST_F(MemoryManagerTest, ReallocCases)
{
    EXPECT_EQ(manager.Realloc(nullptr, 0), nullptr);

    auto* text = static_cast<char*>(manager.Alloc(8));
    std::memcpy(text, "abcdefgh", 8);
    auto* shrunk = static_cast<char*>(manager.Realloc(text, 3));
    EXPECT_EQ(std::memcmp(shrunk, "abc", 3), 0);
    // Shrinking moves the end of the block, so the guard has to be found right after byte 3.
    EXPECT_EQ(memory::HeaderOf(shrunk)->size, 3u);
    EXPECT_EQ(memory::ReadGuard(memory::HeaderOf(shrunk)), memory::kGuardAllocated);

    // A new size of 0 releases the block and returns null.
    EXPECT_EQ(manager.Realloc(shrunk, 0), nullptr);
    EXPECT_EQ(manager.GetMemUsed(), 0);

    auto* kept = static_cast<char*>(manager.Alloc(16));
    std::memcpy(kept, "keep", 5);
    g_refuseAbove = 2000;
    // On failure the old block keeps its contents and still belongs to the caller, who has to free
    // it below.
    EXPECT_EQ(manager.Realloc(kept, 4000), nullptr);
    EXPECT_STREQ(kept, "keep");
    EXPECT_EQ(manager.GetMemUsed(), 16);
    manager.Free(kept);
    EXPECT_TRUE(breaks.reasons().size() == 1u);  // the refused large request
}

TEST_F(MemoryManagerTest, FreeListIsRefilledTheMomentItRunsEmpty)
{
    manager.GetThreadHeap(platform::CurrentThreadId());
    const int start = manager.GetMemAllocated();
    const int blocksPerChunk = memory::kChunkDataBytes / 16;
    std::vector<void*> blocks;
    // Takes all slots but one, which must not need a new chunk.
    for (int i = 0; i < blocksPerChunk - 1; ++i)
        blocks.push_back(manager.Alloc(16));
    EXPECT_EQ(manager.GetMemAllocated(), start);
    // Taking the last slot brings in the next chunk at once, not at the following request.
    blocks.push_back(manager.Alloc(16));
    EXPECT_GT(manager.GetMemAllocated(), start);
    for (void* block : blocks)
        manager.Free(block);
}

TEST_F(MemoryManagerTest, RefusedLargeRequestIsRecorded)
{
    manager.GetThreadHeap(platform::CurrentThreadId());
    const Figures before = FiguresOf(manager);
    EXPECT_EQ(manager.GetLastFailedAllocSize(), 0);
    // High enough to let ordinary chunks through, so just the large request is refused.
    g_refuseAbove = 100000;
    EXPECT_EQ(manager.Alloc(200000), nullptr);
    EXPECT_EQ(manager.GetLastFailedAllocSize(), 200000);
    EXPECT_EQ(breaks.reasons().size(), 1u);
    EXPECT_EQ(FiguresOf(manager), before);
}

TEST_F(MemoryManagerTest, ManyThreadsAllGetUsableBlocks)
{
    constexpr int kThreads = 25;
    std::vector<void*> blocks(kThreads);
    for (int i = 0; i < kThreads; ++i)
        std::thread([&, i] {
            void* block = manager.Alloc(32);
            if (block)
                std::memset(block, i, 32);
            // Each thread is joined before the next starts, so the blocks outlive their threads
            // and are checked and freed by this one.
            blocks[i] = block;
        }).join();
    for (int i = 0; i < kThreads; ++i) {
        ASSERT_NE(blocks[i], nullptr);
        // The last byte still holds the thread's own number, so no later thread was given the same
        // memory.
        EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[31], i);
        manager.Free(blocks[i]);
    }
    EXPECT_EQ(manager.GetMemUsed(), 0);
    EXPECT_TRUE(breaks.reasons().empty());
}

TEST(MemoryManager, SecondReleaseOfALargeBlockBreaksAndFreesNothing)
{
    test::BreakRecorder breaks;
    // This heap zeroes whatever is handed back, so the second release cannot count on finding the
    // old header intact.
    MemoryManager manager {ScrubbingHeap()};
    void* kept = manager.Alloc(5000);
    void* released = manager.Alloc(70000);
    manager.Free(released);
    const Figures before = FiguresOf(manager);

    manager.Free(released);
    EXPECT_EQ(breaks.reasons(), std::vector<std::string> {"memory: block released twice"});
    EXPECT_EQ(FiguresOf(manager), before);
    // Realloc of a released block is refused in the same way: it returns null and adds a second
    // break.
    EXPECT_EQ(manager.Realloc(released, 10), nullptr);
    EXPECT_EQ(breaks.reasons().size(), 2u);
    manager.Free(kept);
    EXPECT_EQ(manager.GetMemUsed(), 0);
}

TEST_F(MemoryManagerTest, ReleaseOfNullDoesNothing)
{
    manager.Free(nullptr);
    EXPECT_TRUE(breaks.reasons().empty());
}

// Waves of short-lived threads, each releasing blocks the previous wave handed over, while this
// thread reads the figures and checks every heap. Ended threads' heaps go back to the table, so
// no thread lands in the shared heap, the table stops growing at one wave's worth and the
// figures come back to where the first wave left them.
TEST_F(MemoryManagerTest, ShortLivedThreadsReuseTheHeapTable)
{
    constexpr int kWaves = 8, kWaveThreads = 8, kBlocksPerThread = 12;
    struct Handed {
        std::vector<void*> blocks;
    };
    // Wave w releases what wave w - 1 left in one generation and hands over into the other.
    std::vector<Handed> handed[2] = {std::vector<Handed>(kWaveThreads), std::vector<Handed>(kWaveThreads)};
    std::vector<const ThreadHeap*> heapsSeen;
    std::mutex seenLock;
    std::atomic<int> sharedHeaps {0};

    auto work = [&](int slot, int wave, std::latch& allAlive) {
        ThreadHeap* heap = manager.GetThreadHeap(platform::CurrentThreadId());
        // Without this wait an early thread could end and pass its heap to another of the same
        // wave, and fewer than eight heaps would be seen.
        allAlive.arrive_and_wait();  // a wave's threads hold their heaps at the same time
        if (heap->IsShared())
            ++sharedHeaps;
        {
            std::lock_guard lock(seenLock);
            if (std::find(heapsSeen.begin(), heapsSeen.end(), heap) == heapsSeen.end())
                heapsSeen.push_back(heap);
        }
        std::vector<void*> mine;
        for (int i = 0; i < kBlocksPerThread; ++i) {
            // The first block is large; the others range from 16 to 512 bytes. Slot 1, i = 2 in
            // wave 1 gives 16 + (37 + 106 + 11) % 497 = 170.
            const size_t size = i == 0 ? 5000 : 16 + (slot * 37 + i * 53 + wave * 11) % 497;
            void* block = manager.Alloc(size);
            std::memset(block, i, size);
            mine.push_back(block);
        }
        // Wave 3 empties generation 0, which wave 2 filled, and fills generation 1. Within a wave
        // each list is touched by one thread, the owner of the slot or its left neighbour, so the
        // lists need no lock.
        std::vector<Handed>& previous = handed[(wave + 1) % 2];
        for (void* block : previous[slot].blocks)  // the previous wave's, from other heaps
            manager.Free(block);
        previous[slot].blocks.clear();
        // Odd blocks are freed by the thread that made them; even ones, including the large block,
        // go to the next slot.
        for (int i = 0; i < kBlocksPerThread; ++i)
            if (i % 2)
                manager.Free(mine[i]);
            else
                handed[wave % 2][(slot + 1) % kWaveThreads].blocks.push_back(mine[i]);
    };
    auto runWave = [&](int wave) {
        std::vector<std::thread> threads;
        std::latch allAlive(kWaveThreads);
        for (int slot = 0; slot < kWaveThreads; ++slot)
            threads.emplace_back(work, slot, wave, std::ref(allAlive));
        // Runs alongside the workers, so the figures are read while blocks are moving between
        // heaps and must still not drop below zero.
        for (int i = 0; i < 200; ++i) {
            EXPECT_GE(manager.GetMemUsed(), 0);
            manager.CheckMemory();
        }
        for (std::thread& thread : threads)
            thread.join();
    };

    // Makes this thread's own heap now, so that it is part of the baseline.
    manager.GetThreadHeap(platform::CurrentThreadId());
    auto releaseHanded = [&] {
        for (std::vector<Handed>& generation : handed)
            for (Handed& h : generation) {
                for (void* block : h.blocks)
                    manager.Free(block);
                h.blocks.clear();
            }
    };
    runWave(0);
    // The workers have been joined, so this thread may touch the lists. Both generations are
    // emptied, so wave 1 receives nothing and blocks pass between waves from wave 2 on.
    releaseHanded();
    // Taken after the first wave because its eight heaps stay in the table; any growth beyond them
    // is a failure.
    const Figures baseline = FiguresOf(manager);
    for (int wave = 1; wave < kWaves; ++wave)
        runWave(wave);
    releaseHanded();

    EXPECT_EQ(sharedHeaps.load(), 0);
    // Sixty-four threads ran in eight waves, yet no more than one wave's eight heaps were ever
    // handed out to them.
    EXPECT_EQ(heapsSeen.size(), size_t(kWaveThreads));
    EXPECT_EQ(FiguresOf(manager), baseline);
    EXPECT_EQ(manager.GetMemUsed(), 0);
    EXPECT_TRUE(breaks.reasons().empty());
}
