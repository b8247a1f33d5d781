/*
 * Enters small chunks in the page tree and owns the tree's nodes. Add turns a chunk's address
 * range into pages, EntryFor walks to each page's entry and creates missing nodes on the way, and
 * the entry words are stored with release order for readers that take no lock. A published node is
 * freed only by the destructor, so no lookup may still run then.
 */
#include "Core/memoryMan/SmallChunkMap.h"

#include "Core/memoryMan/BlockLayout.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace tkx {

using namespace memory;

namespace {
uintptr_t EndOf(const ChunkHeader* chunk)
{
    return reinterpret_cast<uintptr_t>(chunk + 1) + uintptr_t(chunk->slotCount) * chunk->stride;
}
}  // namespace

SmallChunkMap::SmallChunkMap(const SystemHeap& system) : m_system(system) {}

SmallChunkMap::~SmallChunkMap()
{
    for (auto& root : m_root) {
        Middle* middle = root.load();
        if (!middle)
            continue;
        for (auto& leaf : middle->leaves)
            if (Leaf* node = leaf.load())
                m_system.release(node);
        m_system.release(middle);
    }
}

template <class Node> Node* SmallChunkMap::NewNode()
{
    void* storage = m_system.allocate(sizeof(Node));
    if (!storage)
        return nullptr;
    std::memset(storage, 0, sizeof(Node));
    return new (storage) Node;
}

SmallChunkMap::PageEntry* SmallChunkMap::EntryFor(uintptr_t page)
{
    // Three levels of 12 bits over 4 KB pages reach addresses below 2^48; a higher one has no slot
    // in the tree.
    if (page >> (3 * kLevelBits))
        return nullptr;
    // A node is published once; a thread that loses the race gives its copy back.
    auto install = [this](auto& slot, auto* fresh) {
        // Another thread may have filled the slot since the caller looked, so even a refused
        // allocation ends well when a node is there by now.
        auto* expected = slot.load(std::memory_order_acquire);
        if (expected || !fresh) {
            if (fresh)
                m_system.release(fresh);
            return expected;
        }
        if (slot.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel))
            return fresh;
        m_system.release(fresh);
        return expected;
    };
    auto& rootSlot = m_root[page >> (2 * kLevelBits)];
    Middle* middle = rootSlot.load(std::memory_order_acquire);
    if (!middle && !(middle = install(rootSlot, NewNode<Middle>())))
        return nullptr;
    auto& leafSlot = middle->leaves[(page >> kLevelBits) & (kNodeEntries - 1)];
    Leaf* leaf = leafSlot.load(std::memory_order_acquire);
    if (!leaf && !(leaf = install(leafSlot, NewNode<Leaf>())))
        return nullptr;
    return &leaf->pages[page & (kNodeEntries - 1)];
}

bool SmallChunkMap::Add(ChunkHeader* chunk)
{
    const auto start = reinterpret_cast<uintptr_t>(chunk);
    const uintptr_t end = EndOf(chunk);
    const auto heap = reinterpret_cast<uintptr_t>(chunk->heap);
    if (heap >> (63 - kHeapShift))
        return false;
    const uintptr_t first = start >> kPageBits;
    const uintptr_t last = (end - 1) >> kPageBits;
    // Creating the nodes first means the second pass cannot fail, so a refused chunk leaves no
    // entry behind and its caller may release it.
    for (uintptr_t page = first; page <= last; ++page)
        if (!EntryFor(page))
            return false;
    const uintptr_t key = heap << kHeapShift;
    for (uintptr_t page = first; page <= last; ++page) {
        PageEntry* entry = EntryFor(page);
        const uintptr_t pageStart = page << kPageBits;
        // A chunk from 0x10230 to 0x14670 stores offset 0x230 in high of page 0x10, 0 in low of
        // pages 0x11 to 0x13, and 0x1000 - 0x670 = 0x990 in low of page 0x14.
        if (start > pageStart)
            entry->high.store(key | (start - pageStart), std::memory_order_release);
        else
            entry->low.store(key | (kPageBytes - std::min(end - pageStart, kPageBytes)), std::memory_order_release);
    }
    return true;
}

}  // namespace tkx
