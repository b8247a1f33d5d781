/*
 * Maintains an open-addressing map from Lua table addresses to objects. Inserting grows it before
 * it would pass half full and erasing closes the gap, so every probe run ends at an empty slot.
 */
#include "Core/script/LiveTableIndex.h"

#include <cstdint>

namespace tkx {

void LiveTableIndex::Insert(const void* table, Object* object)
{
    if (!table)
        return;
    // With 64 slots, 32 entries fit; the next call doubles the table first, even if it only
    // replaces an entry.
    if ((m_count + 1) * 2 > m_entries.size())
        Grow();
    const size_t mask = m_entries.size() - 1;
    size_t slot = Home(table);
    while (m_entries[slot].table && m_entries[slot].table != table)
        slot = (slot + 1) & mask;
    if (!m_entries[slot].table)
        ++m_count;
    m_entries[slot] = {table, object};
}

void LiveTableIndex::Erase(const void* table)
{
    if (m_entries.empty() || !table)
        return;
    const size_t mask = m_entries.size() - 1;
    size_t hole = Home(table);
    while (m_entries[hole].table != table) {
        if (!m_entries[hole].table)
            return;
        hole = (hole + 1) & mask;
    }
    // Backward shift: every later entry of the run whose search would pass the hole moves into
    // it, so that no search stops early at an empty slot.
    for (size_t next = (hole + 1) & mask; m_entries[next].table; next = (next + 1) & mask) {
        const size_t home = Home(m_entries[next].table);
        // With 64 slots, hole 63 and next 1, an entry with home 62 moves (3 >= 2), while one with
        // home 0 stays (1 < 2).
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_entries[hole] = m_entries[next];
            hole = next;
        }
    }
    m_entries[hole] = Entry();
    --m_count;
}

void LiveTableIndex::Clear()
{
    m_entries.clear();
    m_count = 0;
    m_shift = 64;
}

void LiveTableIndex::Grow()
{
    std::vector<Entry> old;
    old.swap(m_entries);
    const size_t size = old.empty() ? 64 : old.size() * 2;
    m_entries.assign(size, Entry());
    m_shift = 64;
    // 64 slots take six halvings, so the shift is 58 and must be set before Insert rehashes.
    for (size_t bits = size; bits > 1; bits >>= 1)
        --m_shift;
    m_count = 0;
    for (const Entry& entry : old)
        if (entry.table)
            Insert(entry.table, entry.object);
}

}  // namespace tkx
