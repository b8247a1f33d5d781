/*
 * Checks the bookkeeping of the scene graph: registration, timed and conditional removal, ticks,
 * lookup and the update queue. Deletion takes two steps that many of the tests follow: a purge or
 * DeleteNode detaches a node and puts it into the deleted set, and the next Update destroys it. A
 * test may therefore still read a deleted node, but not after that Update. Time comes from a test
 * clock that moves when told to, which makes the limits exact to the millisecond.
 */
#include "Engine/scene/SceneGraph.h"

#include "Engine/scene/SceneDoubles.h"
#include "support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace {

using scenetest::FakeRenderThread;
using scenetest::FakeWorld;
using scenetest::ScriptedNode;
using scenetest::TestClock;

// The cast is there because the set holds non-const pointers. The node is compared by address and
// not touched.
bool Contains(const SceneGraph::NodeSet& set, const SgNode* node)
{
    return set.count(const_cast<SgNode*>(node)) != 0;
}

// The node belongs to the graph once it is under the root, so tests don't delete it. Without a
// name it keeps the one it was constructed with.
ScriptedNode* AddTopNode(SceneGraph& graph, const char* name = nullptr)
{
    auto* node = new ScriptedNode();
    if (name)
        node->SetName(name);
    graph.GetRoot()->AddChild(node);
    return node;
}

// A top-level node that counts its updates and runs a step of the test inside its first one.
class UpdateCountingNode final : public SgNode {
public:
    bool Update(bool recurse, bool force) override
    {
        // The count goes up before the step runs, so an update started from within the step can't
        // run it again. The step comes before the base class's Update, while this node's own
        // update is still unfinished.
        if (++updates == 1 && duringFirstUpdate)
            duringFirstUpdate();
        return SgNode::Update(recurse, force);
    }

    int updates = 0;
    // Left empty for nodes that should do nothing special.
    std::function<void()> duringFirstUpdate;
};

// Returns the nodes in the order they were added. The graph owns them.
std::vector<UpdateCountingNode*> AddCountingNodes(SceneGraph& graph, int count)
{
    std::vector<UpdateCountingNode*> nodes;
    for (int i = 0; i < count; ++i) {
        nodes.push_back(new UpdateCountingNode());
        graph.GetRoot()->AddChild(nodes.back());
    }
    return nodes;
}

// Builds a set, so a comparison with the graph's sets doesn't depend on the order given.
SceneGraph::NodeSet NodesOf(std::initializer_list<SgNode*> nodes)
{
    return SceneGraph::NodeSet(nodes.begin(), nodes.end());
}

TEST(SceneGraph, RenderSideRegistrationsWaitForTheUpdateWhileTheRenderThreadRuns)
{
    FakeWorld world;
    SceneGraph& graph = world.graph;
    // Starts out as running, which is what makes render-side requests wait.
    FakeRenderThread renderThread;
    ScriptedNode* mainNode = AddTopNode(graph);
    ScriptedNode* renderNode = AddTopNode(graph);
    ScriptedNode* shortLived = AddTopNode(graph);
    renderNode->onMainThread = false;
    shortLived->onMainThread = false;

    graph.RegisterNode(mainNode);
    graph.RegisterNode(renderNode);
    graph.RegisterNode(shortLived);
    // The registration is still queued at this point. The two requests are applied in order and
    // the node ends up unregistered.
    graph.UnregisterNode(shortLived);
    // A main-side registration doesn't wait for the update.
    EXPECT_TRUE(Contains(graph.GetMainNodes(), mainNode));
    EXPECT_TRUE(graph.GetRenderNodes().empty());

    renderThread.suspended = true;
    graph.Update(false);
    EXPECT_TRUE(Contains(graph.GetRenderNodes(), renderNode));
    EXPECT_FALSE(Contains(graph.GetRenderNodes(), shortLived));

    // With the render thread suspended a change applies at once.
    graph.UnregisterNode(renderNode);
    EXPECT_TRUE(graph.GetRenderNodes().empty());
    graph.UnregisterNode(mainNode);
    EXPECT_TRUE(graph.GetMainNodes().empty());
}

