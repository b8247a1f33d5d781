// The property table of one game object class: names to ids (looked up without regard to ASCII
// case) and ids to kinds. Each class with properties owns one, filled while the game logic
// initialises and read-only afterwards; a class answers from its own table and passes unknown
// names and ids on to its base class: a registry made with its base class's registry does that
// through the Lookup calls, which walk to the nearest ancestor that knows the name or id.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

namespace ai {

enum PropertyKind : int32_t {
    PK_SAVED_WHEN_CHANGED = 0,  // saved when it differs from the prototype's default
    PK_ALWAYS_SAVED = 1,
    PK_NEVER_SAVED = 2,
};

class PropertyRegistry {
public:
    struct NameLess {
        bool operator()(const CStr& a, const CStr& b) const;
    };

    // The registry of the nearest ancestor class that has one; null for the base object's.
    explicit PropertyRegistry(const PropertyRegistry* parent = nullptr) : m_parent(parent) {}

    // Registering a name again replaces its id; kind 0 (the default) makes no kind entry.
    void Register(const char* name, int id, int kind);

    // These walk up the ancestors: -1 when none knows the name; kind 0 when none has an entry.
    int LookupId(const char* name) const;
    int LookupKind(int id) const;

    // -1 when the name is not registered here.
    int FindId(const char* name) const;
    // False when the id is not registered here.
    bool FindName(int id, CStr& name) const;
    // False when the id has no kind entry here.
    bool FindKind(int id, int& kind) const;
    void AddNames(tkx::Set<CStr>& names) const;
    void AddIds(tkx::Set<int>& ids) const;

private:
    const PropertyRegistry* m_parent = nullptr;
    tkx::Map<CStr, int, NameLess> m_ids;
    tkx::Map<int, int> m_kinds;
};

}  // namespace ai
