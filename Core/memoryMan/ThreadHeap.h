// One thread's heap: seven power-of-two size classes (16 to 1024 bytes) carved out of chunks of
// 16384 data bytes, and a chunk of its own for every larger block. A block is always released
// into the heap that allocated it; the heap lock makes that safe from any thread.
#pragma once
#include "Core/memoryMan/BlockLayout.h"
#include "Core/memoryMan/SystemHeap.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace tkx {

class MemoryManager;

class ThreadHeap {
public:
    ThreadHeap(uint32_t threadId, MemoryManager& owner, const SystemHeap& system);
    ~ThreadHeap();
    ThreadHeap(const ThreadHeap&) = delete;
    ThreadHeap& operator=(const ThreadHeap&) = delete;

    // A block of at least size bytes (0 counts as 1), or null.
    void* Alloc(size_t size);
    // Releases a live block of this heap; a corrupted or released block stops at a break and
    // stays as it is.
    void Free(memory::BlockHeader* header);
    // Validates every live block, stopping at a break on the first bad one.
    void CheckBlocks();

    uint32_t GetThreadId() const { return m_threadId; }
    int GetChunkBytes() const { return m_chunkBytes; }
    int GetBytesInUse() const { return m_bytesInUse; }
    int GetOverhead() const { return m_overhead; }
    int GetAllocsPerFrame() const { return m_allocsPerFrame; }
    static int SizeClassOf(size_t size);

private:
    memory::ChunkHeader* AllocChunk(uint32_t dataBytes, uint32_t count);
    void ReleaseChunk(memory::ChunkHeader* chunk);
    void* AllocLarge(size_t size);
    void* AllocSmall(uint32_t size);
    void* Hand(memory::BlockHeader* header, int sizeClass, uint32_t size);
    bool IsLive(memory::BlockHeader* header);

    const uint32_t m_threadId;
    MemoryManager& m_owner;
    const SystemHeap m_system;
    memory::ChunkHeader* m_oldestChunk = nullptr;
    memory::ChunkHeader* m_newestChunk = nullptr;
    memory::BlockHeader* m_freeLists[memory::kClassCount] = {};
    int m_classSizes[memory::kClassCount] = {};
    int m_blocksPerChunk[memory::kClassCount] = {};
    int m_chunkBytes = 0;
    int m_bytesInUse = 0;
    int m_overhead = 0;
    int m_allocsPerFrame = 0;
    std::mutex m_lock;
};

}  // namespace tkx
