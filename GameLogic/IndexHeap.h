// A min-heap of item indexes keyed by an outside array of unsigned keys, with a given number of
// children per node: the open list of the path search (PathRequest.h), which owns the key and
// position arrays. When a position array is given, the heap keeps each item's slot in it, so an
// item whose key went down moves up from its slot (decrease-key) instead of entering twice.
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

namespace ai {

class IndexHeap {
public:
    // keys and positions (may be null) are indexed by item and stay the caller's.
    IndexHeap(uint8_t arity, uint32_t capacity, int32_t* positions, const uint32_t* keys);

    uint32_t GetCount() const { return m_count; }
    // The caller keeps the count within the capacity (a push beyond it asserts and is dropped).
    void Push(int32_t item);
    // Moves the item from the slot toward the root past every parent of a greater key; equal
    // keys stop it.
    void SiftUp(int32_t item, uint32_t slot);
    // Moves the item from the slot toward the leaves while a child has a smaller key.
    void SiftDown(int32_t item, uint32_t slot);
    // The child of the slot with the smallest key (the first of equal ones); 0 without children.
    uint32_t MinChild(uint32_t slot) const;
    // False when empty.
    bool PopMin(int32_t& item);

private:
    void Place(int32_t item, uint32_t slot);

    uint8_t m_arity;
    uint32_t m_capacity;
    uint32_t m_count = 0;
    const uint32_t* m_keys;
    int32_t* m_positions;
    tkx::Vector<int32_t> m_slots;
};

}  // namespace ai
