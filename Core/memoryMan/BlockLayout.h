// Layout of the memory manager's chunks and blocks.
//
// A chunk is one piece of the system heap: a ChunkHeader, then its block slots at a fixed
// stride. A slot is a BlockHeader, the caller's bytes and a 32-bit trailing guard placed right
// after the requested bytes (unaligned). Strides and headers are multiples of 16, so every
// block handed out is 16-byte aligned. While a block is free, its first data bytes link it to
// the next free block of its size class.
#pragma once
#include <cstdint>
#include <cstring>

namespace tkx {
class ThreadHeap;
}

namespace tkx::memory {

constexpr int kClassCount = 7;
constexpr int kLargeClass = -1;
constexpr uint32_t kChunkDataBytes = 16384;
constexpr uint32_t kLargestSmallBlock = 1024;

constexpr uint32_t kMagicAllocated = 0xDEADBEEF;
constexpr uint32_t kMagicFree = 0x21524110;
constexpr uint32_t kGuardAllocated = 0xFEEBDAED;
constexpr uint32_t kGuardFree = 0x1142512;

struct ChunkHeader {
    ChunkHeader* next;  // the next newer chunk, null for the newest
    ChunkHeader* prev;  // the next older chunk, null for the oldest
    uint32_t slotCount;
    uint32_t stride;
    ThreadHeap* heap;  // the heap the chunk belongs to for its whole life
};

struct BlockHeader {
    int32_t sizeClass;  // 0..6, or kLargeClass
    uint32_t size;      // requested bytes; 0 while free
    uint32_t ownerThread;
    uint32_t magic;
};

static_assert(sizeof(ChunkHeader) % 16 == 0 && sizeof(BlockHeader) == 16);

// Header bytes charged to every live small block: its header and its trailing guard.
constexpr int kBlockOverhead = sizeof(BlockHeader) + sizeof(uint32_t);
constexpr int kChunkOverhead = sizeof(ChunkHeader);

constexpr uint32_t SlotStride(uint32_t dataBytes)
{
    return (dataBytes + kBlockOverhead + 15) & ~15u;
}

inline BlockHeader* HeaderOf(void* block)
{
    return static_cast<BlockHeader*>(block) - 1;
}

inline void* DataOf(BlockHeader* header)
{
    return header + 1;
}

inline uint32_t ReadGuard(BlockHeader* header)
{
    uint32_t guard;
    std::memcpy(&guard, static_cast<char*>(DataOf(header)) + header->size, sizeof guard);
    return guard;
}

inline void WriteGuard(BlockHeader* header, uint32_t guard)
{
    std::memcpy(static_cast<char*>(DataOf(header)) + header->size, &guard, sizeof guard);
}

inline BlockHeader*& NextFree(BlockHeader* header)
{
    return *static_cast<BlockHeader**>(DataOf(header));
}

}  // namespace tkx::memory