// Walks over the limit: at exactly start + 3000 the node stays, and at start + 3001 the purge
// deletes it.
TEST(SceneGraph, TimedNodeIsDeletedByTheFirstPurgePastItsTimeAndDestroyedByTheNextUpdate)
{
    FakeWorld world;
    SceneGraph& graph = world.graph;
    TestClock clock;
    const int start = clock.Advance(40);
    const int aliveBefore = ScriptedNode::Alive();
    ScriptedNode* node = AddTopNode(graph);
    graph.AddTimedNode(node, start + 3000);
    EXPECT_EQ(node->GetTimeOfDeath(), start + 3000);

    clock.Advance(3000);
    graph.Purge();
    graph.Update(false);
    // The purge compares strictly, so a node whose time has just been reached is still in the
    // tree.
    EXPECT_EQ(node->GetParent(), graph.GetRoot());

    clock.Advance(1);
    graph.Purge();
    EXPECT_TRUE(Contains(graph.GetDeletedNodes(), node));
    // The purge has taken the node out of the tree and the timed set, but the object is still
    // alive, as the count below shows.
    EXPECT_EQ(node->GetParent(), nullptr);
    EXPECT_TRUE(graph.GetTimedNodes().empty());
    EXPECT_EQ(ScriptedNode::Alive(), aliveBefore + 1);
    graph.Update(false);
    EXPECT_EQ(ScriptedNode::Alive(), aliveBefore);
    EXPECT_TRUE(graph.GetDeletedNodes().empty());
}

TEST(SceneGraph, RemoveIfFreeWaitsForEveryNodeBelowToBeFree)
{
    FakeWorld world;
    SceneGraph& graph = world.graph;
    ScriptedNode* alone = AddTopNode(graph);
    ScriptedNode* parent = AddTopNode(graph);
    auto* busy = new ScriptedNode();
    auto* idle = new ScriptedNode();
    auto* grandchild = new ScriptedNode();
    parent->AddChild(idle);
    idle->AddChild(grandchild);
    parent->AddChild(busy);
    // One node that is not free below the parent is enough to hold back the whole subtree.
    busy->free = false;

    graph.RemoveIfFree(alone);
    graph.RemoveIfFree(parent);
    // RemoveIfFree switches these two off, so the node is no longer deleted or saved along with
    // its parent.
    EXPECT_FALSE(alone->GetDeleteWithParent());
    EXPECT_FALSE(alone->GetSaveWithParent());
    EXPECT_TRUE(parent->IsInRemoveIfFree());
    // The mark reaches down to the grandchild, not just the node that was passed in.
    EXPECT_TRUE(grandchild->IsBeingRemoved());

    graph.Purge();
    EXPECT_TRUE(Contains(graph.GetDeletedNodes(), alone));
    EXPECT_TRUE(Contains(graph.GetRemoveIfFreeNodes(), parent));
    // The node itself is not asked; every node below is, also after a refusal.
    EXPECT_EQ(parent->isFreeCalls, 0);
    EXPECT_EQ(busy->isFreeCalls, 1);
    EXPECT_EQ(idle->isFreeCalls, 1);
    EXPECT_EQ(grandchild->isFreeCalls, 1);

    busy->free = true;
    // The answers are asked for again at each purge, so a node refused earlier goes once the last
    // one below it is free.
    graph.Purge();
    EXPECT_TRUE(Contains(graph.GetDeletedNodes(), parent));
    EXPECT_TRUE(graph.GetRemoveIfFreeNodes().empty());
    graph.Update(false);
    // Both top-level nodes are destroyed, and the parent took its three descendants with it.
    EXPECT_TRUE(graph.GetRoot()->GetFirstChild() == nullptr);
}

