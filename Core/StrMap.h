// CStrMap maps texts to texts, keys compared byte by byte and case-sensitively as CStr orders
// them. The object container keeps the full display names of its objects in one, keyed by the
// object name. Its nodes live on the kernel heap.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

class CStrMap {
public:
    // Adds the key or replaces its value.
    void Set(const CStr& key, const CStr& value) { m_entries[key] = value; }
    // The value of the key; null when the key is absent.
    const CStr* Find(const CStr& key) const
    {
        const auto found = m_entries.find(key);
        return found == m_entries.end() ? nullptr : &found->second;
    }
    // Removes the key; false when it was absent.
    bool Erase(const CStr& key) { return m_entries.erase(key) > 0; }
    void Clear() { m_entries.clear(); }
    size_t Size() const { return m_entries.size(); }

private:
    tkx::Map<CStr, CStr> m_entries;
};
