/*
 * Keeps a list of named counter entries that is searched by name on registration and by index
 * afterwards. Entries are allocated singly, so pointers to them survive growth of the list.
 */
#include "Engine/DebugCounters.h"

#include <new>

namespace tkx {

Counters::~Counters()
{
    for (CounterEntry* entry : m_entries)
        delete entry;
}

uint32_t Counters::Register(const char* name, bool resetEachFrame)
{
    const CStr wanted(name);
    for (uint32_t index = 0; index < GetCount(); ++index) {
        if (m_entries[index]->name == wanted)
            return index;
    }
    void* block = Allocate(sizeof(CounterEntry));
    if (!block)
        return GetCount();
    // Built in place because Allocate can return null, which is tested first; the destructor
    // deletes the entry.
    CounterEntry* entry = ::new (block) CounterEntry();
    entry->name = wanted;
    entry->resetEachFrame = resetEachFrame;
    m_entries.push_back(entry);
    return GetCount() - 1;
}

CounterEntry* Counters::GetEntry(uint32_t index) const
{
    return index < GetCount() ? m_entries[index] : nullptr;
}

void Counters::ResetFrameCounters()
{
    for (CounterEntry* entry : m_entries) {
        if (entry->resetEachFrame) {
            entry->value = 0;
            entry->text = CStr();
        }
    }
}

}  // namespace tkx
