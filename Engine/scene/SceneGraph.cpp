/*
 * Keeps the sets and queues that carry scene nodes through ticking, updating, highlighting and
 * deletion on the main and render sides. Purge runs the queued node updates and picks the nodes
 * due to go; Update then copies queued nodes to their render state, applies the grid, highlight
 * and registration queues and destroys what was deleted. Purge has to come before Update, which
 * empties the update queue. The lists hold plain pointers, so a node that dies must leave them
 * first, which is the work of ForgetNode.
 */
#include "Engine/scene/SceneGraph.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "Engine/RenderThreadState.h"
#include "Engine/ThreadChecks.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/TransparencyPolicy.h"

#include <algorithm>

namespace {

int Now()
{
    return static_cast<int>(tkx::g_Kernel->GetTimer()->GetCurrentTime());
}

template <class List> void ReleaseStorage(List& list)
{
    List().swap(list);
}

}  // namespace

bool SceneGraph::s_shadowMapsAvailable = false;
bool SceneGraph::s_depthShadowMapsAvailable = false;

namespace {

// Ring r starts at entry (6r + 2) r and has room for 12r + 8 cells; rings 0 to 100 exist, and
// the walk may look one ring further for the end.
constexpr size_t kRingTableSize = 240000;
constexpr size_t kVisibilitySize = 256 * 256;
constexpr size_t kCollectedReserve = 5000;
// How many entries ahead a walk of the update queue fetches its nodes.
constexpr size_t kUpdatePrefetchDistance = 16;

}  // namespace

SceneGraph::SceneGraph()
    : m_classNodes(size_t(scenegrid::kNodeClassSlots) * kMaxCollectedPerClass, nullptr),
      m_transparentNodes(kMaxTransparentNodes, nullptr),
      m_cells(size_t(scenegrid::kMaxLevelCells) * scenegrid::kMaxLevelCells),
      m_transparencyPolicy(new DefaultTransparencyPolicy),
      m_visibility(kVisibilitySize, 0),
      m_ringX(kRingTableSize, 0xFF),
      m_ringZ(kRingTableSize, 0xFF)
{
    m_collected.reserve(kCollectedReserve);
    InitShadowResources(SceneDevice());
    m_root.SetSceneRoot(true);
    m_root.Update(false, true);
}

SceneGraph::~SceneGraph()
{
    Clear();
    ReleaseShadowResources();
    delete m_transparencyPolicy;
}

// False means the render set may be changed directly from the main thread: there is no render
// thread state, or its thread is suspended.
bool SceneGraph::RenderSideMayRun()
{
    const tkx::RenderThreadState* state = tkx::GetRenderThreadState();
    return state && !state->IsRenderThreadSuspended();
}

void SceneGraph::RegisterNode(SgNode* node)
{
    tkx::AssertMainThread();
    if (node->TicksOnMainThread())
        m_mainNodes.insert(node);
    else if (RenderSideMayRun())
        m_pendingRegister.push_back(node);
    else
        m_renderNodes.insert(node);
}

// TicksOnMainThread must answer as it did in RegisterNode, otherwise the node is taken from the
// wrong set and stays in its own.
void SceneGraph::UnregisterNode(SgNode* node)
{
    tkx::AssertMainThread();
    if (node->TicksOnMainThread())
        m_mainNodes.erase(node);
    else if (RenderSideMayRun())
        m_pendingUnregister.push_back(node);
    else
        m_renderNodes.erase(node);
}

void SceneGraph::RequestNodeUpdate(SgNode* node)
{
    if (!node)
        return;
    if (!IsInUpdateQueue(node)) {
        node->SetUpdateSlot(static_cast<int>(m_updateQueue.size()));
        m_updateQueue.push_back(node);
    }
    node->SetQueuedForUpdate(true);
}

bool SceneGraph::IsInUpdateQueue(const SgNode* node) const
{
    // A slot is only trusted when the queue holds the node there: a node keeps its slot after
    // the queue was emptied, or when it was queued by another scene graph.
    const size_t slot = static_cast<size_t>(node->GetUpdateSlot());
    // A slot of -1 becomes the largest size_t and fails the bounds test before it is used as an
    // index.
    return slot < m_updateQueue.size() && m_updateQueue[slot] == node;
}

void SceneGraph::TakeOutOfUpdateQueue(SgNode* node)
{
    if (!IsInUpdateQueue(node))
        return;
    const size_t slot = static_cast<size_t>(node->GetUpdateSlot());
    // During a walk the entry is only emptied, so no index shifts under the loop. Otherwise the
    // last entry fills the gap: taking A out of A, B, C leaves C, B with C at slot 0.
    if (m_walkingUpdateQueue) {
        m_updateQueue[slot] = nullptr;
    } else {
        SgNode* last = m_updateQueue.back();
        m_updateQueue[slot] = last;
        if (last)
            last->SetUpdateSlot(static_cast<int>(slot));
        m_updateQueue.pop_back();
    }
    // Must come last: when the node is itself the last entry, the move above has just written its
    // slot again.
    node->SetUpdateSlot(-1);
}

