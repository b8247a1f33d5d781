/*
 * Frees scene nodes in six situations where a set or a queue of the graph still refers to them,
 * and checks that no such reference survives. Each case builds its nodes in a fresh world, frees
 * them and returns their old addresses. The common part then runs the purge, the update and both
 * ticks, which walk those sets, and looks the addresses up in seven of them. The addresses serve
 * as keys and must not be dereferenced after the case has run.
 */
#include "Engine/scene/SceneGraph.h"

#include "Engine/scene/SceneDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using scenetest::FakeRenderThread;
using scenetest::FakeWorld;
using scenetest::ScriptedNode;
using scenetest::TestClock;

// References to the objects of one round of the loop, valid until that round ends.
struct Scene {
    SceneGraph& graph;
    FakeRenderThread& renderThread;
    TestClock& clock;
};

// A parent under the root with one child; returns the child.
ScriptedNode* AddFamily(SceneGraph& graph, ScriptedNode*& parent)
{
    parent = new ScriptedNode();
    graph.GetRoot()->AddChild(parent);
    auto* child = new ScriptedNode();
    parent->AddChild(child);
    return child;
}

// The name goes into the failure messages, as the cases share their checks.
struct LifetimeCase {
    const char* name;
    // Sets the scene up and frees nodes; returns the pointers of the freed nodes.
    std::function<std::vector<SgNode*>(Scene&)> freeNodes;
};

TEST(SceneGraphLifetime, NoFreedNodeIsVisitedLater)
{
    const LifetimeCase cases[] = {
        {"timed node removed through RemoveNode",
         [](Scene& scene) -> std::vector<SgNode*> {
             auto* node = new ScriptedNode();
             scene.graph.GetRoot()->AddChild(node);
             // Due 10 ms from now. The clock passes that time after the node is gone, so an entry
             // left in the timed set would be taken up by the purge.
             scene.graph.AddTimedNode(node, TestClock::Now() + 10);
             // The graph gets a copy of the pointer to work on, and the address in node stays
             // available for the return.
             SgNode* removed = node;
             scene.graph.RemoveNode(&removed);
             scene.graph.Update(false);
             scene.clock.Advance(20);
             return {node};
         }},
        {"child destroyed with its parent while queued for update",
         [](Scene& scene) -> std::vector<SgNode*> {
             ScriptedNode* parent = nullptr;
             ScriptedNode* child = AddFamily(scene.graph, parent);
             // Moving the child puts it into the update queue. It is then freed through its parent
             // and not by a call that names it.
             child->SetOrigin({1.0f, 0.0f, 0.0f});
             SgNode* doomed = parent;
             scene.graph.DestroyNode(&doomed);
             return {parent, child};
         }},
        {"child in RemoveIfFree destroyed with its parent",
         [](Scene& scene) -> std::vector<SgNode*> {
             ScriptedNode* parent = nullptr;
             ScriptedNode* child = AddFamily(scene.graph, parent);
             auto* grandchild = new ScriptedNode();
             // A grandchild that is not free keeps the child waiting in the RemoveIfFree set.
             grandchild->free = false;
             child->AddChild(grandchild);
             scene.graph.RemoveIfFree(child);
             SgNode* doomed = parent;
             scene.graph.DeleteNode(&doomed);
             // With false the child would move under the root and live on. With true it is
             // destroyed together with its parent.
             scene.graph.Update(true);
             return {parent, child, grandchild};
         }},
        {"highlighted child destroyed with its parent",
         [](Scene& scene) -> std::vector<SgNode*> {
             ScriptedNode* parent = nullptr;
             ScriptedNode* child = AddFamily(scene.graph, parent);
             ScriptedNode* queuedParent = nullptr;
             ScriptedNode* queuedChild = AddFamily(scene.graph, queuedParent);
             // The first child has its highlight applied by the update, while the request for the
             // second is still queued when its parent is destroyed. Both the set and the queue
             // have to forget their node.
             scene.graph.SetNodeHighlight(child, 0xffffffffu, 1.0f);
             scene.graph.Update(false);
             scene.graph.SetNodeHighlight(queuedChild, 0xffffffffu, 1.0f);
             SgNode* doomed = parent;
             scene.graph.DestroyNode(&doomed);
             doomed = queuedParent;
             scene.graph.DestroyNode(&doomed);
             return {parent, child, queuedParent, queuedChild};
         }},
        {"render-side node destroyed while its registration waits",
         [](Scene& scene) -> std::vector<SgNode*> {
             auto* node = new ScriptedNode();
             // A render-side node's registration is queued while the render thread runs, so the
             // node dies with its request still waiting.
             node->onMainThread = false;
             scene.graph.GetRoot()->AddChild(node);
             scene.graph.RegisterNode(node);
             SgNode* doomed = node;
             scene.graph.DestroyNode(&doomed);
             return {node};
         }},
        {"clear with pending registrations",
         [](Scene& scene) -> std::vector<SgNode*> {
             auto* node = new ScriptedNode();
             node->onMainThread = false;
             scene.graph.GetRoot()->AddChild(node);
             scene.graph.RegisterNode(node);
             // The node is marked as registered although its request is still in the queue, so
             // Clear meets both at once.
             node->SetRegistration(SgNode::kRegistered);
             auto* timed = new ScriptedNode();
             scene.graph.GetRoot()->AddChild(timed);
             scene.graph.AddTimedNode(timed, TestClock::Now() + 10);
             scene.graph.Clear();
             // The time of the timed node passes after Clear, so the purge would pick up a
             // leftover entry.
             scene.clock.Advance(20);
             return {node, timed};
         }},
    };
    for (const LifetimeCase& c : cases) {
        FakeWorld world;
        FakeRenderThread renderThread;
        TestClock clock;
        Scene scene{world.graph, renderThread, clock};
        // Counted before the case creates its nodes, in a world that already exists.
        const int aliveBefore = ScriptedNode::Alive();
        const std::vector<SgNode*> freed = c.freeNodes(scene);

        // Lets the update carry out the render-side requests that are still queued. Otherwise they
        // would go on waiting and a stale one would stay unnoticed.
        renderThread.suspended = true;
        // The purge goes first because it handles the timed, waiting and queued nodes; the update
        // then destroys what was deleted and applies the requests, and the ticks walk the
        // registered nodes.
        world.graph.Purge();
        world.graph.Update(false);
        world.graph.TickMainNodes();
        world.graph.TickRenderNodes();
        // No node is created after the case, so a freed address can't belong to a new node and a
        // hit is a stale entry.
        for (SgNode* node : freed)
            for (const SceneGraph::NodeSet* set :
                 {&world.graph.GetMainNodes(), &world.graph.GetRenderNodes(), &world.graph.GetTimedNodes(),
                  &world.graph.GetRemoveIfFreeNodes(), &world.graph.GetUpdateNodes(),
                  &world.graph.GetDeletedNodes(), &world.graph.GetHighlightedNodes()})
                EXPECT_EQ(set->count(node), 0u) << c.name;
        // A node that was dropped from the sets but not destroyed would raise the count.
        EXPECT_LE(ScriptedNode::Alive(), aliveBefore) << c.name;
    }
}

}  // namespace
