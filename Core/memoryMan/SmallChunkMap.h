// Which heap's small-block chunk holds an address, answered without a lock and without a
// branch on every release.
//
// The map is a three-level radix tree over 4 KB pages. Small chunks are larger than a page and
// never overlap, so a page holds at most the end of one chunk and the start of the next: its
// entry keeps the heap of the chunk that covers the page from its start up to an offset, and
// the heap of the chunk that covers it from an offset up to its end (the offsets ride in the
// top bits of the heap words). Small chunks live as long as their manager, so entries are
// written once; readers need no lock and no reclamation. The tree's nodes come from the
// manager's system heap.
#pragma once
#include "Core/memoryMan/SystemHeap.h"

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
    // Find through the hint, which is moved to the address's leaf.
    inline ThreadHeap* Find(const void* address, Hint& hint) const;

private:
    static constexpr int kLevelBits = 12;
    static constexpr uintptr_t kNodeEntries = uintptr_t(1) << kLevelBits;
    static constexpr int kPageBits = 12;

    // low: the heap covering [page start, offset); high: the heap covering [offset, page end).
    // A heap pointer fits in the low 48 bits.
    static constexpr int kOffsetShift = 48;
    static constexpr uintptr_t kHeapMask = (uintptr_t(1) << kOffsetShift) - 1;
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
    const uintptr_t offset = address & ((uintptr_t(1) << kPageBits) - 1);
    // An empty word is 0: its offset 0 holds no address below it, and its heap is null. Masks,
    // not branches: which half an address falls in is as random as the addresses.
    const uintptr_t inLow = uintptr_t(0) - uintptr_t(offset < (low >> kOffsetShift));
    const uintptr_t inHigh = uintptr_t(0) - uintptr_t(offset >= (high >> kOffsetShift));
    return reinterpret_cast<ThreadHeap*>(((low & inLow) | (high & inHigh & ~inLow)) & kHeapMask);
}

ThreadHeap* SmallChunkMap::Find(const void* address) const
{
    const auto at = reinterpret_cast<uintptr_t>(address);
    const uintptr_t page = at >> kPageBits;
    const Leaf* leaf = LeafOf(page);
    return leaf ? HeapIn(leaf->pages[page & (kNodeEntries - 1)], at) : nullptr;
}

ThreadHeap* SmallChunkMap::Find(const void* address, Hint& hint) const
{
    const auto at = reinterpret_cast<uintptr_t>(address);
    const uintptr_t page = at >> kPageBits;
    const Leaf* leaf = hint.leaf;
    if (page >> kLevelBits != hint.leafKey) {
        leaf = LeafOf(page);
        if (!leaf)
            return nullptr;
        hint = {page >> kLevelBits, leaf};
    }
    return HeapIn(leaf->pages[page & (kNodeEntries - 1)], at);
}

}  // namespace tkx
