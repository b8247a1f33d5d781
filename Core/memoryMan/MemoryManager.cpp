/*
 * Gives threads heaps of their own and routes allocations, releases and reallocations to the heap
 * concerned. A thread's first call claims a heap, one left by an ended thread or a new one, and
 * caches it under the manager's serial; when the table is full or the thread has ended, the shared
 * overflow heap serves. An ending thread hands its leased heaps back to managers still alive.
 * Where both locks are held, g_liveLock is taken before m_lock.
 */
#include "Core/memoryMan/MemoryManager.h"

#include "Core/memoryMan/BlockLayout.h"
#include "Core/memoryMan/ThreadHeap.h"
#include "platform/DebugBreak.h"
#include "platform/Thread.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace tkx {

using namespace memory;

constinit thread_local HeapCache memory::t_heapCache;

namespace {
// The shared overflow heap has this owner; thread ids are never 0.
constexpr uint32_t kOverflowOwner = 0;

// Starts at 1, so a serial of 0 in a cache or lease matches no manager.
std::atomic<uint64_t> g_nextSerial {1};

// Set once the thread's heaps went back to their tables; its later blocks come from the
// overflow heaps.
thread_local bool t_threadEnded = false;

// The managers alive now: a thread that ends hands its heaps back only to those.
struct LiveManager {
    const MemoryManager* manager;
    uint64_t serial;
};
constexpr int kMaxLiveManagers = 64;
constinit std::mutex g_liveLock;
constinit LiveManager g_liveManagers[kMaxLiveManagers] = {};

// The caller holds g_liveLock. The address alone would not do: a new manager can stand where a
// destroyed one stood, and only the serial tells them apart.
bool IsLive(const MemoryManager* manager, uint64_t serial)
{
    for (const LiveManager& live : g_liveManagers)
        if (live.manager == manager && live.serial == serial)
            return true;
    return false;
}

// The heaps the thread holds, handed back when it ends. A thread that used more managers than
// there are places keeps the further heaps for good, as threads did before heaps were reused.
class HeapLeases {
public:
    void Add(MemoryManager* manager, uint64_t serial, ThreadHeap* heap)
    {
        std::lock_guard lock(g_liveLock);
        for (Lease& lease : m_leases)
            if (lease.heap && !IsLive(lease.manager, lease.serial))
                lease = {};
        for (Lease& lease : m_leases)
            if (lease.heap == heap && lease.serial == serial)
                return;
        for (Lease& lease : m_leases)
            if (!lease.heap) {
                lease = {manager, serial, heap};
                return;
            }
    }

    ~HeapLeases()
    {
        // Both steps come before the heaps go back: code run later in this thread's exit then
        // turns to the overflow heap, not to one another thread may own by then.
        t_threadEnded = true;
        t_heapCache = {};
        // Held across the returns: a manager's destructor needs this lock to strike its record, so
        // it cannot go on to destroy its heaps meanwhile.
        std::lock_guard lock(g_liveLock);
        for (Lease& lease : m_leases)
            if (lease.heap && IsLive(lease.manager, lease.serial))
                lease.manager->ReturnHeap(lease.heap);
    }

private:
    struct Lease {
        MemoryManager* manager = nullptr;
        uint64_t serial = 0;
        ThreadHeap* heap = nullptr;
    };
    Lease m_leases[8];
};
thread_local HeapLeases t_leases;
}  // namespace

MemoryManager::MemoryManager(SystemHeap system)
    : m_system(system), m_serial(g_nextSerial++), m_smallChunks(system)
{
    std::lock_guard lock(g_liveLock);
    // With all 64 places taken the manager goes unrecorded, and heaps leased from it are not
    // handed back.
    for (LiveManager& live : g_liveManagers)
        if (!live.manager) {
            live = {this, m_serial};
            break;
        }
}

MemoryManager::~MemoryManager()
{
    {
        // The record goes first: from here on an ending thread skips this manager and leaves the
        // heaps destroyed below alone.
        std::lock_guard lock(g_liveLock);
        for (LiveManager& live : g_liveManagers)
            if (live.manager == this && live.serial == m_serial)
                live = {};
    }
    auto destroy = [this](ThreadHeap* heap) {
        if (!heap)
            return;
        // NewHeap built the heap by placement new in raw lines, so destruction and release are
        // separate steps.
        heap->~ThreadHeap();
        m_system.ReleaseLines(heap);
    };
    for (auto& heap : m_heaps)
        destroy(heap.load());
    destroy(m_overflowHeap.load());
}

