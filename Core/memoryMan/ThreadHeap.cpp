/*
 * Builds a heap's chunks and carries the allocations and releases that the inline paths hand on.
 * AllocSmall takes a slot off its class's free list and refills an emptied one; AllocLarge gives a
 * block a chunk of its own and a table entry. Small blocks released by other threads gather in
 * m_remoteFrees until the allocating side sorts them back into the free lists. CheckBlocks walks
 * the heap under m_lock and uses the change counters to read around an owner that keeps working.
 */
#include "Core/memoryMan/ThreadHeap.h"

#include "Core/memoryMan/MemoryManager.h"

#include "Core/Allocate.h"
#include "platform/DebugBreak.h"

#include <cstring>

namespace tkx {

using namespace memory;

namespace {
BlockHeader* SlotAt(ChunkHeader* chunk, uint32_t index)
{
    return reinterpret_cast<BlockHeader*>(reinterpret_cast<char*>(chunk + 1) + size_t(index) * chunk->stride);
}

size_t BytesOf(const ChunkHeader* chunk)
{
    return sizeof(ChunkHeader) + size_t(chunk->slotCount) * chunk->stride;
}

// Why a block's magic word and guard do not describe a live block, or null when they do. The
// guard is read only when the magic word is right.
template <class ReadGuardFn> const char* FaultOf(uint32_t magic, ReadGuardFn readGuard)
{
    if (magic != kMagicAllocated)
        return magic == kMagicFree ? "memory: block released twice" : "memory: block header overwritten";
    const uint32_t guard = readGuard();
    if (guard != kGuardAllocated)
        return guard == kGuardFree ? "memory: guard of a released block" : "memory: block overrun";
    return nullptr;
}
}  // namespace

ThreadHeap::ThreadHeap(uint32_t threadId, bool shared, MemoryManager& owner, const SystemHeap& system)
    : m_shared(shared), m_owner(owner), m_system(system), m_threadId(threadId), m_lastThreadId(threadId),
      m_largeBlocks(system)
{
    // Each class gets its first chunk up front: 16384 data bytes make 1024 slots of 16 bytes for
    // class 0 and 16 slots of 1024 bytes for class 6.
    for (int i = 0; i < kClassCount; ++i) {
        m_classSizes[i] = 16 << i;
        m_blocksPerChunk[i] = kChunkDataBytes / m_classSizes[i];
        ChunkHeader* chunk = AllocChunk(m_classSizes[i], m_blocksPerChunk[i], false);
        if (!chunk) {
            platform::DebugBreak("memory: no chunk for a new thread heap");
            continue;
        }
        m_freeLists[i] = SlotAt(chunk, 0);
    }
}

ThreadHeap::~ThreadHeap()
{
    m_largeBlocks.ForEach([this](void* block) {
        m_system.release(reinterpret_cast<ChunkHeader*>(HeaderOf(block)) - 1);
        return true;
    });
    while (m_newestChunk) {
        ChunkHeader* older = m_newestChunk->prev;
        m_system.release(m_newestChunk);
        m_newestChunk = older;
    }
}

uint64_t ThreadHeap::LiveChunks() const
{
    // Releases first, as for LiveBlocks.
    const uint64_t elsewhere = m_chunks.elsewhere.load(std::memory_order_acquire);
    return m_chunks.own.load(std::memory_order_acquire) - elsewhere;
}

uint64_t ThreadHeap::LiveBlocks() const
{
    // Releases first: a block counted as released is then counted as handed out too.
    const uint64_t elsewhere = m_freedElsewhere.load(std::memory_order_acquire);
    const uint64_t here = m_freedHere.load(std::memory_order_acquire);
    // Small blocks of 100 and 40 bytes handed out and the second released give (140 << 32) + 2
    // less (40 << 32) + 1, which is (100 << 32) + 1: 100 bytes in one live small block.
    return m_handed.load(std::memory_order_acquire) - here - elsewhere;
}

void ThreadHeap::SetOwner(uint32_t threadId)
{
    if (threadId != 0)
        m_lastThreadId.store(threadId, std::memory_order_relaxed);
    m_threadId.store(threadId, std::memory_order_release);
}

ChunkHeader* ThreadHeap::AllocChunk(uint32_t dataBytes, uint32_t count, bool locked)
{
    std::unique_lock lock(m_lock, std::defer_lock);
    if (!locked)
        lock.lock();
    const uint32_t stride = SlotStride(dataBytes);
    const size_t bytes = sizeof(ChunkHeader) + size_t(count) * stride;
    auto* chunk = static_cast<ChunkHeader*>(m_system.allocate(bytes));
    if (!chunk)
        return nullptr;
    chunk->next = nullptr;
    chunk->prev = m_newestChunk;
    chunk->slotCount = count;
    chunk->stride = stride;
    chunk->heap = this;
    const uint32_t owner = m_threadId.load(std::memory_order_relaxed);
    for (uint32_t i = 0; i < count; ++i) {
        BlockHeader* slot = SlotAt(chunk, i);
        slot->sizeClass = 0;
        slot->size = 0;
        slot->ownerThread = owner;
        slot->magic = kMagicFree;
        NextFree(slot) = i + 1 < count ? SlotAt(chunk, i + 1) : nullptr;
    }
    // The map reads slot count, stride and heap from the header, so they are filled in by now. The
    // chunk is linked and counted only once mapped, which leaves nothing but its storage to undo
    // on refusal.
    if (!m_owner.MapSmallChunk(chunk)) {
        m_system.release(chunk);
        return nullptr;
    }

    AddOwnChunk(Chunk(bytes));
    if (m_newestChunk)
        m_newestChunk->next = chunk;
    else
        m_oldestChunk = chunk;
    m_newestChunk = chunk;
    return chunk;
}

void* ThreadHeap::AllocSlow(size_t size)
{
    // A live block of size 0 would pass for a free slot in CheckBlocks. AllocOwned sends 0 here
    // because its size - 1 wraps.
    if (size == 0)
        size = 1;
    std::unique_lock lock(m_lock, std::defer_lock);
    if (m_shared)
        lock.lock();
    if (size > kLargestSmallBlock)
        return AllocLarge(size);
    return AllocSmall(static_cast<uint32_t>(size), m_shared);
}

void* ThreadHeap::AllocLarge(size_t size)
{
    // A chunk of one slot, outside the chunk list: the table is where it is found again.
    const size_t bytes = kChunkOverhead + SlotStride(static_cast<uint32_t>(std::min(size, kLargestBlock)));
    // A size above the limit is clamped for the stride and then refused without asking the system
    // heap, so the 32-bit casts never cut a size short.
    auto* chunk = size <= kLargestBlock ? static_cast<ChunkHeader*>(m_system.allocate(bytes)) : nullptr;
    if (!chunk) {
        m_owner.RecordFailure(size);
        return nullptr;
    }
    *chunk = {nullptr, nullptr, 1, SlotStride(static_cast<uint32_t>(size)), this};
    BlockHeader* header = SlotAt(chunk, 0);
    *header = {kLargeClass, static_cast<uint32_t>(size), m_threadId.load(std::memory_order_relaxed), kMagicAllocated};
    WriteGuard(header, kGuardAllocated);
    // The entry comes after header and guard, since a check on another thread may read the block
    // once the table shows it. Counting waits until nothing can fail.
    if (!m_largeBlocks.Add(DataOf(header), m_lock, m_shared)) {
        m_system.release(chunk);
        m_owner.RecordFailure(size);
        return nullptr;
    }
    AddOwnChunk(Chunk(bytes));
    Count(m_handed, Bytes(size));
    return DataOf(header);
}

void ThreadHeap::TakeRemoteFrees()
{
    // The exchange takes the whole list at once, whatever classes its blocks belong to; its
    // acquire pairs with the release in FreeRemote, so their links and size classes are visible
    // here.
    BlockHeader* block = m_remoteFrees.exchange(nullptr, std::memory_order_acquire);
    while (block) {
        BlockHeader* next = NextFree(block);
        NextFree(block) = m_freeLists[block->sizeClass];
        m_freeLists[block->sizeClass] = block;
        block = next;
    }
}

void ThreadHeap::Refill(int sizeClass, uint32_t size, bool locked)
{
    if (m_remoteFrees.load(std::memory_order_relaxed))
        TakeRemoteFrees();
    if (m_freeLists[sizeClass])
        return;
    if (ChunkHeader* chunk = AllocChunk(m_classSizes[sizeClass], m_blocksPerChunk[sizeClass], locked))
        m_freeLists[sizeClass] = SlotAt(chunk, 0);
    else
        m_owner.RecordFailure(size);
}

void* ThreadHeap::AllocSmall(uint32_t size, bool locked)
{
    // Size 100 gives bit_width(99) - 4 = 3, the class of 16 << 3 = 128 bytes.
    const int sizeClass = SizeClassOf(size);
    BlockHeader* block = m_freeLists[sizeClass];
    if (!block) {
        // Only after a refused refill; blocks released from elsewhere may have come back since.
        if (m_remoteFrees.load(std::memory_order_relaxed))
            TakeRemoteFrees();
        block = m_freeLists[sizeClass];
        if (!block)
            return nullptr;
    }
    m_freeLists[sizeClass] = NextFree(block);
    // Refilling as the last slot leaves keeps blocks ready for the inline path, and a refused
    // chunk does not fail this request. It must come before BeginChange: AllocChunk may wait for
    // m_lock while CheckBlocks, holding it, spins until the counter is even.
    if (!m_freeLists[sizeClass])
        Refill(sizeClass, size, locked);
    const uint32_t changes = BeginChange(m_allocChanges);
    void* data = Hand(block, sizeClass, size, SmallBlock(size));
    EndChange(m_allocChanges, changes);
    return data;
}

bool ThreadHeap::IsLive(BlockHeader* header)
{
    if (const char* fault = FaultOf(header->magic, [header] { return ReadGuard(header); })) {
        platform::DebugBreak(fault);
        return false;
    }
    return true;
}

void ThreadHeap::ReportFault(BlockHeader* header)
{
    IsLive(header);
}

void ThreadHeap::FreeRemote(BlockHeader* header)
{
    // Under the lock the second of two threads releasing one block finds the free magic word and
    // stops. CheckBlocks holds the lock too, so these header writes need no change counter.
    std::lock_guard lock(m_lock);
    if (!IsLive(header))
        return;
    header->magic = kMagicFree;
    WriteGuard(header, kGuardFree);
    m_freedElsewhere.fetch_add(SmallBlock(header->size), std::memory_order_acq_rel);
    header->size = 0;
    // The owner's exchange takes no lock, so the head can turn null between load and store. A
    // failed exchange reloads head, and the link is written anew.
    BlockHeader* head = m_remoteFrees.load(std::memory_order_relaxed);
    do
        NextFree(header) = head;
    while (!m_remoteFrees.compare_exchange_weak(head, header, std::memory_order_release, std::memory_order_relaxed));
}

void ThreadHeap::FreeLarge(BlockHeader* header, bool onOwner)
{
    if (!IsLive(header))
        return;
    // The chunk goes straight back to the system heap: its table entry, taken already, is what
    // tells a second release, so the header is left as it is.
    auto* chunk = reinterpret_cast<ChunkHeader*>(header) - 1;
    const uint64_t bytes = BytesOf(chunk);
    // The owner alone writes its own side of each figure; any other thread adds to the side of
    // releases from elsewhere.
    if (onOwner) {
        Count(m_freedHere, Bytes(header->size));
        AddOwnChunk(0 - Chunk(bytes));
    } else {
        m_freedElsewhere.fetch_add(Bytes(header->size), std::memory_order_acq_rel);
        m_chunks.elsewhere.fetch_add(Chunk(bytes), std::memory_order_acq_rel);
    }
    m_system.release(chunk);
}

bool ThreadHeap::FreeOwnLargeLocked(void* block)
{
    // Reached when TryEnterOwned refuses. CheckBlocks holds this lock through its large-block
    // visit, so the chunk is not freed while its header is being read.
    std::lock_guard lock(m_lock);
    if (!m_largeBlocks.Take(block, true))
        return false;
    FreeLarge(HeaderOf(block), true);
    return true;
}

bool ThreadHeap::FreeHeldLarge(void* block)
{
    std::lock_guard lock(m_lock);
    if (!m_largeBlocks.Take(block, false))
        return false;
    FreeLarge(HeaderOf(block), false);
    return true;
}

bool ThreadHeap::HoldsLarge(const void* block, bool onOwner)
{
    if (onOwner)
        return m_largeBlocks.Contains(block);
    std::lock_guard lock(m_lock);
    return m_largeBlocks.Contains(block);
}

void ThreadHeap::CheckLargeBlocks()
{
    // The owner releases its large blocks without the lock; the visit keeps it from freeing a
    // chunk whose header is being read.
    m_largeVisits.BeginVisit();
    m_largeBlocks.ForEach([this](void* block) { return IsLive(HeaderOf(block)); });
    m_largeVisits.EndVisit();
}

void ThreadHeap::CheckBlocks()
{
    // The lock holds the chunk list and every other thread's releases still; the owner's own
    // changes are read like a sequence lock: a header read while either of its change counters
    // moved is read again.
    std::lock_guard lock(m_lock);
    for (ChunkHeader* chunk = m_oldestChunk; chunk; chunk = chunk->next) {
        // Bounds the copied size before it serves as the offset to the guard: a torn or
        // overwritten size could otherwise send that read far past the slot.
        const uint32_t largestSize = chunk->stride - kBlockOverhead;
        for (uint32_t i = 0; i < chunk->slotCount; ++i) {
            BlockHeader* slot = SlotAt(chunk, i);
            const char* fault = nullptr;
            for (;;) {
                const uint32_t allocsBefore = m_allocChanges.load(std::memory_order_acquire);
                const uint32_t freesBefore = m_freeChanges.load(std::memory_order_acquire);
                if ((allocsBefore | freesBefore) & 1)
                    continue;
                BlockHeader copy;
                std::memcpy(&copy, slot, sizeof copy);
                // Size 0 is a free slot. A size too large for the slot is judged without its
                // guard: the lambda giving 0 is never called, since the magic word is known there
                // not to be the allocated one.
                if (copy.size == 0)
                    fault = nullptr;
                else if (copy.size > largestSize)
                    fault = copy.magic == kMagicAllocated ? "memory: block header overwritten"
                                                          : FaultOf(copy.magic, [] { return 0u; });
                else
                    fault = FaultOf(copy.magic, [&] {
                        // The guard follows the requested size, not the slot's, so for a block of
                        // 5 bytes it starts at an odd offset; memcpy reads it unaligned.
                        uint32_t guard;
                        std::memcpy(&guard, reinterpret_cast<char*>(slot + 1) + copy.size, sizeof guard);
                        return guard;
                    });
                // The fence keeps the header and guard reads ahead of the second look at the
                // counters. If the allocation counter stood at 6 and an allocation began
                // meanwhile, it reads 7 or more and the slot is read again.
                std::atomic_thread_fence(std::memory_order_acquire);
                if (m_allocChanges.load(std::memory_order_relaxed) == allocsBefore
                    && m_freeChanges.load(std::memory_order_relaxed) == freesBefore)
                    break;
            }
            // Judged only after a pass the owner did not disturb, so a torn read never stops at
            // the break.
            if (fault) {
                platform::DebugBreak(fault);
                return;
            }
        }
    }
    CheckLargeBlocks();
}

}  // namespace tkx
