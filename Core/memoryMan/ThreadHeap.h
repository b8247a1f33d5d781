// One thread's heap: seven power-of-two size classes (16 to 1024 bytes) carved out of chunks of
// 16384 data bytes, and a chunk of its own for every larger block. A block is always released
// into the heap that allocated it.
//
// The owning thread allocates and releases its small blocks without a lock. Other threads
// release small blocks under the heap lock onto a list the owner takes over when a size class
// runs empty; chunk list changes are made under the heap lock. A large block's chunk is not in
// the chunk list: the heap's large-block table holds it. The owner allocates and releases large
// blocks without a locked instruction, kept apart from CheckBlocks by an asymmetric lock; other
// threads release them under the heap lock. The shared overflow heap has no owner: every
// operation on it takes the lock. When its thread has ended, a heap goes back to the manager's
// table for the next thread, live blocks and all.
//
// Each figure is kept in atomic counters that only one side writes: the allocating side, the
// owner's releases and releases from elsewhere each add to their own, so any thread reads them
// without a lock and the owner's allocations and releases never wait on each other's stores.
#pragma once
#include "Core/memoryMan/AsymmetricLock.h"
#include "Core/memoryMan/BlockLayout.h"
#include "Core/memoryMan/LargeBlockTable.h"
#include "Core/memoryMan/SystemHeap.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace tkx {

class MemoryManager;

class ThreadHeap {
public:
    ThreadHeap(uint32_t threadId, bool shared, MemoryManager& owner, const SystemHeap& system);
    ~ThreadHeap();
    ThreadHeap(const ThreadHeap&) = delete;
    ThreadHeap& operator=(const ThreadHeap&) = delete;

    // On the owning thread (on any thread for the shared heap): a block of at least size bytes
    // (0 counts as 1), or null. AllocOwned is Alloc on the owning thread of an unshared heap.
    void* Alloc(size_t size) { return m_shared ? AllocSlow(size) : AllocOwned(size); }
    inline void* AllocOwned(size_t size);
    // Release a live small block: FreeLocal on the owning thread of an unshared heap only,
    // FreeRemote on any thread. A corrupted or released block stops at a break and stays as it is.
    inline void FreeLocal(memory::BlockHeader* header);
    void FreeRemote(memory::BlockHeader* header);
    // Release a large block if this heap holds it (false when not): FreeOwnLarge on the owning
    // thread of an unshared heap (its cache says so), FreeHeldLarge on any thread.
    inline bool FreeOwnLarge(void* block);
    bool FreeHeldLarge(void* block);
    // Whether the heap holds the large block; onOwner as for FreeOwnLarge.
    bool HoldsLarge(const void* block, bool onOwner);
    // Validates every live block, stopping at a break on the first bad one; any thread may call
    // it while the owner works.
    void CheckBlocks();

    // The owning thread, 0 while the heap waits in the table (and for the shared heap).
    uint32_t GetThreadId() const { return m_threadId.load(std::memory_order_acquire); }
    // The thread that owned it last.
    uint32_t GetLastThreadId() const { return m_lastThreadId.load(std::memory_order_relaxed); }
    bool IsShared() const { return m_shared; }
    // Hands the heap to a thread, or back to the table with 0; the manager serialises these.
    void SetOwner(uint32_t threadId);

    int GetChunkBytes() const { return static_cast<int>(static_cast<uint32_t>(LiveChunks() >> 32)); }
    int GetBytesInUse() const { return static_cast<int>(static_cast<uint32_t>(LiveBlocks() >> 32)); }
    int GetOverhead() const
    {
        const auto chunks = static_cast<uint32_t>(LiveChunks());
        const auto liveSmall = static_cast<uint32_t>(LiveBlocks());
        return static_cast<int>(chunks * memory::kChunkOverhead + liveSmall * memory::kBlockOverhead);
    }
    int GetAllocsPerFrame() const { return m_allocsPerFrame; }
    static int SizeClassOf(size_t size)
    {
        if (size <= 16)
            return 0;
        if (size > memory::kLargestSmallBlock)
            return memory::kLargeClass;
        return std::bit_width(size - 1) - 4;
    }
    // The bytes a block of this size takes from its chunk: the slot of its size class with the
    // header and the guard, or for a large block its chunk of one slot.
    static size_t Footprint(size_t size)
    {
        const int sizeClass = SizeClassOf(size);
        if (sizeClass == memory::kLargeClass)
            return memory::kChunkOverhead + memory::SlotStride(static_cast<uint32_t>(size));
        return memory::SlotStride(16u << sizeClass);
    }

private:
    // Live chunks are counted in 64-bit words like live blocks: their bytes in the upper half and
    // the chunks in the lower one, each charged a chunk header in the overhead. The allocating
    // side and the owner's releases add to `own` with plain atomic stores (it is one thread at a
    // time); other releases add to `elsewhere`. The figures are their difference.
    struct ChunkCounter {
        std::atomic<uint64_t> own {0};
        std::atomic<uint64_t> elsewhere {0};
    };
    static constexpr uint64_t Chunk(uint64_t bytes) { return (bytes << 32) + 1; }
    void AddOwnChunk(uint64_t amount)
    {
        m_chunks.own.store(m_chunks.own.load(std::memory_order_relaxed) + amount, std::memory_order_release);
    }
    uint64_t LiveChunks() const;

