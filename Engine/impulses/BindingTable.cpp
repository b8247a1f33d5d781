#include "Engine/impulses/BindingTable.h"

#include <algorithm>

namespace tkx {

namespace {

KeySet With(KeySet keys, int key)
{
    keys.insert(key);
    return keys;
}

// Removes the first set of the record equal to keys; true when there was one.
bool RemoveSet(BindingRecord& record, const KeySet& keys)
{
    auto found = std::find(record.m_keySets.begin(), record.m_keySets.end(), keys);
    if (found == record.m_keySets.end())
        return false;
    record.m_keySets.erase(found);
    return true;
}

}  // namespace

BindingRecord* BindingTable::FindRecordByImpulse(int impulse)
{
    for (BindingRecord& record : m_records)
        if (record.m_impulse == impulse)
            return &record;
    return nullptr;
}

const BindingRecord* BindingTable::FindRecordByImpulse(int impulse) const
{
    return const_cast<BindingTable*>(this)->FindRecordByImpulse(impulse);
}

BindingRecord* BindingTable::FindExact(const KeySet& keys)
{
    for (BindingRecord& record : m_records)
        for (const KeySet& set : record.m_keySets)
            if (set == keys) {
                m_matched = &set;
                return &record;
            }
    return nullptr;
}

void BindingTable::Bind(const KeySet& keys, int impulse)
{
    // Every other holder loses every copy, so what runs is what a saved file restores.
    for (BindingRecord& holder : m_records)
        if (holder.m_impulse != impulse)
            std::erase(holder.m_keySets, keys);
    BindingRecord* record = FindRecordByImpulse(impulse);
    if (!record) {
        m_records.push_back(BindingRecord {{}, impulse, CStr()});
        record = &m_records.back();
    }
    record->m_keySets.push_back(keys);
    NoteSize(keys);
}

void BindingTable::Unbind(int impulse, const KeySet& keys)
{
    if (BindingRecord* record = FindRecordByImpulse(impulse))
        RemoveSet(*record, keys);
}

void BindingTable::BindToScript(const KeySet& keys, const CStr& script)
{
    if (BindingRecord* holder = FindExact(keys)) {
        if (holder->m_impulse == kScriptImpulse)
            m_records.erase(m_records.begin() + (holder - m_records.data()));
        else
            RemoveSet(*holder, keys);
    }
    m_records.push_back(BindingRecord {{keys}, kScriptImpulse, script});
    NoteSize(keys);
}

void BindingTable::Clear()
{
    m_records.clear();
    m_matched = nullptr;
}

int BindingTable::Search(const KeySet& held, int newKey, KeySet& matched, CStr& script)
{
    matched.clear();
    BindingRecord* found = nullptr;
    if (newKey != -1) {
        found = FindBinding(Without(held, newKey), newKey);
    } else {
        for (auto key = held.rbegin(); key != held.rend() && !found; ++key)
            found = FindBinding(Without(held, *key), *key);
    }
    if (!found)
        return -1;
    matched = *m_matched;
    script = found->m_script;
    return found->m_impulse;
}

// Tries the whole combination first, then those of one key fewer, then recurses depth-first
// into smaller ones; the first success wins. A branch in which no bound combination can be
// found is skipped whole: it would find nothing, so the answer stays the same, and every branch
// entered succeeds, which keeps the search polynomial in the number of held keys.
BindingRecord* BindingTable::FindBinding(const KeySet& others, int key)
{
    if (!HasBindingWithin(others, key))
        return nullptr;
    const int count = static_cast<int>(others.size());
    if (count <= m_maxKeys) {
        BindingRecord* whole = FindExact(With(others, key));
        if (count <= 1)
            return whole ? whole : FindExact(KeySet {key});
        if (whole)
            return whole;
        for (int left : others)
            if (BindingRecord* record = FindExact(With(Without(others, left), key)))
                return record;
    }
    for (int left : others)
        if (BindingRecord* record = FindBinding(Without(others, left), key))
            return record;
    return nullptr;
}

bool BindingTable::HasBindingWithin(const KeySet& others, int key) const
{
    const auto within = [&](const KeySet& set) {
        return set.count(key) != 0 &&
               std::all_of(set.begin(), set.end(), [&](int code) { return code == key || others.count(code) != 0; });
    };
    for (const BindingRecord& record : m_records)
        if (std::any_of(record.m_keySets.begin(), record.m_keySets.end(), within))
            return true;
    return false;
}

void BindingTable::NoteSize(const KeySet& keys)
{
    m_maxKeys = std::max(m_maxKeys, static_cast<int>(keys.size()));
}

}  // namespace tkx
