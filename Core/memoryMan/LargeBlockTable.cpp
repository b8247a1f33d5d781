/*
 * Builds a thread heap's table of large block addresses anew when Add finds it too full, dropping
 * the removed entries and setting the next fill limit.
 */
#include "Core/memoryMan/LargeBlockTable.h"

#include <new>

namespace tkx {

LargeBlockTable::~LargeBlockTable()
{
    if (m_entries)
        m_system.release(m_entries);
}

bool LargeBlockTable::Rebuild(std::mutex& lock, bool locked)
{
    std::unique_lock guard(lock, std::defer_lock);
    if (!locked)
        guard.lock();
    // Counted under the lock: other threads take entries only while holding it, so the count still
    // fits when the entries are copied.
    uint32_t live = 0;
    for (uint32_t i = 0; m_entries && i <= m_mask; ++i)
        live += m_entries[i].load(std::memory_order_relaxed) > kRemoved;
    // At most a quarter full afterwards, so that removals leave room for many adds.
    uint32_t capacity = 16;
    while (capacity < 4 * (live + 1))
        capacity *= 2;
    auto* entries = static_cast<std::atomic<uintptr_t>*>(m_system.allocate(sizeof(std::atomic<uintptr_t>) * capacity));
    if (!entries)
        return false;
    for (uint32_t i = 0; i < capacity; ++i)
        new (&entries[i]) std::atomic<uintptr_t>(kFree);
    std::atomic<uintptr_t>* old = m_entries;
    const uint32_t oldMask = m_mask;
    m_entries = entries;
    m_mask = capacity - 1;
    for (uint32_t i = 0; old && i <= oldMask; ++i) {
        const uintptr_t key = old[i].load(std::memory_order_relaxed);
        if (key <= kRemoved)
            continue;
        uint32_t at = HomeOf(key);
        while (entries[at].load(std::memory_order_relaxed) != kFree)
            at = (at + 1) & m_mask;
        entries[at].store(key, std::memory_order_relaxed);
    }
    // Other threads look into the table only under the lock, so none is still probing the old
    // storage.
    if (old)
        m_system.release(old);
    m_used = live;
    // A capacity of 16 gives a limit of 12.
    m_usedLimit = capacity / 4 * 3;
    return true;
}

}  // namespace tkx
