// Which heap's small-block chunk holds an address, answered without a lock and without a
// branch on every release.
//
// The map is a three-level radix tree over 4 KB pages. Small chunks are larger than a page and
// never overlap, so a page holds at most the end of one chunk and the start of the next: its
// entry keeps the heap of the chunk that covers the page from its start up to an offset, and
// the heap of the chunk that covers it from an offset up to its end (the heaps ride in the top
// bits of the words, the offsets in the low ones, so that whether an address lies in a given
// heap's chunk takes one compare per word). Small chunks live as long as their manager, so
// entries are written once; readers need no lock and no reclamation. The tree's nodes come from
// the manager's system heap.
#pragma once
#include "Core/memoryMan/SystemHeap.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace tkx {

class ThreadHeap;
namespace memory {
struct ChunkHeader;
}

class SmallChunkMap {
    struct Leaf;

public:
    explicit SmallChunkMap(const SystemHeap& system);
    ~SmallChunkMap();
    SmallChunkMap(const SmallChunkMap&) = delete;
    SmallChunkMap& operator=(const SmallChunkMap&) = delete;

    // Enters a chunk whose header is filled in; false when the system heap refused a node.
    bool Add(memory::ChunkHeader* chunk);
    // The heap of the chunk whose bytes hold the address, or null.
    inline ThreadHeap* Find(const void* address) const;

    // The leaf a thread looked up last in this map: releases of nearby addresses skip the two
    // upper levels. Leaves live as long as the map, so a hint stays valid with it.
    struct Hint {
        uintptr_t leafKey = ~uintptr_t(0);
        const Leaf* leaf = nullptr;
    };
    // A heap as Holds compares it: never 0.
    static uintptr_t KeyOf(const ThreadHeap* heap) { return reinterpret_cast<uintptr_t>(heap) << kHeapShift; }
    // Whether the address lies in a chunk of the heap with that key, looked up through the hint,
    // which is moved to the address's leaf.
    inline bool Holds(const void* address, Hint& hint, uintptr_t heapKey) const;

private:
    static constexpr int kLevelBits = 12;
    static constexpr uintptr_t kNodeEntries = uintptr_t(1) << kLevelBits;
    static constexpr int kPageBits = 12;

    // low: the heap covering [page start, end), the low bits holding page bytes - end; high: the
    // heap covering [start, page end), the low bits holding start. An empty word is 0. A heap
    // pointer fits in 47 bits (a user-space address), so two heaps' words never differ by less than
    // 2^16 nor wrap when an offset is added.
    static constexpr int kHeapShift = 16;
    static constexpr uintptr_t kOffsetMask = (uintptr_t(1) << kHeapShift) - 1;
    static constexpr uintptr_t kPageBytes = uintptr_t(1) << kPageBits;
    struct PageEntry {
        std::atomic<uintptr_t> low;
        std::atomic<uintptr_t> high;
    };
    struct Leaf {
        PageEntry pages[kNodeEntries];
    };
    struct Middle {
        std::atomic<Leaf*> leaves[kNodeEntries];
    };

    template <class Node> Node* NewNode();
    PageEntry* EntryFor(uintptr_t page);
    inline const Leaf* LeafOf(uintptr_t page) const;
    static inline ThreadHeap* HeapIn(const PageEntry& entry, uintptr_t address);

    const SystemHeap m_system;
    std::atomic<Middle*> m_root[kNodeEntries] = {};
};

const SmallChunkMap::Leaf* SmallChunkMap::LeafOf(uintptr_t page) const
{
    if (page >> (3 * kLevelBits))
        return nullptr;
    const Middle* middle = m_root[page >> (2 * kLevelBits)].load(std::memory_order_acquire);
    if (!middle)
        return nullptr;
    return middle->leaves[(page >> kLevelBits) & (kNodeEntries - 1)].load(std::memory_order_acquire);
}

ThreadHeap* SmallChunkMap::HeapIn(const PageEntry& entry, uintptr_t address)
{
    const uintptr_t low = entry.low.load(std::memory_order_acquire);
    const uintptr_t high = entry.high.load(std::memory_order_acquire);
    const uintptr_t offset = address & (kPageBytes - 1);
    // The halves do not overlap, and an empty word gives a null heap wherever the address lies.
    // Masks, not branches: which half an address falls in is as random as the addresses.
    const uintptr_t inLow = uintptr_t(0) - uintptr_t((low & kOffsetMask) + offset < kPageBytes);
    const uintptr_t inHigh = uintptr_t(0) - uintptr_t(offset >= (high & kOffsetMask));
    return reinterpret_cast<ThreadHeap*>(((low & inLow) | (high & inHigh)) >> kHeapShift);
}

ThreadHeap* SmallChunkMap::Find(const void* address) const
{
    const auto at = reinterpret_cast<uintptr_t>(address);
    const uintptr_t page = at >> kPageBits;
    const Leaf* leaf = LeafOf(page);
    return leaf ? HeapIn(leaf->pages[page & (kNodeEntries - 1)], at) : nullptr;
}

bool SmallChunkMap::Holds(const void* address, Hint& hint, uintptr_t heapKey) const
{
    const auto at = reinterpret_cast<uintptr_t>(address);
    const uintptr_t page = at >> kPageBits;
    const Leaf* leaf = hint.leaf;
    if (page >> kLevelBits != hint.leafKey) {
        leaf = LeafOf(page);
        if (!leaf)
            return false;
        hint = {page >> kLevelBits, leaf};
    }
    const PageEntry& entry = leaf->pages[page & (kNodeEntries - 1)];
    const uintptr_t offset = at & (kPageBytes - 1);
    // The key's own words leave just their offset bits: in the low half when the offset plus
    // them stays inside the page, in the high half when the offset minus them does not wrap.
    // Another heap's word, and an empty one (the key being nonzero there), keeps bits above the
    // offsets and fails both. One minimum, not two branches: which half holds the address is as
    // random as the addresses.
    const uintptr_t low = entry.low.load(std::memory_order_acquire) ^ heapKey;
    const uintptr_t high = entry.high.load(std::memory_order_acquire) ^ heapKey;
    return std::min(low + offset, offset - high) < kPageBytes;
}

}  // namespace tkx
