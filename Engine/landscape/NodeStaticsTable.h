// The statics wrappers of scene nodes (GeomObjectStatics), kept by the landscape for the nodes it
// linked. A node that has some holds a handle to its set in node parameter 4357, an int32 word:
// the handle is looked up here and checked against the node, so a copy of the node, which
// carries the word along, finds nothing. 0 means none.
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

class GeomObjectStatics;
class SgNode;

using StaticsSet = tkx::Set<GeomObjectStatics*>;

class NodeStaticsTable {
public:
    static constexpr int kStaticsParam = 4357;

    NodeStaticsTable() = default;
    // Frees the wrappers of the nodes that were never unlinked.
    ~NodeStaticsTable();
    NodeStaticsTable(const NodeStaticsTable&) = delete;
    NodeStaticsTable& operator=(const NodeStaticsTable&) = delete;

    // The node's set; null when it has none.
    StaticsSet* Find(SgNode* node);
    // Stores the set under a new handle, written into the node's parameter 4357.
    void Attach(SgNode* node, StaticsSet&& set);
    // Takes the node's set out and sets its parameter 4357 to 0; empty when it had none.
    StaticsSet Detach(SgNode* node);
    size_t GetNodeCount() const { return m_sets.size(); }

private:
    struct Entry {
        SgNode* node = nullptr;
        StaticsSet wrappers;
    };
    int32_t Handle(SgNode* node) const;

    tkx::Map<int32_t, Entry> m_sets;
    int32_t m_lastHandle = 0;
};

// Releases a statics wrapper: its geom, then the wrapper itself.
void FreeStatics(GeomObjectStatics* wrapper);
