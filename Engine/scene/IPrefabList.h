// The current world's prefab list as the application reads it when it resolves item names and
// creates nodes from handles. The world implements it and hands it to the application while a
// world is loaded (tkxApplication::SetPrefabList); without one no prefab is found.
//
// An entry holds one node or a list of variant nodes; the application copies one of them.
#pragma once
#include "Core/stringtkx.h"

class SgNode;

class IPrefabList {
public:
    virtual ~IPrefabList() = default;
    // Names compared exactly, letter case included; -1 when no prefab has that name.
    virtual int GetPrefabIndex(const CStr& name) const = 0;
    virtual int GetPrefabCount() const = 0;
    // The name of a valid index.
    virtual const CStr& GetPrefabName(int index) const = 0;
    // 0 for an entry without a node, 1 for a single node, else the number of variants.
    virtual int GetVariantCount(int index) const = 0;
    // The entry's node (variant 0 for a single node); the list keeps it.
    virtual const SgNode* GetVariant(int index, int variant) const = 0;
};
