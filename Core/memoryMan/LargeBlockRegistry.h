// The live large blocks of a memory manager and the heap of each. A large block's chunk goes
// back to the system heap on release, so a release is checked here before any of its bytes are
// read. The registry is split into shards by address, each an open-addressing table of its own
// under a spin lock held for a few instructions, so that threads rarely wait for each other and
// no operation allocates (a table grows from the system heap now and then). The tables are the
// only list of large blocks: the check of the live blocks walks them.
#pragma once
#include "Core/memoryMan/SystemHeap.h"

#include <atomic>
#include <cstdint>

namespace tkx {

class ThreadHeap;

class LargeBlockRegistry {
public:
    explicit LargeBlockRegistry(const SystemHeap& system) : m_system(system) {}
    ~LargeBlockRegistry();
    LargeBlockRegistry(const LargeBlockRegistry&) = delete;
    LargeBlockRegistry& operator=(const LargeBlockRegistry&) = delete;

    // False when the system heap refused a larger table.
    bool Add(const void* block, ThreadHeap* heap);
    // The heap of a live large block, whose record is taken out (a second release finds
    // nothing); null when the address is no live large block.
    ThreadHeap* Take(const void* block);
    bool Contains(const void* block);
    // Calls visit(block, heap) for every live block, shard by shard, each shard held while it
    // is walked (so no block of it is released meanwhile); stops when visit returns false.
    template <class Visit> void ForEach(Visit visit);

private:
    static constexpr int kShardBits = 6;
    static constexpr int kShardCount = 1 << kShardBits;
    static constexpr uintptr_t kEmpty = 0;
    static constexpr uintptr_t kRemoved = 1;  // a probe goes on past it

    struct Entry {
        uintptr_t key;
        ThreadHeap* heap;
    };
    struct alignas(64) Shard {
        std::atomic<bool> busy {false};
        Entry* entries = nullptr;
        uint32_t mask = 0;  // capacity - 1, capacity a power of two
        uint32_t live = 0;
        uint32_t used = 0;  // live and removed entries
    };
    class ShardLock {
    public:
        explicit ShardLock(Shard& shard);
        ~ShardLock() { m_shard.busy.store(false, std::memory_order_release); }
        ShardLock(const ShardLock&) = delete;
        ShardLock& operator=(const ShardLock&) = delete;

    private:
        Shard& m_shard;
    };

    static uint64_t HashOf(uintptr_t key) { return (key >> 4) * 0x9E3779B97F4A7C15ull; }
    Shard& ShardOf(uint64_t hash) { return m_shards[hash >> (64 - kShardBits)]; }
    // The entry holding the key, or null.
    static Entry* Find(Shard& shard, uintptr_t key, uint64_t hash);
    // Rebuilds the table with room for one more entry; false when the system heap refused.
    bool Rehash(Shard& shard);

    const SystemHeap m_system;
    Shard m_shards[kShardCount];
};

template <class Visit> void LargeBlockRegistry::ForEach(Visit visit)
{
    for (Shard& shard : m_shards) {
        ShardLock lock(shard);
        for (uint32_t i = 0; shard.entries && i <= shard.mask; ++i) {
            const Entry& entry = shard.entries[i];
            if (entry.key > kRemoved && !visit(reinterpret_cast<void*>(entry.key), entry.heap))
                return;
        }
    }
}

}  // namespace tkx
