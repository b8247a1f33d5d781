// The link-point effects a scene node of an animated model shows now: pairs of an effect record
// of the node's model entry ("lp" of the descriptor) and the scene node made for it, a child of
// the model's node. The animated models server gives every attached node one (node parameter 2)
// and rebuilds it when the node's action changes: the new records are merged with the current
// pairs so that an effect kept from one action to the next keeps its scene node (and, when the
// record asks for it, restarts what plays below it at the next SyncForRender), effects no longer
// wanted go at once or are left to finish, and new ones are made from their item handles.
//
// The pairs point into the entry's records: a list is valid only while its item's entry exists.
// Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/scene/servers/ModelEntry.h"

#include <cstdint>

class AnimatedModelsServer;
class SgNode;

class NodeEffectList : public tkx::KernelHeap {
public:
    struct Pair {
        const LinkPointEffect* effect = nullptr;
        SgNode* node = nullptr;
    };
    using Pairs = tkx::Vector<Pair>;

    // Empty; kept effects queue their restarts with the server.
    NodeEffectList(const ModelEntry& entry, AnimatedModelsServer& server) : m_entry(entry), m_server(server) {}
    NodeEffectList(const NodeEffectList&) = delete;
    NodeEffectList& operator=(const NodeEffectList&) = delete;

    // The effects of the action (of every listed action, in list order), less those on the
    // node's suppressed model nodes, merged into the list. An action id outside the table has
    // no effects.
    void SetAction(SgNode* node, int action);
    void SetActions(SgNode* node, const tkx::Vector<int32_t>& actions);
    // Both lists ordered by (model node index, effect handle): pairs matched in order keep
    // their scene node, old pairs without a match are removed, new ones get a node; new pairs
    // left without a node are dropped.
    void Merge(SgNode* node, Pairs& fresh);

    const Pairs& GetPairs() const { return m_pairs; }
    const ModelEntry& GetEntry() const { return m_entry; }

private:
    void AppendAction(SgNode* node, int action, Pairs& pairs) const;
    void SortAndMerge(SgNode* node, Pairs& pairs);

    const ModelEntry& m_entry;
    AnimatedModelsServer& m_server;
    Pairs m_pairs;
};
