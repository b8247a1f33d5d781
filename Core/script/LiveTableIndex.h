// The index of live objects' own Lua tables by table address: how an object reference coming
// from Lua is resolved without trusting anything stored in the table (a script can copy or
// change every field). The script tables keep one; resolving a reference is on the path of every
// method call, so a lookup is a multiply, a shift and usually one comparison (open addressing
// with linear probing, at most half full). Internal to Core/script.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class Object;

namespace tkx {

class LiveTableIndex {
public:
    // The object whose own table has this address; null for any other address.
    Object* Find(const void* table) const;
    // Enters the table, replacing an entry of the same address.
    void Insert(const void* table, Object* object);
    // Removes the table's entry, if any.
    void Erase(const void* table);
    void Clear();
    size_t Size() const { return m_count; }

private:
    struct Entry {
        const void* table = nullptr;
        Object* object = nullptr;
    };

    // The slot where the search for the table starts.
    size_t Home(const void* table) const;
    void Grow();

    std::vector<Entry> m_entries;  // empty or a power-of-two size
    size_t m_count = 0;
    int m_shift = 64;  // 64 minus log2 of the size
};

// Inline: the lookup is on the path of every method call.
inline size_t LiveTableIndex::Home(const void* table) const
{
    // Fibonacci hashing: the multiply spreads the address's middle bits into the top ones.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(table) * 0x9E3779B97F4A7C15ull) >> m_shift);
}

inline Object* LiveTableIndex::Find(const void* table) const
{
    if (m_entries.empty() || !table)
        return nullptr;
    const size_t mask = m_entries.size() - 1;
    for (size_t slot = Home(table);; slot = (slot + 1) & mask) {
        const Entry& entry = m_entries[slot];
        if (entry.table == table)
            return entry.object;
        if (!entry.table)
            return nullptr;
    }
}

}  // namespace tkx
