/*
 * Answers queries about names, ids and kinds either from this registry alone (the Find calls) or
 * along the chain of parent pointers (the Lookup calls). Each Lookup repeats the matching Find
 * from this registry upward and stops at the first hit, so an entry here hides an inherited one.
 */
#include "GameLogic/Objects/Base/PropertyRegistry.h"

namespace ai {

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool PropertyRegistry::NameLess::operator()(const CStr& a, const CStr& b) const
{
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a.c_str());
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b.c_str());
    for (;; ++x, ++y) {
        // Bytes compare as unsigned, which keeps one consistent order for non-ASCII text. Equal
        // strings end on two zeros and give false; "ab" sorts before "ABC" because 0 < 'c'.
        const unsigned char cx = static_cast<unsigned char>(LowerAscii(static_cast<char>(*x)));
        const unsigned char cy = static_cast<unsigned char>(LowerAscii(static_cast<char>(*y)));
        if (cx != cy || !cx)
            return cx < cy;
    }
}

void PropertyRegistry::Register(const char* name, int id, int kind)
{
    m_ids[CStr(name)] = id;
    // Kind 0 is not stored, so it neither replaces an earlier kind of this id nor hides a
    // parent's.
    if (kind != PK_SAVED_WHEN_CHANGED)
        m_kinds[id] = kind;
}

int PropertyRegistry::LookupId(const char* name) const
{
    for (const PropertyRegistry* registry = this; registry; registry = registry->m_parent) {
        const int id = registry->FindId(name);
        if (id != -1)
            return id;
    }
    return -1;
}

int PropertyRegistry::LookupKind(int id) const
{
    int kind = PK_SAVED_WHEN_CHANGED;
    for (const PropertyRegistry* registry = this; registry; registry = registry->m_parent)
        if (registry->FindKind(id, kind))
            break;
    return kind;
}

int PropertyRegistry::FindId(const char* name) const
{
    const auto entry = m_ids.find(CStr(name));
    return entry == m_ids.end() ? -1 : entry->second;
}

bool PropertyRegistry::FindName(int id, CStr& name) const
{
    // A linear scan in name order: when several names share the id, the first in that order is
    // given.
    for (const auto& [entryName, entryId] : m_ids)
        if (entryId == id) {
            name = entryName;
            return true;
        }
    return false;
}

bool PropertyRegistry::FindKind(int id, int& kind) const
{
    const auto entry = m_kinds.find(id);
    if (entry == m_kinds.end())
        return false;
    kind = entry->second;
    return true;
}

void PropertyRegistry::AddNames(tkx::Set<CStr>& names) const
{
    for (const auto& entry : m_ids)
        names.insert(entry.first);
}

void PropertyRegistry::AddIds(tkx::Set<int>& ids) const
{
    for (const auto& entry : m_ids)
        ids.insert(entry.second);
}

}  // namespace ai