const SceneGraph::NodeSet& SceneGraph::GetUpdateNodes() const
{
    m_updateNodes.clear();
    for (SgNode* node : m_updateQueue)
        if (node)
            m_updateNodes.insert(node);
    return m_updateNodes;
}

void SceneGraph::AddTimedNode(SgNode* node, int timeOfDeath)
{
    if (!node)
        return;
    // Purge only acts on times above 0, so 0 or less keeps the node alive there.
    node->SetTimeOfDeath(timeOfDeath);
    m_timedNodes.insert(node);
}

// The node is only entered here; Purge deletes it once every scene node below it reports free. A
// call during the purge is logged and still entered.
void SceneGraph::RemoveIfFree(SgNode* node)
{
    if (!node)
        return;
    if (m_purging)
        tkx::LogLine(tkx::LOG_WARNING,
                     CStr("Warning: inserting node in RemoveIfFree when it is being purged! node name = '") +
                         node->GetName() + "', class = '" + node->GetClassName() + "'");
    node->SetDeleteWithParent(false);
    m_removeIfFree.insert(node);
    node->SetSaveWithParent(false);
    node->SetInRemoveIfFree(true);
    node->SetBeingRemoved(true);
    // Node kinds keep simulating a subtree being removed, so that it can become free.
    ForEachNodeBelow(node, [](SgNode* below) { below->SetBeingRemoved(true); });
}

void SceneGraph::EraseFromRemoveIfFree(SgNode* node)
{
    m_removeIfFree.erase(node);
}

// Detaches the node and hands it to m_deletedNodes; the object lives on until DestroyDeletedNodes
// runs. An entry in m_removeIfFree is left alone, so RemoveNode and Purge erase that themselves.
// The caller's pointer becomes null.
void SceneGraph::DeleteNode(SgNode** node)
{
    tkx::AssertMainThread();
    if (!node || !*node)
        return;
    SgNode* target = *node;
    if (!TKX_ASSERT(target != &m_root))
        return;
    if (IsLinkedToGrid(target))
        UnlinkNodeFromGrid(target);
    if (Object* parent = target->GetParent())
        parent->RemoveChild(target);
    CancelNodeUpdates(target);
    m_deletedNodes.insert(target);
    *node = nullptr;
}

void SceneGraph::DestroyNode(SgNode** node)
{
    if (!node)
        return;
    if (SgNode* target = *node) {
        // Leaves the set first, or DestroyDeletedNodes would delete the node a second time.
        m_deletedNodes.erase(target);
        delete target;
    }
    *node = nullptr;
}

void SceneGraph::RemoveNode(SgNode** node)
{
    if (!node || !*node)
        return;
    m_removeIfFree.erase(*node);
    DeleteNode(node);
}

// The whole subtree leaves the queue, since Purge and Update would otherwise still call nodes that
// are on their way out.
void SceneGraph::CancelNodeUpdates(SgNode* node)
{
    TakeOutOfUpdateQueue(node);
    node->SetQueuedForUpdate(false);
    ForEachNodeBelow(node, [this](SgNode* below) { TakeOutOfUpdateQueue(below); });
}

void SceneGraph::TickMainNodes()
{
    tkx::AssertMainThread();
    TickNodes(m_mainNodes, true);
}

void SceneGraph::TickRenderNodes()
{
    tkx::AssertRenderSide();
    TickNodes(m_renderNodes, false);
}

void SceneGraph::TickNodes(NodeSet& nodes, bool onMainThread)
{
    const int now = Now();
    // The walk continues after the current pointer, so a tick may add or remove nodes.
    for (auto it = nodes.begin(); it != nodes.end();) {
        SgNode* node = *it;
        const int tickStart = node->GetTickStart();
        // A start of 0 means no ticks, and a start equal to now waits for a later walk.
        if (tickStart > 0 && tickStart < now) {
            // A last tick of 1 stands for no usable previous tick and gives a step of 100; at now
            // = 5000 a last tick of 4960 gives 40.
            const int step = node->GetLastTick() == 1 ? 100 : now - node->GetLastTick();
            node->Tick(step, now, onMainThread);
            // The tick may have removed the node, so it is touched again only if it is still in
            // the set.
            if (nodes.count(node) != 0)
                node->SetLastTick(now);
        }
        it = nodes.upper_bound(node);
    }
}