TEST(SceneGraph, RemoveIfFreeNodeOutlivesItsDeletedParent)
{
    FakeWorld world;
    SceneGraph& graph = world.graph;
    ScriptedNode* parent = AddTopNode(graph);
    auto* child = new ScriptedNode();
    auto* grandchild = new ScriptedNode();
    parent->AddChild(child);
    child->AddChild(grandchild);
    // Keeps the child waiting, so that it is still in the set when its parent is deleted.
    grandchild->free = false;
    graph.RemoveIfFree(child);

    SgNode* doomed = parent;
    graph.DeleteNode(&doomed);
    // DeleteNode clears the pointer it was given.
    EXPECT_EQ(doomed, nullptr);
    graph.Update(false);
    // The update moves the child under the root before it destroys the old parent, and the child
    // goes on waiting there.
    EXPECT_EQ(child->GetParent(), graph.GetRoot());
    EXPECT_TRUE(Contains(graph.GetRemoveIfFreeNodes(), child));
}

// Uses five nodes: one that ticks normally, one stopped, one that starts later, one on the render
// side and one with the base class's own tick.
TEST(SceneGraph, TicksFollowTheTickStartAndMeasureTheStep)
{
    FakeWorld world;
    SceneGraph& graph = world.graph;
    TestClock clock;
    const int start = clock.Advance(40);
    ScriptedNode* ticking = AddTopNode(graph);
    ScriptedNode* stopped = AddTopNode(graph);
    ScriptedNode* later = AddTopNode(graph);
    ScriptedNode* renderSide = AddTopNode(graph);
    auto* base = new SgNode();
    graph.GetRoot()->AddChild(base);
    // A tick start of 0 means that the node doesn't tick.
    stopped->SetTickStart(0);
    later->SetTickStart(start + 100);
    // No fake render thread exists in this test, so the registration applies at once and
    // TickRenderNodes finds the node without an Update in between.
    renderSide->onMainThread = false;
    for (SgNode* node : {static_cast<SgNode*>(ticking), static_cast<SgNode*>(stopped), static_cast<SgNode*>(later),
                         static_cast<SgNode*>(renderSide), base})
        graph.RegisterNode(node);

    graph.TickMainNodes();
    ASSERT_EQ(ticking->ticks.size(), 1u);
    // There is no earlier tick to measure from, so the first step is reported as 100.
    EXPECT_EQ(ticking->ticks[0].step, 100);
    EXPECT_EQ(ticking->ticks[0].now, start);
    EXPECT_TRUE(ticking->ticks[0].onMainThread);
    EXPECT_EQ(ticking->GetLastTick(), start);
    // The base class's tick sets its own start to 0, so a node that doesn't override it ticks once
    // and then stops.
    EXPECT_EQ(base->GetTickStart(), 0);

    const int next = clock.Advance(60);
    graph.TickMainNodes();
    graph.TickRenderNodes();
    ASSERT_EQ(ticking->ticks.size(), 2u);
    // From the second tick on, the step is the time since the last one, here 60.
    EXPECT_EQ(ticking->ticks[1].step, next - start);
    EXPECT_TRUE(stopped->ticks.empty());
    // Its start is start + 100 and the clock is at start + 60. The next advance reaches start +
    // 120, and it ticks for the first time.
    EXPECT_TRUE(later->ticks.empty());
    ASSERT_EQ(renderSide->ticks.size(), 1u);
    EXPECT_FALSE(renderSide->ticks[0].onMainThread);
    // Still the time of the first round, which shows that the base node was not ticked again.
    EXPECT_EQ(base->GetLastTick(), start);

    clock.Advance(60);
    graph.TickMainNodes();
    EXPECT_EQ(later->ticks.size(), 1u);
}

