// The memory manager supplies every heap block of the engine through the kernel's allocation
// entry points. Each thread allocates from a heap of its own; a block goes back to the heap that
// allocated it, whichever thread releases it. Blocks carry a header and a trailing guard that
// are checked on release and by CheckMemory: double releases and overruns stop at a debugger
// break. The manager's own storage comes from the system heap.
//
// A thread's heap is found through a thread-local cache; when the thread ends its heap goes back
// to the table for the next new thread. A release finds the block's heap without a lock: small
// blocks through a page map of the small chunks, the owner's large blocks in its heap's table.
// A large block released on another thread is looked for in every heap's table in turn.
#pragma once
#include "Core/memoryMan/SmallChunkMap.h"
#include "Core/memoryMan/SystemHeap.h"
#include "Core/memoryMan/ThreadHeap.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace tkx {

namespace memory {
struct ChunkHeader;

// The calling thread's heap in the manager it was last looked up in. While the heap is the
// thread's own (it allocates and releases without the lock), `ownSerial` is that manager's serial
// and `ownKey` the heap's page-map key; otherwise both are 0. `leaves` is its page-map hint in
// that manager.
struct HeapCache {
    uint64_t managerSerial = 0;
    ThreadHeap* heap = nullptr;
    uint64_t ownSerial = 0;
    uintptr_t ownKey = 0;
    SmallChunkMap::Hint leaves;
};
extern constinit thread_local HeapCache t_heapCache;
}  // namespace memory

class MemoryManager {
public:
    // Threads that hold a heap of their own at one time; further threads share one overflow
    // heap while every table slot is held.
    static constexpr unsigned MAX_THREADS = 20;

    explicit MemoryManager(SystemHeap system = SystemHeap::CRuntime());
    ~MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    inline void* Alloc(size_t size);
    // Releasing null does nothing.
    inline void Free(void* block);
    // Null allocates; size 0 releases and gives null; otherwise the block moves to a new one
    // (the old one stays intact when that fails).
    void* Realloc(void* block, size_t size);

    // The heap of that thread, taken from the table or created on first use; for a thread that
    // has ended, the heap it left while no other thread took it.
    ThreadHeap* GetThreadHeap(uint32_t threadId);
    // Validates every live block of every heap.
    void CheckMemory();

    int GetMemUsed() const;
    int GetMemAllocated() const;
    int GetMemOverhead() const;
    int GetMemAllocsPerFrame() const;
    int GetLastFailedAllocSize() const { return m_lastFailedAllocSize.load(); }

    // Records an allocation the system heap refused and stops at a debugger break.
    void RecordFailure(size_t requestedSize);

    // The heaps tell the manager where their chunks lie, so that a released address is checked
    // against live chunks before any of its bytes are read. A small chunk that cannot be mapped
    // is not used.
    bool MapSmallChunk(memory::ChunkHeader* chunk) { return m_smallChunks.Add(chunk); }
    // The heap's thread has ended: the heap waits in the table for the next thread.
    void ReturnHeap(ThreadHeap* heap);

private:
    ThreadHeap* CurrentHeap();
    ThreadHeap* AttachCurrentThread();
    ThreadHeap* FindOwnedHeap(uint32_t threadId) const;
    ThreadHeap* FindLeftHeap(uint32_t threadId) const;
    ThreadHeap* ClaimHeap(uint32_t threadId);
    ThreadHeap* OverflowHeap();
    ThreadHeap* NewHeap(uint32_t threadId, bool shared);
    template <class Figure> int Sum(Figure figure) const;
    // Whether visit(heap) gave true for one of the heaps, tried in table order.
    template <class Visit> bool AnyHeap(Visit visit) const;
    // Alloc for a thread whose heap is not its own, or not looked up in this manager yet.
    void* AllocElsewhere(size_t size);
    bool IsLiveBlock(void* block) const;
    // Free of a block that is none of the calling thread's own: its small-chunk heap, or null
    // for a large block (or one that is not live).
    void FreeFound(void* block, ThreadHeap* heap);
    // The calling thread's own heap in this manager, or null.
    ThreadHeap* OwnHeap() const;

    const SystemHeap m_system;
    const uint64_t m_serial;
    std::mutex m_lock;  // the heap table's changes
    std::atomic<ThreadHeap*> m_heaps[MAX_THREADS] = {};
    std::atomic<unsigned> m_numUsedThreads {0};
    std::atomic<ThreadHeap*> m_overflowHeap {nullptr};
    std::atomic<int> m_lastFailedAllocSize {0};
    SmallChunkMap m_smallChunks;
};

// The owner's common cases stay inline: its heap from the thread's cache, and the release of
// one of its own blocks, a small one found through the thread's page-map hint.
void* MemoryManager::Alloc(size_t size)
{
    const memory::HeapCache& cache = memory::t_heapCache;
    if (cache.ownSerial == m_serial)
        return cache.heap->AllocOwned(size);
    return AllocElsewhere(size);
}

void MemoryManager::Free(void* block)
{
    if (!block)
        return;
    // The page map and the large-block table answer before the header is read: a released
    // large block's memory is back in the system heap, and reading it would be a use after free.
    memory::HeapCache& cache = memory::t_heapCache;
    if (cache.ownSerial == m_serial) {
        if (m_smallChunks.Holds(block, cache.leaves, cache.ownKey)) {
            cache.heap->FreeLocal(memory::HeaderOf(block));
            return;
        }
        if (cache.heap->FreeOwnLarge(block))
            return;
    }
    FreeFound(block, m_smallChunks.Find(block));
}

}  // namespace tkx
