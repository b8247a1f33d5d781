#include "Core/memoryMan/LargeBlockRegistry.h"

namespace tkx {

LargeBlockRegistry::Shard& LargeBlockRegistry::ShardOf(uintptr_t key)
{
    return m_shards[((key >> 4) * 0x9E3779B97F4A7C15ull) >> 58];
}

void LargeBlockRegistry::Add(const void* block, ThreadHeap* heap)
{
    const uintptr_t key = KeyOf(block);
    Shard& shard = ShardOf(key);
    std::lock_guard lock(shard.lock);
    shard.blocks[key] = heap;
}

ThreadHeap* LargeBlockRegistry::Take(const void* block)
{
    const uintptr_t key = KeyOf(block);
    Shard& shard = ShardOf(key);
    std::lock_guard lock(shard.lock);
    const auto it = shard.blocks.find(key);
    if (it == shard.blocks.end())
        return nullptr;
    ThreadHeap* heap = it->second;
    shard.blocks.erase(it);
    return heap;
}

bool LargeBlockRegistry::Contains(const void* block)
{
    const uintptr_t key = KeyOf(block);
    Shard& shard = ShardOf(key);
    std::lock_guard lock(shard.lock);
    return shard.blocks.count(key) != 0;
}

}  // namespace tkx
