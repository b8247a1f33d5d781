#include "Core/memoryMan/ThreadHeap.h"

#include "Core/memoryMan/MemoryManager.h"

#include "Core/Allocate.h"
#include "platform/DebugBreak.h"

#include <limits>

namespace tkx {

using namespace memory;

namespace {
BlockHeader* SlotAt(ChunkHeader* chunk, uint32_t index)
{
    return reinterpret_cast<BlockHeader*>(reinterpret_cast<char*>(chunk + 1) + size_t(index) * chunk->stride);
}
}  // namespace

ThreadHeap::ThreadHeap(uint32_t threadId, MemoryManager& owner, const SystemHeap& system)
    : m_threadId(threadId), m_owner(owner), m_system(system)
{
    for (int i = 0; i < kClassCount; ++i) {
        m_classSizes[i] = 16 << i;
        m_blocksPerChunk[i] = kChunkDataBytes / m_classSizes[i];
        ChunkHeader* chunk = AllocChunk(m_classSizes[i], m_blocksPerChunk[i]);
        if (!chunk) {
            platform::DebugBreak("memory: no chunk for a new thread heap");
            continue;
        }
        m_freeLists[i] = SlotAt(chunk, 0);
    }
}

ThreadHeap::~ThreadHeap()
{
    while (m_newestChunk) {
        ChunkHeader* older = m_newestChunk->prev;
        m_system.release(m_newestChunk);
        m_newestChunk = older;
    }
}

int ThreadHeap::SizeClassOf(size_t size)
{
    if (size == 0)
        size = 1;
    for (int i = 0; i < kClassCount; ++i)
        if (size <= size_t(16) << i)
            return i;
    return kLargeClass;
}

ChunkHeader* ThreadHeap::AllocChunk(uint32_t dataBytes, uint32_t count)
{
    const uint32_t stride = SlotStride(dataBytes);
    const size_t bytes = sizeof(ChunkHeader) + size_t(count) * stride;
    auto* chunk = static_cast<ChunkHeader*>(m_system.allocate(bytes));
    if (!chunk)
        return nullptr;
    m_owner.AddChunk(chunk, bytes, this, count == 1 && dataBytes > kLargestSmallBlock);
    m_chunkBytes += static_cast<int>(bytes);
    m_overhead += kChunkOverhead;

    chunk->next = nullptr;
    chunk->prev = m_newestChunk;
    chunk->slotCount = count;
    chunk->stride = stride;
    chunk->padding = 0;
    if (m_newestChunk)
        m_newestChunk->next = chunk;
    else
        m_oldestChunk = chunk;
    m_newestChunk = chunk;

    for (uint32_t i = 0; i < count; ++i) {
        BlockHeader* slot = SlotAt(chunk, i);
        slot->sizeClass = 0;
        slot->size = 0;
        slot->ownerThread = m_threadId;
        slot->magic = kMagicFree;
        NextFree(slot) = i + 1 < count ? SlotAt(chunk, i + 1) : nullptr;
    }
    return chunk;
}

void ThreadHeap::ReleaseChunk(ChunkHeader* chunk)
{
    m_owner.RemoveChunk(chunk);
    m_chunkBytes -= static_cast<int>(sizeof(ChunkHeader) + size_t(chunk->slotCount) * chunk->stride);
    m_overhead -= kChunkOverhead;
    if (chunk->prev)
        chunk->prev->next = chunk->next;
    else
        m_oldestChunk = chunk->next;
    if (chunk->next)
        chunk->next->prev = chunk->prev;
    else
        m_newestChunk = chunk->prev;
    m_system.release(chunk);
}

void* ThreadHeap::Alloc(size_t size)
{
    if (size == 0)
        size = 1;
    std::lock_guard lock(m_lock);
    if (size > kLargestSmallBlock)
        return AllocLarge(size);
    return AllocSmall(static_cast<uint32_t>(size));
}

void* ThreadHeap::AllocLarge(size_t size)
{
    ChunkHeader* chunk = nullptr;
    if (size <= kLargestBlock)
        chunk = AllocChunk(static_cast<uint32_t>(size), 1);
    if (!chunk) {
        m_owner.RecordFailure(size);
        return nullptr;
    }
    return Hand(SlotAt(chunk, 0), kLargeClass, static_cast<uint32_t>(size));
}

void* ThreadHeap::AllocSmall(uint32_t size)
{
    const int sizeClass = SizeClassOf(size);
    BlockHeader* block = m_freeLists[sizeClass];
    if (!block)
        return nullptr;
    m_freeLists[sizeClass] = NextFree(block);
    if (!m_freeLists[sizeClass]) {
        if (ChunkHeader* chunk = AllocChunk(m_classSizes[sizeClass], m_blocksPerChunk[sizeClass]))
            m_freeLists[sizeClass] = SlotAt(chunk, 0);
        else
            m_owner.RecordFailure(size);
    }
    m_overhead += kBlockOverhead;
    return Hand(block, sizeClass, size);
}

void* ThreadHeap::Hand(BlockHeader* header, int sizeClass, uint32_t size)
{
    header->sizeClass = sizeClass;
    header->size = size;
    header->ownerThread = m_threadId;
    header->magic = kMagicAllocated;
    WriteGuard(header, kGuardAllocated);
    m_bytesInUse += static_cast<int>(size);
    return DataOf(header);
}

bool ThreadHeap::IsLive(BlockHeader* header)
{
    if (header->magic != kMagicAllocated) {
        platform::DebugBreak(header->magic == kMagicFree ? "memory: block released twice"
                                                         : "memory: block header overwritten");
        return false;
    }
    const uint32_t guard = ReadGuard(header);
    if (guard != kGuardAllocated) {
        platform::DebugBreak(guard == kGuardFree ? "memory: guard of a released block"
                                                 : "memory: block overrun");
        return false;
    }
    return true;
}

void ThreadHeap::Free(BlockHeader* header)
{
    std::lock_guard lock(m_lock);
    if (!IsLive(header))
        return;
    header->magic = kMagicFree;
    WriteGuard(header, kGuardFree);
    m_bytesInUse -= static_cast<int>(header->size);
    header->size = 0;
    if (header->sizeClass == kLargeClass) {
        ReleaseChunk(reinterpret_cast<ChunkHeader*>(header) - 1);
        return;
    }
    NextFree(header) = m_freeLists[header->sizeClass];
    m_freeLists[header->sizeClass] = header;
    m_overhead -= kBlockOverhead;
}

void ThreadHeap::CheckBlocks()
{
    std::lock_guard lock(m_lock);
    for (ChunkHeader* chunk = m_oldestChunk; chunk; chunk = chunk->next)
        for (uint32_t i = 0; i < chunk->slotCount; ++i) {
            BlockHeader* slot = SlotAt(chunk, i);
            if (slot->size != 0 && !IsLive(slot))
                return;
        }
}

}  // namespace tkx
