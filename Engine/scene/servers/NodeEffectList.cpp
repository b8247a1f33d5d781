/*
 * Turns a model node's current action or actions into a list of effect records and brings the
 * effect nodes below it in line with that list. Both setters gather records through AppendAction
 * and hand them to SortAndMerge, which sorts them before Merge walks them beside the current
 * pairs. Merge relies on both lists having the same order, and its result becomes the current list
 * for the next change.
 */
#include "Engine/scene/servers/NodeEffectList.h"

#include "Engine/ThreadChecks.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/tkxapp.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr size_t kUsualPairCount = 10;

auto Key(const NodeEffectList::Pair& pair)
{
    return std::make_tuple(pair.effect->nodeIndex, pair.effect->effectHandle);
}

// A handle of -1 (not resolved, or naming nothing) makes no node.
SgNode* CreateEffectNode(SgNode* parent, const LinkPointEffect& effect)
{
    if (effect.effectHandle == -1 || !tkx::APP0)
        return nullptr;
    SgNode* node = tkx::APP0->CreateNodeFromHandle(static_cast<ServerItemHandle>(effect.effectHandle));
    if (!node)
        return nullptr;
    parent->AddChild(node);
    node->SetDeleteWithParent(effect.immediateRemove);
    // Effect nodes come from the model's actions, never from a saved scene.
    node->SetSaveWithParent(false);
    return node;
}

// At once, or left under the scene graph's RemoveIfFree until everything below it has ended.
void RemoveEffectNode(SgNode* effect, bool immediate)
{
    SceneGraph* graph = GetSceneGraph();
    if (!graph) {
        delete effect;
        return;
    }
    if (immediate) {
        graph->RemoveNode(&effect);
        return;
    }
    // Cleared so that deleting the parent doesn't take down an effect that is still finishing.
    effect->SetDeleteWithParent(false);
    ForEachNodeBelow(effect, [](SgNode* below) { below->OnParentDeleted(); });
    graph->RemoveIfFree(effect);
}

}  // namespace

void NodeEffectList::SetAction(SgNode* node, int action)
{
    Pairs pairs;
    pairs.reserve(kUsualPairCount);
    AppendAction(node, action, pairs);
    SortAndMerge(node, pairs);
}

void NodeEffectList::SetActions(SgNode* node, const tkx::Vector<int32_t>& actions)
{
    Pairs pairs;
    pairs.reserve(kUsualPairCount);
    for (const int32_t action : actions)
        AppendAction(node, action, pairs);
    SortAndMerge(node, pairs);
}

void NodeEffectList::AppendAction(SgNode* node, int action, Pairs& pairs) const
{
    if (action < 0 || action >= tkx::kModelActionCount)
        return;
    // Stays null when the node gives no set, and then no effect is held back.
    const tkx::Set<int32_t>* suppressed = nullptr;
    node->GetParam(model_node::kSuppressedNodes, &suppressed);
    for (const LinkPointEffect& effect : m_entry.actions[size_t(action)].effects)
        if (!suppressed || !suppressed->count(effect.nodeIndex))
            pairs.push_back({&effect, nullptr});
}

void NodeEffectList::SortAndMerge(SgNode* node, Pairs& pairs)
{
    // A stable sort keeps records of equal key in the order their actions were listed.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return Key(a) < Key(b); });
    Merge(node, pairs);
}

// Takes the smaller key at each step. With old keys (1,5), (2,7) and fresh keys (2,7), (3,1), the
// node of (1,5) is removed, (2,7) passes its node on and (3,1) gets a new one. Of two equal fresh
// keys facing one old pair, the first takes the old node and the second gets a new one.
void NodeEffectList::Merge(SgNode* node, Pairs& fresh)
{
    tkx::AssertMainThread();
    size_t kept = 0, added = 0;
    while (kept < m_pairs.size() || added < fresh.size()) {
        const bool oldFirst =
            added == fresh.size() || (kept < m_pairs.size() && Key(m_pairs[kept]) < Key(fresh[added]));
        const bool newFirst = !oldFirst && (kept == m_pairs.size() || Key(fresh[added]) < Key(m_pairs[kept]));
        if (oldFirst) {
            RemoveEffectNode(m_pairs[kept].node, m_pairs[kept].effect->immediateRemove);
            ++kept;
        } else if (newFirst) {
            fresh[added].node = CreateEffectNode(node, *fresh[added].effect);
            ++added;
        } else {
            const Pair& old = m_pairs[kept];
            fresh[added].node = old.node;
            if (old.effect->restart)
                ForEachNodeBelow(old.node, [this](SgNode* below) { m_server.QueueRestart(below); });
            ++kept;
            ++added;
        }
    }
    // A record dropped here isn't in the current list, so the next merge that brings it tries to
    // make its node again.
    std::erase_if(fresh, [](const Pair& pair) { return !pair.node; });
    m_pairs.swap(fresh);
}
