// The live large blocks of a memory manager and the heap of each. A large block's chunk goes
// back to the system heap on release, so a release is checked here before any of its bytes are
// read. The registry is split into shards by address, each under its own lock, so that threads
// releasing large blocks rarely wait for each other.
#pragma once
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace tkx {

class ThreadHeap;

class LargeBlockRegistry {
public:
    void Add(const void* block, ThreadHeap* heap);
    // The heap of a live large block, whose record is taken out (a second release finds
    // nothing); null when the address is no live large block.
    ThreadHeap* Take(const void* block);
    bool Contains(const void* block);

private:
    static constexpr int kShardCount = 64;

    struct alignas(64) Shard {
        std::mutex lock;
        std::unordered_map<uintptr_t, ThreadHeap*> blocks;
    };
    static uintptr_t KeyOf(const void* block) { return reinterpret_cast<uintptr_t>(block); }
    Shard& ShardOf(uintptr_t key);

    Shard m_shards[kShardCount];
};

}  // namespace tkx