ThreadHeap* MemoryManager::FindOwnedHeap(uint32_t threadId) const
{
    const unsigned used = m_numUsedThreads.load();
    for (unsigned i = 0; i < used; ++i) {
        ThreadHeap* heap = m_heaps[i].load();
        if (heap && heap->GetThreadId() == threadId)
            return heap;
    }
    return nullptr;
}

ThreadHeap* MemoryManager::FindLeftHeap(uint32_t threadId) const
{
    const unsigned used = m_numUsedThreads.load();
    for (unsigned i = 0; i < used; ++i) {
        ThreadHeap* heap = m_heaps[i].load();
        if (heap && heap->GetThreadId() == 0 && heap->GetLastThreadId() == threadId)
            return heap;
    }
    return nullptr;
}

ThreadHeap* MemoryManager::NewHeap(uint32_t threadId, bool shared)
{
    static_assert(alignof(ThreadHeap) <= SystemHeap::kCacheLine);
    void* storage = m_system.AllocateLines(sizeof(ThreadHeap));
    if (!storage) {
        RecordFailure(sizeof(ThreadHeap));
        return nullptr;
    }
    return new (storage) ThreadHeap(threadId, shared, *this, m_system);
}

ThreadHeap* MemoryManager::OverflowHeap()
{
    if (ThreadHeap* heap = m_overflowHeap.load())
        return heap;
    std::lock_guard lock(m_lock);
    // Asked again under the lock, as another thread may have made the heap meanwhile. A failed
    // NewHeap stores null, so the next call tries again.
    if (!m_overflowHeap.load())
        m_overflowHeap.store(NewHeap(kOverflowOwner, true));
    return m_overflowHeap.load();
}

ThreadHeap* MemoryManager::ClaimHeap(uint32_t threadId)
{
    if (ThreadHeap* heap = FindOwnedHeap(threadId))
        return heap;
    {
        std::lock_guard lock(m_lock);
        if (ThreadHeap* heap = FindOwnedHeap(threadId))
            return heap;
        const unsigned used = m_numUsedThreads.load();
        // A left heap is reused before a new one is made, so threads that come and go do not use
        // up the table.
        for (unsigned i = 0; i < used; ++i) {
            ThreadHeap* heap = m_heaps[i].load();
            if (heap->GetThreadId() == 0) {
                heap->SetOwner(threadId);
                return heap;
            }
        }
        if (used < MAX_THREADS) {
            ThreadHeap* heap = NewHeap(threadId, false);
            if (heap) {
                // The heap is stored before the count is raised: AnyHeap walks without the lock
                // and uses each entry below the count without a null check.
                m_heaps[used].store(heap);
                m_numUsedThreads.store(used + 1);
            }
            return heap;
        }
    }
    return OverflowHeap();
}

void MemoryManager::ReturnHeap(ThreadHeap* heap)
{
    // The heap stays in the table, where the next ClaimHeap can find it.
    std::lock_guard lock(m_lock);
    heap->SetOwner(0);
}

ThreadHeap* MemoryManager::GetThreadHeap(uint32_t threadId)
{
    if (threadId == platform::CurrentThreadId())
        return CurrentHeap();
    if (ThreadHeap* heap = FindOwnedHeap(threadId))
        return heap;
    // The id may be that of an ended thread whose heap has no new owner yet; ClaimHeap would take
    // the first left heap, whoever had it.
    if (ThreadHeap* heap = FindLeftHeap(threadId))
        return heap;
    return ClaimHeap(threadId);
}

ThreadHeap* MemoryManager::AttachCurrentThread()
{
    ThreadHeap* heap = t_threadEnded ? OverflowHeap() : ClaimHeap(platform::CurrentThreadId());
    if (!heap)
        return nullptr;
    const bool own = !heap->IsShared();
    if (own)
        t_leases.Add(this, m_serial, heap);
    // For the shared heap the own serial is 0, so OwnHeap gives null while CurrentHeap still finds
    // the heap.
    t_heapCache = {m_serial, heap, own ? m_serial : 0, own ? SmallChunkMap::KeyOf(heap) : 0, {}};
    return heap;
}