void SceneGraph::Purge()
{
    const int now = Now();
    // By index: an update may queue more nodes, which this walk reaches too, or cancel queued
    // ones, which leave empty entries behind.
    m_walkingUpdateQueue = true;
    for (size_t i = 0; i < m_updateQueue.size(); ++i) {
        PrefetchQueuedNode(i + kUpdatePrefetchDistance);
        PrefetchQueuedParent(i + kUpdatePrefetchDistance / 2);
        if (SgNode* node = m_updateQueue[i]) {
            node->Update(true, false);
            node->SetQueuedForUpdate(false);
        }
    }
    m_walkingUpdateQueue = false;

    for (auto it = m_timedNodes.begin(); it != m_timedNodes.end();) {
        SgNode* node = *it;
        const int timeOfDeath = node->GetTimeOfDeath();
        if (timeOfDeath > 0 && timeOfDeath < now) {
            // Erased before DeleteNode clears the local pointer, and from m_removeIfFree too so
            // that the loop below does not meet it.
            it = m_timedNodes.erase(it);
            m_removeIfFree.erase(node);
            DeleteNode(&node);
        } else {
            ++it;
        }
    }

    m_purging = true;
    for (auto it = m_removeIfFree.begin(); it != m_removeIfFree.end();) {
        SgNode* node = *it;
        // DeleteNode nulls the pointer it is given, while node is still needed to find the next
        // entry.
        SgNode* candidate = node;
        if (IsSubtreeFree(node)) {
            m_removeIfFree.erase(node);
            DeleteNode(&candidate);
        }
        it = m_removeIfFree.upper_bound(node);
    }
    m_purging = false;
}

bool SceneGraph::IsSubtreeFree(SgNode* node)
{
    // Every node below is asked, also after one answered false: kinds may count the calls.
    bool free = true;
    // IsFree stands left of && so that it runs even when free is already false. With no scene
    // nodes below, the subtree is free.
    ForEachNodeBelow(node, [&free](SgNode* below) { free = below->IsFree() && free; });
    return free;
}

void SceneGraph::Update(bool deleteNow)
{
    m_walkingUpdateQueue = true;
    for (size_t i = 0; i < m_updateQueue.size(); ++i) {
        PrefetchQueuedRenderCopy(i + kUpdatePrefetchDistance);
        if (SgNode* node = m_updateQueue[i])
            node->CopyToRenderState();
    }
    m_walkingUpdateQueue = false;
    m_updateQueue.clear();
    // The last collection and the queues hold plain pointers, so they are dealt with before
    // DestroyDeletedNodes frees the nodes.
    EndLastCollection();
    ApplyGridQueue();
    ApplyHighlightQueue();
    ApplyPendingRegistrations();
    if (deleteNow)
        m_deleting = true;
    DestroyDeletedNodes();
    if (deleteNow)
        m_deleting = false;
    m_transparencyPolicy->Update();
}

void SceneGraph::EndLastCollection()
{
    // Node kinds compare these frames with the timer's to know whether they were just seen.
    for (SgNode* node : m_collected)
        node->SetPreviousVisibleFrame(node->GetVisibleFrame());
    m_collected.clear();
}

void SceneGraph::ApplyHighlightQueue()
{
    // Requests apply in the order they were made, so the last one for a node wins.
    for (const HighlightRequest& request : m_highlightQueue) {
        if (request.set) {
            m_highlighted.insert(request.node);
            request.node->SetHighlighted(true);
            request.node->SetContourColor(request.color);
            request.node->SetContourWidth(request.width);
        } else {
            m_highlighted.erase(request.node);
            request.node->SetHighlighted(false);
        }
    }
    m_highlightQueue.clear();
}

void SceneGraph::ApplyPendingRegistrations()
{
    // The render side is suspended here: both lists go straight into the render set.
    for (SgNode* node : m_pendingRegister)
        m_renderNodes.insert(node);
    m_pendingRegister.clear();
    // Removals follow the inserts, so a node registered and then unregistered since the last
    // Update ends up outside the set.
    for (SgNode* node : m_pendingUnregister)
        m_renderNodes.erase(node);
    m_pendingUnregister.clear();
}

void SceneGraph::DestroyDeletedNodes()
{
    while (!m_deletedNodes.empty()) {
        // The front is taken afresh and erased before the delete, because destroying a node may
        // change the set.
        SgNode* node = *m_deletedNodes.begin();
        m_deletedNodes.erase(m_deletedNodes.begin());
        delete node;
    }
}

