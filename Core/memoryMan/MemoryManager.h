// The memory manager supplies every heap block of the engine through the kernel's allocation
// entry points. Each thread allocates from a heap of its own; a block goes back to the heap that
// allocated it, whichever thread releases it. Blocks carry a header and a trailing guard that
// are checked on release and by CheckMemory: double releases and overruns stop at a debugger
// break. The manager's own storage comes from the system heap.
#pragma once
#include "Core/memoryMan/SystemHeap.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

namespace tkx {

class ThreadHeap;

class MemoryManager {
public:
    // Threads that get a heap of their own; later threads share one overflow heap.
    static constexpr unsigned MAX_THREADS = 20;

    explicit MemoryManager(SystemHeap system = SystemHeap::CRuntime());
    ~MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    void* Alloc(size_t size);
    // Releasing null does nothing.
    void Free(void* block);
    // Null allocates; size 0 releases and gives null; otherwise the block moves to a new one
    // (the old one stays intact when that fails).
    void* Realloc(void* block, size_t size);

    // The heap of that thread, created on first use.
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
    // against live chunks before any of its bytes are read.
    void AddChunk(const void* chunk, size_t bytes, ThreadHeap* heap, bool large);
    void RemoveChunk(const void* chunk);

private:
    ThreadHeap* CurrentHeap();
    ThreadHeap* FindHeap(uint32_t threadId) const;
    ThreadHeap* NewHeap(uint32_t threadId);
    template <class Figure> int Sum(Figure figure) const;
    // The heap whose chunk holds the block; a large block's record is taken out, so a second
    // release of it finds nothing. Null when no live chunk holds the address.
    ThreadHeap* TakeOwnerOf(void* block);
    bool IsInLiveChunk(void* block);

    const SystemHeap m_system;
    const uint64_t m_serial;
    std::recursive_mutex m_lock;  // reallocation holds it while it allocates and releases
    std::atomic<ThreadHeap*> m_heaps[MAX_THREADS] = {};
    std::atomic<unsigned> m_numUsedThreads {0};
    std::atomic<ThreadHeap*> m_overflowHeap {nullptr};
    std::atomic<int> m_lastFailedAllocSize {0};

    struct ChunkRecord {
        uintptr_t end;
        ThreadHeap* heap;
        bool large;
    };
    std::mutex m_chunkLock;
    std::map<uintptr_t, ChunkRecord> m_chunks;  // by start address
};

}  // namespace tkx