    // Live blocks are counted in 64-bit words: bytes in use (small and large blocks) in the upper
    // half, wrapping like every figure, and live small blocks in the lower one. Handed out minus
    // released gives both at once.
    static constexpr uint64_t Bytes(uint64_t size) { return size << 32; }
    static constexpr uint64_t SmallBlock(uint64_t size) { return Bytes(size) + 1; }
    static void Count(std::atomic<uint64_t>& counter, uint64_t amount)
    {
        counter.store(counter.load(std::memory_order_relaxed) + amount, std::memory_order_release);
    }
    uint64_t LiveBlocks() const;

    void* AllocSlow(size_t size);
    // Breaks with the reason a block released by its owner is not live.
    void ReportFault(memory::BlockHeader* header);
    memory::ChunkHeader* AllocChunk(uint32_t dataBytes, uint32_t count, bool locked);
    void* AllocLarge(size_t size);
    // Releases a live large block whose table entry was taken; onOwner: on the owning thread.
    void FreeLarge(memory::BlockHeader* header, bool onOwner);
    // FreeOwnLarge while CheckBlocks visits the heap.
    bool FreeOwnLargeLocked(void* block);
    void CheckLargeBlocks();
    void* AllocSmall(uint32_t size, bool locked);
    void Refill(int sizeClass, uint32_t size, bool locked);
    void TakeRemoteFrees();
    void* Hand(memory::BlockHeader* header, int sizeClass, uint32_t size, uint64_t counted)
    {
        header->sizeClass = sizeClass;
        header->size = size;
        header->ownerThread = m_threadId.load(std::memory_order_relaxed);
        header->magic = memory::kMagicAllocated;
        memory::WriteGuard(header, memory::kGuardAllocated);
        Count(m_handed, counted);
        return memory::DataOf(header);
    }
    bool IsLive(memory::BlockHeader* header);
    // Brackets the owner's unlocked header writes, so CheckBlocks on another thread can tell a
    // header it read mid-change. Allocations and releases count in counters of their own.
    static uint32_t BeginChange(std::atomic<uint32_t>& changes)
    {
        const uint32_t odd = changes.load(std::memory_order_relaxed) + 1;
        changes.store(odd, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        return odd;
    }
    static void EndChange(std::atomic<uint32_t>& changes, uint32_t odd)
    {
        changes.store(odd + 1, std::memory_order_release);
    }

    const bool m_shared;
    MemoryManager& m_owner;
    const SystemHeap m_system;
    std::atomic<uint32_t> m_threadId;
    std::atomic<uint32_t> m_lastThreadId;
    std::atomic<uint32_t> m_allocChanges {0};
    std::atomic<uint32_t> m_freeChanges {0};
    memory::ChunkHeader* m_oldestChunk = nullptr;
    memory::ChunkHeader* m_newestChunk = nullptr;
    memory::BlockHeader* m_freeLists[memory::kClassCount] = {};
    int m_classSizes[memory::kClassCount] = {};
    int m_blocksPerChunk[memory::kClassCount] = {};
    ChunkCounter m_chunks;
    std::atomic<uint64_t> m_handed {0};          // the allocating side
    std::atomic<uint64_t> m_freedHere {0};       // the owner's releases of its own blocks
    std::atomic<uint64_t> m_freedElsewhere {0};  // every other release
    int m_allocsPerFrame = 0;
    std::mutex m_lock;  // chunk list, releases from other threads, the shared heap, visits
    LargeBlockTable m_largeBlocks;
    AsymmetricLock m_largeVisits;  // the owner's large-block releases against CheckBlocks
    alignas(64) std::atomic<memory::BlockHeader*> m_remoteFrees {nullptr};
};

// The owner's common cases stay inline: a size class whose free list holds a further block, a
// large block, and the release of a sound block.
void* ThreadHeap::AllocOwned(size_t size)
{
    if (size - 1 < memory::kLargestSmallBlock) {
        const int sizeClass = SizeClassOf(size);
        memory::BlockHeader* block = m_freeLists[sizeClass];
        if (block && memory::NextFree(block)) {
            m_freeLists[sizeClass] = memory::NextFree(block);
            const uint32_t changes = BeginChange(m_allocChanges);
            void* data = Hand(block, sizeClass, static_cast<uint32_t>(size), SmallBlock(size));
            EndChange(m_allocChanges, changes);
            return data;
        }
    } else if (size > memory::kLargestSmallBlock) {
        return AllocLarge(size);
    }
    return AllocSlow(size);
}

bool ThreadHeap::FreeOwnLarge(void* block)
{
    if (!m_largeVisits.TryEnterOwned())
        return FreeOwnLargeLocked(block);
    const bool held = m_largeBlocks.Take(block, true);
    if (held)
        FreeLarge(memory::HeaderOf(block), true);
    m_largeVisits.LeaveOwned();
    return held;
}

void ThreadHeap::FreeLocal(memory::BlockHeader* header)
{
    if (header->magic != memory::kMagicAllocated || memory::ReadGuard(header) != memory::kGuardAllocated) {
        ReportFault(header);
        return;
    }
    const uint32_t changes = BeginChange(m_freeChanges);
    header->magic = memory::kMagicFree;
    memory::WriteGuard(header, memory::kGuardFree);
    Count(m_freedHere, SmallBlock(header->size));
    header->size = 0;
    EndChange(m_freeChanges, changes);
    memory::NextFree(header) = m_freeLists[header->sizeClass];
    m_freeLists[header->sizeClass] = header;
}

}  // namespace tkx