ThreadHeap* MemoryManager::CurrentHeap()
{
    const HeapCache& cache = t_heapCache;
    if (cache.managerSerial == m_serial)
        return cache.heap;
    return AttachCurrentThread();
}

void* MemoryManager::AllocElsewhere(size_t size)
{
    ThreadHeap* heap = CurrentHeap();
    return heap ? heap->Alloc(size) : nullptr;
}

ThreadHeap* MemoryManager::OwnHeap() const
{
    const HeapCache& cache = t_heapCache;
    return cache.ownSerial == m_serial ? cache.heap : nullptr;
}

// With a heap given, the block goes to it as a remote release. Otherwise the other heaps are asked
// in turn for a large block, and when none holds it, it counts as released before.
void MemoryManager::FreeFound(void* block, ThreadHeap* heap)
{
    if (heap) {
        heap->FreeRemote(HeaderOf(block));
        return;
    }
    // The calling thread's own heap was asked already.
    ThreadHeap* own = OwnHeap();
    if (!AnyHeap([own, block](ThreadHeap& other) { return &other != own && other.FreeHeldLarge(block); }))
        platform::DebugBreak("memory: block released twice");
}

bool MemoryManager::IsLiveBlock(void* block) const
{
    if (m_smallChunks.Find(block))
        return true;
    ThreadHeap* own = OwnHeap();
    if (own && own->HoldsLarge(block, true))
        return true;
    return AnyHeap([own, block](ThreadHeap& other) { return &other != own && other.HoldsLarge(block, false); });
}

void* MemoryManager::Realloc(void* block, size_t size)
{
    if (!block)
        return size == 0 ? nullptr : Alloc(size);
    if (size == 0) {
        Free(block);
        return nullptr;
    }
    BlockHeader* header = HeaderOf(block);
    // The order matters: a released large block's chunk may be back with the system, so the header
    // is read only after the address is found. The magic then catches a small block that is free
    // in a chunk still held.
    if (!IsLiveBlock(block) || header->magic != kMagicAllocated) {
        platform::DebugBreak("memory: reallocation of a block that is not live");
        return nullptr;
    }
    // The block moves even when it shrinks. The old one is freed only after the copy, so a failed
    // allocation leaves it intact. Going from 100 bytes to 40 copies 40, and so does going from 40
    // to 100.
    void* moved = Alloc(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, std::min<size_t>(header->size, size));
    Free(block);
    return moved;
}

// Visits the table's heaps, then the overflow heap, until visit returns true; CheckMemory and Sum
// return false each time to reach them all.
template <class Visit> bool MemoryManager::AnyHeap(Visit visit) const
{
    const unsigned used = m_numUsedThreads.load();
    for (unsigned i = 0; i < used; ++i)
        if (visit(*m_heaps[i].load()))
            return true;
    ThreadHeap* overflow = m_overflowHeap.load();
    return overflow && visit(*overflow);
}

void MemoryManager::CheckMemory()
{
    AnyHeap([](ThreadHeap& heap) {
        heap.CheckBlocks();
        return false;
    });
}

template <class Figure> int MemoryManager::Sum(Figure figure) const
{
    // The heaps are read one after the other without m_lock, so the total is no snapshot of a
    // single moment.
    int total = 0;
    AnyHeap([&](ThreadHeap& heap) {
        total += figure(heap);
        return false;
    });
    return total;
}

int MemoryManager::GetMemUsed() const { return Sum([](ThreadHeap& h) { return h.GetBytesInUse(); }); }
int MemoryManager::GetMemAllocated() const { return Sum([](ThreadHeap& h) { return h.GetChunkBytes(); }); }
int MemoryManager::GetMemOverhead() const { return Sum([](ThreadHeap& h) { return h.GetOverhead(); }); }
int MemoryManager::GetMemAllocsPerFrame() const { return Sum([](ThreadHeap& h) { return h.GetAllocsPerFrame(); }); }

void MemoryManager::RecordFailure(size_t requestedSize)
{
    // A size of 0 is recorded as 1, and large ones are capped to fit an int: 3000000000 bytes give
    // 2147483647.
    const size_t recorded = requestedSize == 0 ? 1 : requestedSize;
    m_lastFailedAllocSize.store(static_cast<int>(std::min<size_t>(recorded, 0x7FFFFFFF)));
    platform::DebugBreak("memory: system heap exhausted");
}

}  // namespace tkx