TEST(SceneGraph, NodesAreFoundByNameAndByPath)
{
    FakeWorld world;
    SceneGraph& graph = world.graph;
    ScriptedNode* truck = AddTopNode(graph, "truck");
    auto* wheel = new ScriptedNode();
    wheel->SetName("wheel");
    truck->AddChild(wheel);
    // Has the same name as the truck's child but stands higher in the tree. The search by name
    // still returns the child, as it goes through the truck's subtree first.
    ScriptedNode* second = AddTopNode(graph, "wheel");

    EXPECT_EQ(graph.FindNodeByName("wheel"), wheel);
    // Names are compared with their case.
    EXPECT_EQ(graph.FindNodeByName("Wheel"), nullptr);
    graph.GetRoot()->SetName("scene");
    EXPECT_EQ(graph.FindNodeByName("scene"), graph.GetRoot());

    SceneGraph::Path path;
    graph.GetNodePath(wheel, path);
    // The path leaves out the root and starts with its child.
    ASSERT_EQ(path.size(), 2u);
    EXPECT_STREQ(path[0].c_str(), "truck");
    EXPECT_STREQ(path[1].c_str(), "wheel");
    EXPECT_EQ(graph.FindNodeByPath(path), wheel);
    graph.GetNodePath(second, path);
    // The path is replaced and not extended: it held two names before the call.
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(graph.FindNodeByPath(path), second);
    // An empty path leads to the root itself.
    EXPECT_EQ(graph.FindNodeByPath({}), graph.GetRoot());
    // The truck exists but has no such child. The result is null and not the last node that
    // matched.
    EXPECT_EQ(graph.FindNodeByPath({CStr("truck"), CStr("tyre")}), nullptr);
}

TEST(SceneGraph, DeleteTimedAndRemoveIfFreeNodesEmptyBothSets)
{
    FakeWorld world;
    SceneGraph& graph = world.graph;
    const int aliveBefore = ScriptedNode::Alive();
    ScriptedNode* timed = AddTopNode(graph);
    ScriptedNode* waiting = AddTopNode(graph);
    waiting->AddChild(new ScriptedNode());
    // Would hold its parent back in a purge, but DeleteRemoveIfFreeNodes doesn't wait for it.
    static_cast<ScriptedNode*>(waiting->GetFirstChild())->free = false;
    // A time far in the future, so the node goes because of the call below and not because it is
    // due.
    graph.AddTimedNode(timed, 1 << 30);
    // This node is now in both sets. It must leave both and be destroyed once, whichever call
    // reaches it first.
    graph.RemoveIfFree(timed);
    graph.RemoveIfFree(waiting);

    graph.DeleteTimedNodes();
    graph.DeleteRemoveIfFreeNodes();
    EXPECT_TRUE(graph.GetTimedNodes().empty());
    EXPECT_TRUE(graph.GetRemoveIfFreeNodes().empty());
    graph.Update(false);
    EXPECT_EQ(ScriptedNode::Alive(), aliveBefore);
}

