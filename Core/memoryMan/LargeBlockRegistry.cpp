/*
 * Keeps each shard's table of live large blocks by linear probing. The top bits of an address's
 * hash pick the shard, other bits the home entry, and Add, Take and Contains work under the
 * shard's lock. Add rebuilds a table before it gets too full, and Take leaves a mark where a probe
 * must go on.
 */
#include "Core/memoryMan/LargeBlockRegistry.h"

#include <thread>

namespace tkx {

LargeBlockRegistry::ShardLock::ShardLock(Shard& shard) : m_shard(shard)
{
    while (m_shard.busy.exchange(true, std::memory_order_acquire)) {
        // Waiting only reads, so the cache line is not claimed for writing until the lock looks
        // free.
        while (m_shard.busy.load(std::memory_order_relaxed))
            std::this_thread::yield();
    }
}

LargeBlockRegistry::~LargeBlockRegistry()
{
    for (Shard& shard : m_shards)
        if (shard.entries)
            m_system.release(shard.entries);
}

LargeBlockRegistry::Entry* LargeBlockRegistry::Find(Shard& shard, uintptr_t key, uint64_t hash)
{
    if (!shard.entries)
        return nullptr;
    // The loop ends because Add keeps at least a quarter of the entries empty; a removed entry
    // matches no block and is passed over.
    for (uint32_t i = static_cast<uint32_t>(hash >> 24) & shard.mask;; i = (i + 1) & shard.mask) {
        Entry& entry = shard.entries[i];
        if (entry.key == key)
            return &entry;
        if (entry.key == kEmpty)
            return nullptr;
    }
}

bool LargeBlockRegistry::Rehash(Shard& shard)
{
    // At most a quarter full afterwards, so that removals leave room for many adds.
    uint32_t capacity = 16;
    // With 12 live blocks, 4 * 13 = 52 makes the capacity 64.
    while (capacity < 4 * (shard.live + 1))
        capacity *= 2;
    // Nothing in the shard has changed yet, so on refusal the old table stays in use.
    auto* entries = static_cast<Entry*>(m_system.allocate(sizeof(Entry) * capacity));
    if (!entries)
        return false;
    for (uint32_t i = 0; i < capacity; ++i)
        entries[i] = {kEmpty, nullptr};
    const uint32_t mask = capacity - 1;
    for (uint32_t i = 0; shard.entries && i <= shard.mask; ++i) {
        const Entry& entry = shard.entries[i];
        if (entry.key <= kRemoved)
            continue;
        uint32_t at = static_cast<uint32_t>(HashOf(entry.key) >> 24) & mask;
        while (entries[at].key != kEmpty)
            at = (at + 1) & mask;
        entries[at] = entry;
    }
    if (shard.entries)
        m_system.release(shard.entries);
    shard.entries = entries;
    shard.mask = mask;
    shard.used = shard.live;
    return true;
}

bool LargeBlockRegistry::Add(const void* block, ThreadHeap* heap)
{
    const auto key = reinterpret_cast<uintptr_t>(block);
    const uint64_t hash = HashOf(key);
    Shard& shard = ShardOf(hash);
    ShardLock lock(shard);
    // Removed entries count too, as they lengthen probes like live ones. With 16 entries the
    // twelfth still fits (48 > 48 is false) and the thirteenth rebuilds.
    if (!shard.entries || 4 * (shard.used + 1) > 3 * (shard.mask + 1)) {
        if (!Rehash(shard))
            return false;
    }
    // Computed after a possible rebuild, which changes the mask. The address must not be in the
    // table yet: no duplicate is looked for.
    uint32_t i = static_cast<uint32_t>(hash >> 24) & shard.mask;
    while (shard.entries[i].key > kRemoved)
        i = (i + 1) & shard.mask;
    // A reused removed entry is counted in used already.
    if (shard.entries[i].key == kEmpty)
        ++shard.used;
    shard.entries[i] = {key, heap};
    ++shard.live;
    return true;
}

ThreadHeap* LargeBlockRegistry::Take(const void* block)
{
    const auto key = reinterpret_cast<uintptr_t>(block);
    const uint64_t hash = HashOf(key);
    Shard& shard = ShardOf(hash);
    ShardLock lock(shard);
    Entry* entry = Find(shard, key, hash);
    if (!entry)
        return nullptr;
    ThreadHeap* heap = entry->heap;
    // An entry followed by an empty one ends no probe: it can be empty itself.
    const uint32_t index = static_cast<uint32_t>(entry - shard.entries);
    if (shard.entries[(index + 1) & shard.mask].key == kEmpty) {
        *entry = {kEmpty, nullptr};
        --shard.used;
    } else {
        *entry = {kRemoved, nullptr};
    }
    --shard.live;
    return heap;
}

bool LargeBlockRegistry::Contains(const void* block)
{
    const auto key = reinterpret_cast<uintptr_t>(block);
    const uint64_t hash = HashOf(key);
    Shard& shard = ShardOf(hash);
    ShardLock lock(shard);
    return Find(shard, key, hash) != nullptr;
}

}  // namespace tkx
