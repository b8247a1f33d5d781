// Debug counters: named values that any module registers once and then bumps, shown on screen
// while showCounters is on. The application owns the one Counters. A module registers its name,
// takes the entry at the returned index (none when registration failed), sets its kind and value
// and keeps the pointer. Entries flagged at registration are cleared once per rendered frame.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

struct CounterEntry : KernelHeap {
    int32_t kind = 0;  // how the value is shown: 1 integer, 2 float, 3 bool, otherwise the text
    int32_t value = 0;
    CStr text;
    CStr name;
    bool resetEachFrame = false;
};

class Counters {
public:
    Counters() = default;
    ~Counters();
    Counters(const Counters&) = delete;
    Counters& operator=(const Counters&) = delete;

    // The index of the entry with exactly that name (letter case counts), adding a new one when
    // there is none. When the entry can't be allocated the result is the count: no entry.
    uint32_t Register(const char* name, bool resetEachFrame);
    // The entry at the index, null beyond the count.
    CounterEntry* GetEntry(uint32_t index) const;
    uint32_t GetCount() const { return static_cast<uint32_t>(m_entries.size()); }

    // Clears value and text of the entries flagged for a per-frame reset.
    void ResetFrameCounters();

private:
    Vector<CounterEntry*> m_entries;
};

}  // namespace tkx
