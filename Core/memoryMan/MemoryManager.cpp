#include "Core/memoryMan/MemoryManager.h"

#include "Core/memoryMan/BlockLayout.h"
#include "Core/memoryMan/ThreadHeap.h"
#include "platform/DebugBreak.h"
#include "platform/Thread.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace tkx {

using namespace memory;

namespace {
// Blocks of the shared overflow heap name this owner; thread ids are never 0.
constexpr uint32_t kOverflowOwner = 0;

std::atomic<uint64_t> g_nextSerial {1};

// The calling thread's heap in the manager it was last looked up in.
struct HeapCache {
    uint64_t managerSerial = 0;
    ThreadHeap* heap = nullptr;
};
thread_local HeapCache t_heapCache;
}  // namespace

SystemHeap SystemHeap::CRuntime()
{
    return {[](size_t bytes) { return std::aligned_alloc(16, (bytes + 15) & ~size_t(15)); },
            [](void* block) { std::free(block); }};
}

MemoryManager::MemoryManager(SystemHeap system) : m_system(system), m_serial(g_nextSerial++) {}

MemoryManager::~MemoryManager()
{
    auto destroy = [this](ThreadHeap* heap) {
        if (!heap)
            return;
        heap->~ThreadHeap();
        m_system.release(heap);
    };
    for (auto& heap : m_heaps)
        destroy(heap.load());
    destroy(m_overflowHeap.load());
}

ThreadHeap* MemoryManager::FindHeap(uint32_t threadId) const
{
    if (threadId == kOverflowOwner)
        return m_overflowHeap.load();
    const unsigned used = m_numUsedThreads.load();
    for (unsigned i = 0; i < used; ++i) {
        ThreadHeap* heap = m_heaps[i].load();
        if (heap && heap->GetThreadId() == threadId)
            return heap;
    }
    return nullptr;
}

ThreadHeap* MemoryManager::NewHeap(uint32_t threadId)
{
    void* storage = m_system.allocate(sizeof(ThreadHeap));
    if (!storage) {
        RecordFailure(sizeof(ThreadHeap));
        return nullptr;
    }
    return new (storage) ThreadHeap(threadId, *this, m_system);
}

ThreadHeap* MemoryManager::GetThreadHeap(uint32_t threadId)
{
    if (ThreadHeap* heap = FindHeap(threadId))
        return heap;
    std::lock_guard lock(m_lock);
    if (ThreadHeap* heap = FindHeap(threadId))
        return heap;
    const unsigned used = m_numUsedThreads.load();
    if (used < MAX_THREADS) {
        ThreadHeap* heap = NewHeap(threadId);
        if (heap) {
            m_heaps[used].store(heap);
            m_numUsedThreads.store(used + 1);
        }
        return heap;
    }
    if (!m_overflowHeap.load())
        m_overflowHeap.store(NewHeap(kOverflowOwner));
    return m_overflowHeap.load();
}

ThreadHeap* MemoryManager::CurrentHeap()
{
    HeapCache& cache = t_heapCache;
    if (cache.managerSerial != m_serial) {
        ThreadHeap* heap = GetThreadHeap(platform::CurrentThreadId());
        if (!heap)
            return nullptr;
        cache = {m_serial, heap};
    }
    return cache.heap;
}

void* MemoryManager::Alloc(size_t size)
{
    ThreadHeap* heap = CurrentHeap();
    return heap ? heap->Alloc(size) : nullptr;
}

void MemoryManager::AddChunk(const void* chunk, size_t bytes, ThreadHeap* heap, bool large)
{
    const auto start = reinterpret_cast<uintptr_t>(chunk);
    std::lock_guard lock(m_chunkLock);
    m_chunks[start] = {start + bytes, heap, large};
}

void MemoryManager::RemoveChunk(const void* chunk)
{
    std::lock_guard lock(m_chunkLock);
    m_chunks.erase(reinterpret_cast<uintptr_t>(chunk));
}

ThreadHeap* MemoryManager::TakeOwnerOf(void* block)
{
    const auto address = reinterpret_cast<uintptr_t>(block);
    std::lock_guard lock(m_chunkLock);
    auto it = m_chunks.upper_bound(address);
    if (it == m_chunks.begin())
        return nullptr;
    --it;
    const ChunkRecord record = it->second;
    if (address >= record.end)
        return nullptr;
    if (record.large) {
        // A large chunk holds one block, right after the chunk and block headers.
        if (address != it->first + sizeof(ChunkHeader) + sizeof(BlockHeader))
            return nullptr;
        m_chunks.erase(it);
    }
    return record.heap;
}

bool MemoryManager::IsInLiveChunk(void* block)
{
    const auto address = reinterpret_cast<uintptr_t>(block);
    std::lock_guard lock(m_chunkLock);
    auto it = m_chunks.upper_bound(address);
    return it != m_chunks.begin() && address < std::prev(it)->second.end;
}

void MemoryManager::Free(void* block)
{
    if (!block)
        return;
    // The chunk registry answers before the header is read: a released large block's memory is
    // back in the system heap, and reading it would be a use after free.
    ThreadHeap* owner = TakeOwnerOf(block);
    if (!owner) {
        platform::DebugBreak("memory: block released twice");
        return;
    }
    owner->Free(HeaderOf(block));
}

void* MemoryManager::Realloc(void* block, size_t size)
{
    std::lock_guard lock(m_lock);
    if (!block)
        return size == 0 ? nullptr : Alloc(size);
    if (size == 0) {
        Free(block);
        return nullptr;
    }
    BlockHeader* header = HeaderOf(block);
    if (!IsInLiveChunk(block) || header->magic != kMagicAllocated) {
        platform::DebugBreak("memory: reallocation of a block that is not live");
        return nullptr;
    }
    void* moved = Alloc(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, std::min<size_t>(header->size, size));
    Free(block);
    return moved;
}

void MemoryManager::CheckMemory()
{
    const unsigned used = m_numUsedThreads.load();
    for (unsigned i = 0; i < used; ++i)
        m_heaps[i].load()->CheckBlocks();
    if (ThreadHeap* overflow = m_overflowHeap.load())
        overflow->CheckBlocks();
}

template <class Figure> int MemoryManager::Sum(Figure figure) const
{
    int total = 0;
    const unsigned used = m_numUsedThreads.load();
    for (unsigned i = 0; i < used; ++i)
        total += figure(*m_heaps[i].load());
    if (ThreadHeap* overflow = m_overflowHeap.load())
        total += figure(*overflow);
    return total;
}

int MemoryManager::GetMemUsed() const { return Sum([](ThreadHeap& h) { return h.GetBytesInUse(); }); }
int MemoryManager::GetMemAllocated() const { return Sum([](ThreadHeap& h) { return h.GetChunkBytes(); }); }
int MemoryManager::GetMemOverhead() const { return Sum([](ThreadHeap& h) { return h.GetOverhead(); }); }
int MemoryManager::GetMemAllocsPerFrame() const { return Sum([](ThreadHeap& h) { return h.GetAllocsPerFrame(); }); }

void MemoryManager::RecordFailure(size_t requestedSize)
{
    const size_t recorded = requestedSize == 0 ? 1 : requestedSize;
    m_lastFailedAllocSize.store(static_cast<int>(std::min<size_t>(recorded, 0x7FFFFFFF)));
    platform::DebugBreak("memory: system heap exhausted");
}

}  // namespace tkx
