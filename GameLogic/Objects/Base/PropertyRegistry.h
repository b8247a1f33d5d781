// The property table of one game object class: names to ids (looked up without regard to ASCII
// case) and ids to kinds. Each class with properties owns one, filled while the game logic
// initialises and read-only afterwards; a class answers from its own table and passes unknown
// names and ids on to its base class.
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

    // Registering a name again replaces its entries.
    void Register(const char* name, int id, int kind);

    // -1 when the name is not registered here.
    int FindId(const char* name) const;
    // False when the id is not registered here.
    bool FindName(int id, CStr& name) const;
    // False when the id has no kind entry here.
    bool FindKind(int id, int& kind) const;
    void AddNames(tkx::Set<CStr>& names) const;
    void AddIds(tkx::Set<int>& ids) const;

private:
    tkx::Map<CStr, int, NameLess> m_ids;
    tkx::Map<int, int> m_kinds;
};

}  // namespace ai
