/*
 * Checks what becomes of a node's children when the node is destroyed, with a scene graph and
 * without one. Each test builds a small tree of scripted nodes, deletes its top and compares the
 * count of live nodes with one taken beforehand, so a leaked or wrongly deleted node shows as a
 * wrong number. In the graph tests DeleteNode is followed by Update, and the results are read
 * after both. The captured log is then searched for the exact text naming child and parent.
 */
#include "Engine/scene/nodes/SgNode.h"

#include "Engine/scene/SceneDoubles.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using scenetest::FakeWorld;
using scenetest::ScriptedNode;

using scenetest::kHalf;

bool Contains(const SceneGraph::NodeSet& set, SgNode* node)
{
    return set.count(node) != 0;
}

bool Logged(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(SgNodeDestruction, SurvivorMovesUnderTheRootKeepingItsWorldPlacement)
{
    test::LogCapture log;
    FakeWorld world;
    SceneGraph& graph = world.graph;
    auto* parent = new ScriptedNode();
    parent->SetName("trailer");
    graph.GetRoot()->AddChild(parent);
    parent->SetOrigin({10.0f, 0.0f, 0.0f});
    // The quarter turn about y takes the survivor's local (1, 2, 0) to (0, 2, -1), so with the
    // parent at x = 10 its world position is (10, 2, -1).
    parent->SetRotation({0.0f, kHalf, 0.0f, kHalf});
    auto* survivor = new ScriptedNode();
    survivor->SetName("crate");
    survivor->SetDeleteWithParent(false);
    survivor->SetOrigin({1.0f, 2.0f, 0.0f});
    auto* below = new ScriptedNode();
    auto* further = new ScriptedNode();
    auto* dying = new ScriptedNode();
    parent->AddChild(survivor);
    parent->AddChild(dying);
    survivor->AddChild(below);
    below->AddChild(further);
    // Puts a node that is not free into the survivor's subtree; the survivor is expected to be
    // still waiting in the RemoveIfFree set after the update.
    below->free = false;
    graph.Purge();
    // Read after Purge, which brings the world transforms up to date with the setters above.
    const CVector worldPosition = survivor->GetWorldPosition();
    const Quaternion worldRotation = survivor->GetWorldRotation();
    const int aliveBefore = ScriptedNode::Alive();

    graph.RemoveIfFree(parent);
    graph.Purge();
    SgNode* doomed = parent;
    graph.DeleteNode(&doomed);
    graph.Update(false);

    // The parent and dying are gone; the survivor, below and further live on.
    EXPECT_EQ(ScriptedNode::Alive(), aliveBefore - 2);
    EXPECT_EQ(survivor->GetParent(), graph.GetRoot());
    EXPECT_TRUE(Contains(graph.GetRemoveIfFreeNodes(), survivor));
    EXPECT_TRUE(survivor->IsInRemoveIfFree());
    EXPECT_TRUE((survivor->GetRegistration() & SgNode::kRegistered) != 0);
    EXPECT_TRUE(graph.GetMainNodes().count(survivor) != 0);
    EXPECT_EQ(survivor->parentDeletedCalls, 0);
    EXPECT_EQ(below->parentDeletedCalls, 1);
    EXPECT_EQ(further->parentDeletedCalls, 1);
    graph.Purge();
    EXPECT_NEAR((survivor->GetWorldPosition() - worldPosition).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(survivor->GetWorldRotation(), worldRotation)), 1.0f, 1e-4f);
    EXPECT_TRUE(Logged(log.texts(), "Adding child in RemoveIfFree in destructor, child name = 'crate', parent name = "
                                    "'trailer'"));
}

TEST(SgNodeDestruction, WhileTheSceneGraphDeletesEveryChildDies)
{
    test::LogCapture log;
    FakeWorld world;
    SceneGraph& graph = world.graph;
    auto* parent = new ScriptedNode();
    parent->SetName("convoy");
    graph.GetRoot()->AddChild(parent);
    auto* waiting = new ScriptedNode();
    waiting->SetName("escort");
    auto* kept = new ScriptedNode();
    kept->SetDeleteWithParent(false);
    parent->AddChild(waiting);
    parent->AddChild(kept);
    waiting->AddChild(new ScriptedNode());
    static_cast<ScriptedNode*>(waiting->GetFirstChild())->free = false;
    graph.RemoveIfFree(waiting);
    const int aliveBefore = ScriptedNode::Alive();

    SgNode* doomed = parent;
    graph.DeleteNode(&doomed);
    graph.Update(true);

    // Parent, waiting, kept and the child of waiting: kept dies too, although it has
    // delete-with-parent turned off.
    EXPECT_EQ(ScriptedNode::Alive(), aliveBefore - 4);
    EXPECT_TRUE(graph.GetRemoveIfFreeNodes().empty());
    EXPECT_EQ(graph.GetRoot()->GetFirstChild(), nullptr);
    EXPECT_FALSE(graph.IsDeletingNodes());
    EXPECT_TRUE(Logged(log.texts(), "Warning: deleting node which is in RemoveIfFree, name = 'escort', parent name "
                                    "= 'convoy'"));
}

TEST(SgNodeDestruction, WithoutASceneGraphASurvivorIsDestroyedWithAWarning)
{
    test::LogCapture log;
    // Counted before either node exists, so an equal count at the end means both are gone, the
    // child included.
    const int aliveBefore = ScriptedNode::Alive();
    auto* parent = new ScriptedNode();
    parent->SetName("lone");
    auto* child = new ScriptedNode();
    child->SetName("left");
    child->SetDeleteWithParent(false);
    parent->AddChild(child);
    delete parent;
    EXPECT_EQ(ScriptedNode::Alive(), aliveBefore);
    EXPECT_TRUE(Logged(log.texts(), "Warning: no scene graph to keep a child of a deleted node, destroying it, "
                                    "child name = 'left', parent name = 'lone'"));
}

}  // namespace
