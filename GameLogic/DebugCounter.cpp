/*
 * Each access goes through Entry, which keeps the index of the last lookup and registers the name
 * again when that index no longer fits.
 */
#include "GameLogic/DebugCounter.h"

#include "Engine/DebugCounters.h"
#include "Engine/tkxapp.h"

namespace ai {

tkx::CounterEntry* DebugCounter::Entry()
{
    tkx::Counters* counters = tkx::APP0 ? &tkx::APP0->GetCounters() : nullptr;
    if (!counters)
        return nullptr;
    // A new application may stand where the last one stood: the name tells.
    if (tkx::CounterEntry* entry = counters->GetEntry(m_index); counters == m_counters && entry && entry->name == m_name)
        return entry;
    // Remembered with the index, since an index has meaning only within the counters that gave it.
    m_counters = counters;
    m_index = counters->Register(m_name, false);
    tkx::CounterEntry* entry = counters->GetEntry(m_index);
    if (entry)
        entry->kind = 1;
    return entry;
}

void DebugCounter::Register()
{
    Entry();
}

void DebugCounter::Add(int32_t amount)
{
    // Without an entry the amount is dropped, not saved for later.
    if (tkx::CounterEntry* entry = Entry())
        entry->value += amount;
}

void DebugCounter::Reset()
{
    if (tkx::CounterEntry* entry = Entry()) {
        entry->kind = 1;
        entry->value = 0;
    }
}

int32_t DebugCounter::Get()
{
    const tkx::CounterEntry* entry = Entry();
    return entry ? entry->value : 0;
}

}  // namespace ai
