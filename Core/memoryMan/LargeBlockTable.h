// The live large blocks of one thread heap. A large block's chunk goes back to the system heap
// on release, so a release is checked here before any of its bytes are read, and a block no
// table holds was released already (or never handed out).
//
// An open-addressing table of addresses. One thread at a time, the writer (the heap's owner, or
// whoever holds the lock of a heap without one), adds and takes entries with plain atomic loads
// and stores; other threads look entries up and take them holding the heap's lock while the
// writer works on. That holds together because an entry turns from free to a block only by the
// writer, from a block to removed by anyone, and from a block to free only by the writer and
// only while the next entry is free: no probe for a live block meets a free entry before it. The
// table is rebuilt, and its storage replaced, only under the heap's lock.
#pragma once
#include "Core/memoryMan/SystemHeap.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace tkx {

class LargeBlockTable {
public:
    explicit LargeBlockTable(const SystemHeap& system) : m_system(system) {}
    ~LargeBlockTable();
    LargeBlockTable(const LargeBlockTable&) = delete;
    LargeBlockTable& operator=(const LargeBlockTable&) = delete;

    // The writer: enters a block; false when the system heap refused a larger table. A rebuild
    // takes the heap's lock unless the writer holds it (locked).
    inline bool Add(const void* block, std::mutex& lock, bool locked);
    // Takes the block's entry out, so that a second release finds nothing; false when no entry
    // holds it. byWriter: the writer calls, otherwise a thread holding the heap's lock.
    inline bool Take(const void* block, bool byWriter);
    // The writer, or a thread holding the heap's lock.
    bool Contains(const void* block) const { return IndexOf(reinterpret_cast<uintptr_t>(block)) != kNotFound; }
    // Calls visit(block) for every live block until it returns false (then gives false). Under
    // the heap's lock, with the writer kept from taking entries meanwhile.
    template <class Visit> bool ForEach(Visit visit) const;

private:
    static constexpr uintptr_t kFree = 0;
    static constexpr uintptr_t kRemoved = 1;  // a probe goes on past it
    static constexpr uint32_t kNotFound = ~0u;

    static uint64_t HashOf(uintptr_t key) { return (key >> 4) * 0x9E3779B97F4A7C15ull; }
    uint32_t HomeOf(uintptr_t key) const { return static_cast<uint32_t>(HashOf(key) >> 24) & m_mask; }
    // The index of the key's entry, or kNotFound.
    inline uint32_t IndexOf(uintptr_t key) const;
    // Rebuilds the table with room for one more entry; false when the system heap refused.
    bool Rebuild(std::mutex& lock, bool locked);

    const SystemHeap m_system;
    std::atomic<uintptr_t>* m_entries = nullptr;
    uint32_t m_mask = 0;  // capacity - 1, capacity a power of two
    uint32_t m_used = 0;  // entries not free: live and removed; the writer's count
    uint32_t m_usedLimit = 0;  // three quarters of the capacity, 0 before the first rebuild
};

uint32_t LargeBlockTable::IndexOf(uintptr_t key) const
{
    if (!m_entries)
        return kNotFound;
    // Bounded: while the writer fills and frees entries, a probe from another thread could
    // otherwise chase the free ones round the table.
    uint32_t i = HomeOf(key);
    for (uint32_t step = 0; step <= m_mask; ++step, i = (i + 1) & m_mask) {
        const uintptr_t held = m_entries[i].load(std::memory_order_relaxed);
        if (held == key)
            return i;
        if (held == kFree)
            return kNotFound;
    }
    return kNotFound;
}

bool LargeBlockTable::Add(const void* block, std::mutex& lock, bool locked)
{
    if (m_used >= m_usedLimit && !Rebuild(lock, locked))
        return false;
    const auto key = reinterpret_cast<uintptr_t>(block);
    uint32_t i = HomeOf(key);
    uintptr_t held;
    while ((held = m_entries[i].load(std::memory_order_relaxed)) > kRemoved)
        i = (i + 1) & m_mask;
    m_used += held == kFree;
    // The block's header is written before its entry: a visitor reading the entry sees it.
    m_entries[i].store(key, std::memory_order_release);
    return true;
}

bool LargeBlockTable::Take(const void* block, bool byWriter)
{
    const uint32_t i = IndexOf(reinterpret_cast<uintptr_t>(block));
    if (i == kNotFound)
        return false;
    // An entry followed by a free one ends no probe: the writer may free it, as no other thread
    // fills the next one meanwhile.
    if (byWriter && m_entries[(i + 1) & m_mask].load(std::memory_order_relaxed) == kFree) {
        m_entries[i].store(kFree, std::memory_order_relaxed);
        --m_used;
    } else {
        m_entries[i].store(kRemoved, std::memory_order_relaxed);
    }
    return true;
}

template <class Visit> bool LargeBlockTable::ForEach(Visit visit) const
{
    for (uint32_t i = 0; m_entries && i <= m_mask; ++i) {
        const uintptr_t key = m_entries[i].load(std::memory_order_acquire);
        if (key > kRemoved && !visit(reinterpret_cast<void*>(key)))
            return false;
    }
    return true;
}

}  // namespace tkx
