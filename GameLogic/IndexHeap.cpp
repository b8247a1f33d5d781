/*
 * Keeps the tree in one array, with the smallest key at slot 0. Push sifts a new item up from the
 * end, and PopMin refills the root with the last item and sifts it down. Both write through Place,
 * which keeps the position array in step with the slots.
 */
#include "GameLogic/IndexHeap.h"

#include "Core/Assert.h"

#include <algorithm>

namespace ai {

IndexHeap::IndexHeap(uint8_t arity, uint32_t capacity, int32_t* positions, const uint32_t* keys)
    : m_arity(arity), m_capacity(capacity), m_keys(keys), m_positions(positions), m_slots(capacity)
{
}

void IndexHeap::Place(int32_t item, uint32_t slot)
{
    m_slots[slot] = item;
    if (m_positions)
        m_positions[item] = int32_t(slot);
}

void IndexHeap::Push(int32_t item)
{
    if (!TKX_ASSERT(m_count < m_capacity))
        return;
    ++m_count;
    SiftUp(item, m_count - 1);
}

void IndexHeap::SiftUp(int32_t item, uint32_t slot)
{
    const uint32_t key = m_keys[item];
    while (slot > 0) {
        // With 4 children per node, slot 6 has parent (6 - 1) / 4 = 1, whose children are slots 5
        // to 8.
        const uint32_t parent = (slot - 1) / m_arity;
        const int32_t above = m_slots[parent];
        if (m_keys[above] <= key)
            break;
        Place(above, slot);
        slot = parent;
    }
    Place(item, slot);
}

uint32_t IndexHeap::MinChild(uint32_t slot) const
{
    const uint64_t first = uint64_t(slot) * m_arity + 1;
    // 0 can stand for no child because slot 0 is the root.
    if (first >= m_count)
        return 0;
    const uint64_t end = std::min<uint64_t>(first + m_arity, m_count);
    uint64_t best = first;
    for (uint64_t child = first + 1; child < end; ++child)
        if (m_keys[m_slots[child]] < m_keys[m_slots[best]])
            best = child;
    return uint32_t(best);
}

void IndexHeap::SiftDown(int32_t item, uint32_t slot)
{
    const uint32_t key = m_keys[item];
    for (uint32_t child = MinChild(slot); child != 0 && m_keys[m_slots[child]] < key; child = MinChild(slot)) {
        Place(m_slots[child], slot);
        slot = child;
    }
    Place(item, slot);
}

bool IndexHeap::PopMin(int32_t& item)
{
    if (m_count == 0)
        return false;
    item = m_slots[0];
    --m_count;
    // The last item fills the hole at the root. The popped item's entry in the position array is
    // not cleared.
    if (m_count > 0)
        SiftDown(m_slots[m_count], 0);
    return true;
}

}  // namespace ai