void SceneGraph::Clear()
{
    m_deleting = true;
    // Grid links are undone while the nodes still exist; only direct children of the root are
    // looked at.
    for (Object* child = m_root.GetFirstChild(); child; child = child->GetNextSibling())
        if (SgNode* node = AsSceneNode(child); node && node->GetGridLink())
            UnlinkNodeFromGrid(node);
    m_collected.clear();
    std::fill(std::begin(m_classCounts), std::end(m_classCounts), 0);
    m_transparentCount = 0;
    m_root.RemoveAllChildren();
    m_mainNodes.clear();
    m_timedNodes.clear();
    m_removeIfFree.clear();
    m_highlighted.clear();
    ReleaseStorage(m_highlightQueue);
    ReleaseStorage(m_gridQueue);
    ReleaseStorage(m_updateQueue);
    m_renderNodes.clear();
    ReleaseStorage(m_pendingRegister);
    ReleaseStorage(m_pendingUnregister);
    // Nodes handed to DeleteNode no longer hang below the root, so emptying the root did not reach
    // them.
    DestroyDeletedNodes();
    m_deleting = false;
}

void SceneGraph::DeleteRemoveIfFreeNodes()
{
    // No node is asked whether it is free. DeleteNode does not itself erase from this set, so the
    // set is emptied afterwards.
    for (SgNode* node : m_removeIfFree) {
        SgNode* target = node;
        DeleteNode(&target);
    }
    m_removeIfFree.clear();
}

void SceneGraph::DeleteTimedNodes()
{
    for (SgNode* node : m_timedNodes) {
        m_removeIfFree.erase(node);
        SgNode* target = node;
        DeleteNode(&target);
    }
    m_timedNodes.clear();
}

SgNode* SceneGraph::FindNodeByName(const CStr& name)
{
    if (m_root.GetName().Equals(name))
        return &m_root;
    SgNode* found = nullptr;
    // Pre-order in child order: the explicit stack takes the children last to first.
    tkx::Vector<Object*> stack;
    for (Object* child = m_root.GetLastChild(); child; child = child->GetPrevSibling())
        stack.push_back(child);
    while (!stack.empty() && !found) {
        Object* object = stack.back();
        stack.pop_back();
        // A match that is no scene node leaves found null, and the search goes on.
        if (object->GetName().Equals(name))
            found = AsSceneNode(object);
        for (Object* child = object->GetLastChild(); child; child = child->GetPrevSibling())
            stack.push_back(child);
    }
    return found;
}

// Each name picks a direct child, and an empty path gives the root.
SgNode* SceneGraph::FindNodeByPath(const Path& path)
{
    SgNode* current = &m_root;
    for (const CStr& name : path) {
        current = AsSceneNode(current->FindChild(name.c_str()));
        if (!current)
            return nullptr;
    }
    return current;
}

void SceneGraph::GetNodePath(SgNode* node, Path& path)
{
    path.clear();
    // Going up and inserting at the front gives the names from the root's child down, the form
    // FindNodeByPath reads; the root itself gives an empty path.
    for (Object* object = node; object && object != &m_root; object = object->GetParent())
        path.insert(path.begin(), object->GetName());
}

void SceneGraph::LinkToGrid(SgNode* node)
{
    tkx::AssertMainThread();
    // Takes effect when Update applies the queue, so the node must live until then or pass through
    // ForgetNode.
    if (node)
        m_gridQueue.push_back({node, true});
}

void SceneGraph::UnlinkFromGrid(SgNode* node)
{
    tkx::AssertMainThread();
    if (node)
        m_gridQueue.push_back({node, false});
}

void SceneGraph::SetNodeHighlight(SgNode* node, uint32_t color, float width)
{
    tkx::AssertMainThread();
    if (node)
        m_highlightQueue.push_back({node, true, color, width});
}

void SceneGraph::ClearNodeHighlight(SgNode* node)
{
    tkx::AssertMainThread();
    if (node)
        m_highlightQueue.push_back({node, false, 0, 0.0f});
}

void SceneGraph::ForgetNode(SgNode* node)
{
    m_mainNodes.erase(node);
    m_timedNodes.erase(node);
    m_removeIfFree.erase(node);
    TakeOutOfUpdateQueue(node);
    m_highlighted.erase(node);
    m_deletedNodes.erase(node);
    std::erase_if(m_gridQueue, [node](const GridRequest& request) { return request.node == node; });
    std::erase_if(m_highlightQueue, [node](const HighlightRequest& request) { return request.node == node; });
    // Left in the pending list, the node would be put into the render set by the next Update.
    std::erase(m_pendingRegister, node);
    std::erase(m_pendingUnregister, node);
    std::erase(m_collected, node);
    // The lists of the last collection are rebuilt by the next one; until then they must not
    // hold the node.
    if (node->GetVisibleFrame() == m_collectionFrame) {
        std::fill(std::begin(m_classCounts), std::end(m_classCounts), 0);
        m_transparentCount = 0;
    }
    // Only a node in the render set is worth the wait, which comes before the erase so that no
    // walk stands on the entry.
    if (m_renderNodes.count(node) != 0) {
        // The render side walks this set while it runs.
        if (RenderSideMayRun())
            tkx::WaitForRenderThread();
        m_renderNodes.erase(node);
    }
}
