#include "Core/memoryMan/MemoryManager.h"

#include "platform/DebugBreak.h"
#include "platform/Thread.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using tkx::MemoryManager;

namespace memorymanagerthreadstest {

// A system heap that scrubs what comes back and keeps it until the test ends: no address is
// handed out twice meanwhile, so a second release always names a released block, and a read of
// a released chunk finds zeros.
constexpr int kQuarantineSize = 1 << 15;
std::atomic<void*> g_quarantine[kQuarantineSize];
std::atomic<int> g_quarantined {0};

tkx::SystemHeap QuarantineHeap()
{
    return {[](size_t bytes) { return std::malloc(bytes); },
            [](void* block) {
                explicit_bzero(block, malloc_usable_size(block));
                const int index = g_quarantined++;
                if (index < kQuarantineSize)
                    g_quarantine[index] = block;
                else
                    std::free(block);
            }};
}

void EmptyQuarantine()
{
    const int count = std::min(g_quarantined.exchange(0), kQuarantineSize);
    for (int i = 0; i < count; ++i)
        std::free(g_quarantine[i].exchange(nullptr));
}

// The breaks of every thread.
std::mutex g_breakLock;
std::vector<std::string> g_breaks;

void RecordBreak(const char* reason)
{
    std::lock_guard lock(g_breakLock);
    g_breaks.emplace_back(reason);
}

struct Figures {
    int used, allocated, overhead;
    bool operator==(const Figures&) const = default;
};

Figures FiguresOf(const MemoryManager& manager)
{
    return {manager.GetMemUsed(), manager.GetMemAllocated(), manager.GetMemOverhead()};
}

// Blocks handed from one worker to the next.
struct Inbox {
    std::mutex lock;
    std::vector<unsigned char*> blocks;
};

constexpr int kWorkers = 6;
constexpr int kRounds = 4000;
constexpr size_t kLiveOwn = 400;
constexpr int kSecondReleaseEvery = 40;


// Workers allocate large blocks, release half of them themselves and hand the other half to the
// next worker, which checks and releases them and releases some a second time; meanwhile another
// thread checks every heap over and over. Every second release breaks once, nothing else breaks,
// no block's bytes change hands, and the figures end where they started.
TEST(MemoryManagerThreads, LargeBlocksReleasedAnywhereWhileChecked)
{
    const platform::BreakHook previous = platform::SetBreakHook(&RecordBreak);
    g_breaks.clear();
    std::atomic<int> secondReleases {0};
    std::atomic<int> damaged {0};
    {
        MemoryManager manager {QuarantineHeap()};
        Inbox inboxes[kWorkers];
        std::latch heapsMade(kWorkers + 1);
        std::latch go(1);
        std::atomic<int> working {kWorkers};

        auto releaseReceived = [&](int worker, int& received) {
            std::vector<unsigned char*> blocks;
            {
                std::lock_guard lock(inboxes[worker].lock);
                blocks.swap(inboxes[worker].blocks);
            }
            for (unsigned char* block : blocks) {
                const size_t size = 1025 + block[0] * 7;
                if (block[size - 1] != block[0])
                    ++damaged;
                manager.Free(block);
                if (++received % kSecondReleaseEvery == 0) {
                    manager.Free(block);
                    ++secondReleases;
                }
            }
        };
        auto work = [&](int worker) {
            manager.GetThreadHeap(platform::CurrentThreadId());
            heapsMade.arrive_and_wait();
            go.wait();
            std::vector<unsigned char*> mine;
            int received = 0;
            for (int round = 0; round < kRounds; ++round) {
                const auto mark = static_cast<unsigned char>((worker * 31 + round) % 250);
                const size_t size = 1025 + mark * 7;
                auto* block = static_cast<unsigned char*>(manager.Alloc(size));
                std::memset(block, mark, size);
                if (round % 2) {
                    mine.push_back(block);
                } else {
                    std::lock_guard lock(inboxes[(worker + 1) % kWorkers].lock);
                    inboxes[(worker + 1) % kWorkers].blocks.push_back(block);
                }
                // The owner releases its own blocks in another order than it allocated them.
                if (mine.size() > kLiveOwn) {
                    std::swap(mine[(round * 7919u) % mine.size()], mine.back());
                    manager.Free(mine.back());
                    mine.pop_back();
                }
                if (round % 16 == 0)
                    releaseReceived(worker, received);
            }
            for (unsigned char* block : mine)
                manager.Free(block);
            --working;
        };

        std::vector<std::thread> workers;
        for (int worker = 0; worker < kWorkers; ++worker)
            workers.emplace_back(work, worker);
        heapsMade.arrive_and_wait();
        const Figures baseline = FiguresOf(manager);
        go.count_down();
        while (working.load() > 0) {
            manager.CheckMemory();
            EXPECT_GE(manager.GetMemUsed(), 0);
        }
        for (std::thread& thread : workers)
            thread.join();
        for (Inbox& inbox : inboxes)
            for (unsigned char* block : inbox.blocks)
                manager.Free(block);

        EXPECT_EQ(FiguresOf(manager), baseline);
        EXPECT_EQ(manager.GetMemUsed(), 0);
        manager.CheckMemory();
    }
    EmptyQuarantine();
    platform::SetBreakHook(previous);

    EXPECT_EQ(damaged.load(), 0);
    EXPECT_GT(secondReleases.load(), 0);
    const std::string twice = "memory: block released twice";
    EXPECT_EQ(std::count(g_breaks.begin(), g_breaks.end(), twice), secondReleases.load());
    const auto other = std::find_if(g_breaks.begin(), g_breaks.end(), [&](const std::string& b) { return b != twice; });
    EXPECT_EQ(other, g_breaks.end()) << *other;
}

}  // namespace memorymanagerthreadstest