TEST(SceneGraph, NodesQueuedTwiceOrCancelledAreUpdatedOnceOrNot)
{
    FakeWorld world;
    SceneGraph& graph = world.graph;
    std::vector<UpdateCountingNode*> nodes = AddCountingNodes(graph, 4);
    for (UpdateCountingNode* node : nodes)
        node->SetOrigin({1.0f, 0.0f, 0.0f});
    // A second change to a node that is already queued. It must not lead to a second update.
    nodes[0]->SetScale({2.0f, 2.0f, 2.0f});
    for (int cancelled : {1, 3}) {
        // DeleteNode clears the pointer it gets, so it is given a copy and the entry in nodes
        // stays usable for the checks.
        SgNode* node = nodes[cancelled];
        graph.DeleteNode(&node);
    }
    EXPECT_EQ(graph.GetUpdateNodes(), NodesOf({nodes[0], nodes[2]}));

    graph.Purge();
    EXPECT_EQ(nodes[0]->updates, 1);
    // The deleted nodes can still be read here, because they are destroyed by the Update further
    // down and not by the purge.
    EXPECT_EQ(nodes[1]->updates, 0);
    EXPECT_EQ(nodes[2]->updates, 1);
    EXPECT_EQ(nodes[3]->updates, 0);
    // The one update took in both changes, including the scale that was set after the node had
    // been queued.
    EXPECT_EQ(nodes[0]->GetWorldMatrix().m11, 2.0f);
    graph.Update(false);
    EXPECT_TRUE(graph.GetUpdateNodes().empty());

    // Queued again once the queue was emptied.
    nodes[2]->SetOrigin({2.0f, 0.0f, 0.0f});
    nodes[0]->SetOrigin({2.0f, 0.0f, 0.0f});
    // The nodes were queued in the opposite order this time, which makes no difference to the set.
    EXPECT_EQ(graph.GetUpdateNodes(), NodesOf({nodes[0], nodes[2]}));
    graph.Purge();
    EXPECT_EQ(nodes[0]->updates, 2);
    EXPECT_EQ(nodes[2]->updates, 2);
    EXPECT_EQ(nodes[2]->GetWorldPosition().x, 2.0f);
}

// Changes the queue while the purge is walking it: entries are removed before and after the
// current one, and a new one is added.
TEST(SceneGraph, AnUpdateMayQueueAndCancelNodesDuringThePurge)
{
    FakeWorld world;
    SceneGraph& graph = world.graph;
    std::vector<UpdateCountingNode*> nodes = AddCountingNodes(graph, 5);
    UpdateCountingNode* const late = nodes[4];
    for (int queued : {0, 1, 2, 3})
        nodes[queued]->SetOrigin({1.0f, 0.0f, 0.0f});
    // The second node cancels one node already updated and one still waiting, and queues another.
    nodes[1]->duringFirstUpdate = [&] {
        // Node 0 has been updated by now and node 3 is still waiting.
        for (int cancelled : {0, 3}) {
            SgNode* node = nodes[cancelled];
            graph.DeleteNode(&node);
        }
        late->SetOrigin({3.0f, 0.0f, 0.0f});
    };

    graph.Purge();
    EXPECT_EQ(nodes[0]->updates, 1);
    EXPECT_EQ(nodes[1]->updates, 1);
    EXPECT_EQ(nodes[2]->updates, 1);
    EXPECT_EQ(nodes[3]->updates, 0);
    // Queued during the purge and updated by the same purge.
    EXPECT_EQ(late->updates, 1);
    // The queued mark is off after the update, although the node stays in the update set until the
    // next Update empties it.
    EXPECT_FALSE(late->IsQueuedForUpdate());
    EXPECT_EQ(late->GetWorldPosition().x, 3.0f);
    // Holds the updated nodes without the deleted ones, so node 0 is missing although it was
    // updated.
    EXPECT_EQ(graph.GetUpdateNodes(), NodesOf({nodes[1], nodes[2], late}));
    graph.Update(false);
    EXPECT_TRUE(graph.GetUpdateNodes().empty());
}

TEST(SceneGraph, MainThreadOperationsAssertTheRule)
{
    FakeWorld world;
    SceneGraph& graph = world.graph;
    ScriptedNode* node = AddTopNode(graph);
    test::AssertRecorder asserts;
    // The three calls run on a second thread, which is joined before the checks, so the results
    // are read without a race.
    std::thread([&] {
        graph.RegisterNode(node);
        graph.TickMainNodes();
        graph.LinkToGrid(node);
    }).join();
    // One assertion from each of the three calls, and the recorder lets the code run on after it.
    ASSERT_EQ(asserts.texts().size(), 3u);
    for (const std::string& text : asserts.texts())
        EXPECT_EQ(text, "GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId()");
    // Carried out anyway.
    EXPECT_TRUE(Contains(graph.GetMainNodes(), node));
}

}  // namespace
