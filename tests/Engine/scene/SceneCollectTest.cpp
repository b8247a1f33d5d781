// The per-view collection: the bounds per class and for transparent nodes, sound sources by
// their range, the rings the view distance allows, transparency, subtrees, the opacity of
// models and the transparency policy.
#include "Engine/scene/SceneGraph.h"

#include "Engine/scene/SceneDrawDoubles.h"
#include "Engine/scene/TransparencyPolicy.h"
#include "support/CVarOverride.h"
#include "support/PlaneFrustum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// A namespace of its own: the test programs compile their files in batches.
namespace scenecollecttest {

using scenetest::DrawScene;
using scenetest::NodeKind;
using scenetest::ScriptedNode;

// Parameter ids that the tests put into a node's scriptedParams. ScriptedNode answers them ahead
// of SgNode, so a scripted 0 is a given value and not a missing parameter.
constexpr int kAudibleRangeParam = 4354, kCollectChildrenParam = 4355;

int Frame()
{
    return tkx::g_Kernel->GetTimer()->GetFrameCount();
}

// A new frame: the scene prepared, the whole level visible, a collection with the frustum.
void Collect(DrawScene& scene, ISceneFrustum* frustum = nullptr, bool nearTest = true)
{
    // The tick starts a new frame, so visible stamps left by an earlier collection no longer match
    // Frame(). The clock is a temporary: its overrides of the timer variables end with this
    // statement.
    scenetest::TestClock().Advance(40);
    testsupport::PlaneFrustum everything({});
    // Prepare resets the rings around the eye, so a test has to place the eye before it calls
    // Collect.
    scene.Prepare();
    // The grid is culled without planes even when a test passes its own frustum. That frustum
    // therefore takes effect in the walk below and not in the choice of cells.
    scene.world.graph.CullGridByFrustum(&everything, 1);
    scene.world.graph.UpdateVisibilityGrid(false, frustum ? frustum : &everything, nearTest);
}

// A node counts as collected when its visible stamp carries the current frame number, so the
// answer holds until the next tick.
bool Collected(const SgNode* node)
{
    return node->GetVisibleFrame() == Frame();
}

TEST(SceneCollect, The1999thNodeOfAClassIsCollectedAndThe2000thIsNot)
{
    DrawScene scene;
    scene.device.eye.Set(300.0f, 0.0f, 300.0f);
    std::vector<ScriptedNode*> nodes;
    for (int i = 0; i < 2000; ++i)
        nodes.push_back(scene.AddNode("ScriptedNode", "many", {320.0f, 0.0f, 320.0f}, 5.0f, nullptr));
    // A second class at the same spot shows that the bound is kept per class: the full class does
    // not use up this one's room.
    ScriptedNode* other = scene.AddNode("SgSpriteNode", "other", {320.0f, 0.0f, 320.0f}, 5.0f, nullptr);
    Collect(scene);
    SceneGraph& graph = scene.world.graph;
    EXPECT_EQ(1999, graph.GetClassCount(NodeClassSlot(nodes[0])));
    // The stamps agree with the class count, so the node that found no room is not marked visible
    // either.
    EXPECT_EQ(1999, std::count_if(nodes.begin(), nodes.end(), Collected));
    EXPECT_EQ(1, graph.GetClassCount(NodeClassSlot(other)));
    // 1999 nodes of the full class and the one sprite.
    EXPECT_EQ(2000u, graph.GetCollectedNodes().size());
    // The walk's marks are gone once the collection is over.
    EXPECT_TRUE(std::none_of(nodes.begin(), nodes.end(), [](const SgNode* node) { return node->IsCollected(); }));

    // The next update takes the frames over and empties the collected list.
    graph.Update(false);
    // The clock has not ticked since Collect, so the frame taken over as the previous one is still
    // the current number.
    EXPECT_EQ(Frame(), nodes[0]->GetPreviousVisibleFrame());
    EXPECT_TRUE(graph.GetCollectedNodes().empty());
}

TEST(SceneCollect, ASoundSourceIsCollectedWithinItsParentsRangeAndNeverAsTransparent)
{
    // A range of 0 falls back to a default that lies between 700 and 800. A range of 1000 replaces
    // it.
    const struct {
        int range;
        float distance;
        bool collected;
    } cases[] = {{0, 700.0f, true}, {0, 800.0f, false}, {1000, 900.0f, true}, {1000, 1100.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.range) + " " + std::to_string(c.distance));
        DrawScene scene;
        // The eye stays at the origin, so the cases tell the two points apart. In the third case
        // the sound is at (1100, 0, 200), 900 from the camera but about 1118 from the eye, and the
        // range of 1000 still takes it.
        scene.device.camera.Set(200.0f, 0.0f, 200.0f);
        ScriptedNode* parent = scene.AddNode("ScriptedNode", "source owner", {200.0f, 0.0f, 200.0f}, 5.0f, nullptr);
        parent->scriptedParams[kAudibleRangeParam] = c.range;
        auto* sound = new ScriptedNode(&NodeKind("SgSoundSourceNode"));
        sound->server = &scene.models;
        // Mode 3 with the model server is what makes an animated model transparent, yet the
        // transparent count below must stay 0 for a sound source.
        sound->SetTransparencyMode(3);
        parent->AddChild(sound);
        // The origin is relative to the parent, which stands at the camera, so its length is the
        // distance to the camera.
        sound->SetOrigin({c.distance, 0.0f, 0.0f});
        Collect(scene);
        EXPECT_EQ(c.collected, Collected(sound));
        EXPECT_EQ(c.collected ? 1 : 0, scene.world.graph.GetClassCount(NodeClassSlot(sound)));
        EXPECT_EQ(0, scene.world.graph.GetTransparentCount());
    }
}

TEST(SceneCollect, TheViewDistanceDividerChoosesTheRingsWalked)
{
    // The last ring still walked for each divider, counted in grid cells from the eye's cell.
    const struct {
        const char* divider;
        int lastRing;
    } cases[] = {{"1.0", 11}, {"0", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.divider);
        test::CVarOverride divider(CVAR(lsViewDistanceDivider), c.divider);
        DrawScene scene;
        scene.device.eye.Set(64.0f, 0.0f, 64.0f);
        // The eye is in the middle of cell 0 and cells are 128 wide. For ring 11 the node stands
        // at 11 * 128 + 64 = 1472, the middle of cell 11, and the one beyond at 1600 in cell 12.
        // Both are in view, so the ring alone decides.
        ScriptedNode* inside = scene.AddNode("ScriptedNode", "in", {c.lastRing * 128.0f + 64.0f, 0.0f, 64.0f}, 5.0f, nullptr);
        ScriptedNode* beyond =
            scene.AddNode("ScriptedNode", "out", {(c.lastRing + 1) * 128.0f + 64.0f, 0.0f, 64.0f}, 5.0f, nullptr);
        Collect(scene);
        EXPECT_TRUE(Collected(inside));
        EXPECT_FALSE(Collected(beyond));
    }
}

TEST(SceneCollect, TransparentCandidatesByModeNearnessAndServer)
{
    enum Server { kModels, kOther };
    // Mode 1 needs the near test and a near node, mode 3 needs neither, and mode 0 is never
    // transparent here. Mode 2 is refused under the default policy. The model must also belong to
    // the application's model server, which "other" is not.
    const struct {
        int mode;
        float distance;
        bool nearTest;
        Server server;
        bool transparent;
    } cases[] = {
        {1, 10.0f, true, kModels, true},  {1, 10.0f, false, kModels, false}, {1, 40.0f, true, kModels, false},
        {2, 10.0f, true, kModels, false}, {3, 10.0f, false, kModels, true},  {3, 10.0f, true, kOther, false},
        {0, 10.0f, true, kModels, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.distance) + " " + std::to_string(c.nearTest));
        DrawScene scene;
        scene.device.eye.Set(300.0f, 0.0f, 300.0f);
        ScriptedNode* node = scene.AddNode("SgAnimatedModelNode", "model", {300.0f + c.distance, 0.0f, 300.0f}, 1.0f,
                                           c.server == kModels ? &scene.models : &scene.other);
        node->SetTransparencyMode(c.mode);
        Collect(scene, nullptr, c.nearTest);
        EXPECT_TRUE(Collected(node));
        const SceneGraph& graph = scene.world.graph;
        EXPECT_EQ(c.transparent ? 1 : 0, graph.GetTransparentCount());
        // A node goes either to the transparent list or to its class, never to both, and it is
        // stamped visible in either case.
        EXPECT_EQ(c.transparent ? 0 : 1, graph.GetClassCount(NodeClassSlot(node)));
        EXPECT_EQ(c.transparent, node->GetTransparentFrame() == Frame());
    }
}

TEST(SceneCollect, TransparentNodesBeyondFiveHundredAreCollectedIntoTheirClass)
{
    DrawScene scene;
    scene.device.eye.Set(300.0f, 0.0f, 300.0f);
    std::vector<ScriptedNode*> nodes;
    // One node more than the transparent list holds: the last one must fall back to its class and
    // not be lost.
    for (int i = 0; i < 501; ++i) {
        nodes.push_back(scene.AddNode("SgAnimatedModelNode", "glass", {310.0f, 0.0f, 310.0f}, 1.0f, &scene.models));
        nodes.back()->SetTransparencyMode(3);
    }
    Collect(scene);
    EXPECT_EQ(500, scene.world.graph.GetTransparentCount());
    EXPECT_EQ(1, scene.world.graph.GetClassCount(NodeClassSlot(nodes[0])));
    EXPECT_TRUE(std::all_of(nodes.begin(), nodes.end(), Collected));
}

TEST(SceneCollect, ARefusedNodeHidesItsSubtreeUnlessItAsksForItsChildren)
{
    for (const int collectChildren : {0, 1}) {
        SCOPED_TRACE(collectChildren);
        DrawScene scene;
        scene.device.eye.Set(700.0f, 0.0f, 300.0f);
        // Only x up to 1000 is seen: the top node at 1200 is not, its child at 700 is. Sprites
        // stay out of their parent's bounds.
        testsupport::PlaneFrustum frustum({{{1.0f, 0.0f, 0.0f}, 1000.0f}});
        ScriptedNode* top = scene.AddNode("ScriptedNode", "top", {1200.0f, 0.0f, 300.0f}, 5.0f, nullptr);
        // With 0 the refusal of the top node ends the walk of its subtree. With 1 the children are
        // still tested on their own.
        top->scriptedParams[kCollectChildrenParam] = collectChildren;
        auto* child = new ScriptedNode(&NodeKind("SgSpriteNode"));
        top->AddChild(child);
        // Relative to the parent: 1200 - 500 = 700, inside the frustum.
        child->SetOrigin({-500.0f, 0.0f, 0.0f});
        // The grandchild keeps its default origin and so stands at 700 too. When it is missing,
        // the cause is the refused top node and not its own place.
        auto* grandchild = new ScriptedNode(&NodeKind("SgSpriteNode"));
        child->AddChild(grandchild);
        Collect(scene, &frustum);
        EXPECT_FALSE(Collected(top));
        EXPECT_EQ(collectChildren == 1, Collected(child));
        EXPECT_EQ(collectChildren == 1, Collected(grandchild));
        // The wider sphere of the near test passed for neither.
        EXPECT_NE(Frame(), top->GetNearFrame());
    }
}

TEST(SceneCollect, ADestroyedNodeLeavesTheLastCollection)
{
    DrawScene scene;
    scene.device.eye.Set(300.0f, 0.0f, 300.0f);
    ScriptedNode* node = scene.AddNode("ScriptedNode", "brief", {320.0f, 0.0f, 320.0f}, 5.0f, nullptr);
    Collect(scene);
    // The slot is read while the node is alive, as it is needed after the destruction.
    const int slot = NodeClassSlot(node);
    ASSERT_EQ(1, scene.world.graph.GetClassCount(slot));
    // DestroyNode takes the address of an SgNode pointer, and a ScriptedNode** does not convert to
    // that.
    SgNode* doomed = node;
    scene.world.graph.DestroyNode(&doomed);
    EXPECT_EQ(0, scene.world.graph.GetClassCount(slot));
    EXPECT_TRUE(scene.world.graph.GetCollectedNodes().empty());
    // 320 / 128 = 2.5, so the node was linked into cell (2, 2).
    EXPECT_TRUE(scene.world.graph.GetCell(2, 2).classNodes[slot].empty());
}

TEST(SceneCollect, GetNodeAlphaFadesByTimeOfDeathFadeValueAndNearness)
{
    scenetest::TestClock clock;
    // The clock is not advanced again, so a time of death set from this value stays the given
    // number of milliseconds away.
    const int now = clock.Advance(40);
    const float minAlpha = 1.0f / 7.0f;
    // The eye is 200 units in front of a node of radius 10: d = 200 - 64 - 10 = 126.
    const struct {
        const char* name;
        int deathIn;  // 0: none
        float fadeValue;
        bool transparentItem;
        float eyeDistance;
        float alpha;
    } cases[] = {
        {"no death", 0, 19.5f, false, 200.0f, 1.0f},
        {"750 ms to live", 750, 19.5f, false, 200.0f, 0.5f},
        {"fade value below", 750, 5.0f, false, 200.0f, 5.0f / 19.5f},
        {"fade value of 20 and more", 0, 25.0f, false, 200.0f, 1.0f},
        {"dead already", -10, 19.5f, false, 200.0f, 0.0f},
        {"transparent item far", 0, 19.5f, true, 200.0f, 1.0f},
        {"transparent item inside", 0, 19.5f, true, 50.0f, minAlpha},
        {"transparent item half way", 0, 19.5f, true, 106.0f, (1.0f - minAlpha) * 0.25f + minAlpha},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawScene scene;
        scenetest::FakeServer server;
        // Parameter 2 of item 0 marks the item as transparent. The item number must match
        // SetServerItem below.
        server.params[{0, 2}] = c.transparentItem ? 1 : 0;
        // The radius is half the box's diagonal, sqrt(3) times the half-size, so this half-size
        // gives a radius of 10.
        ScriptedNode* node = scene.AddNode("ScriptedNode", "faded", {300.0f, 0.0f, 300.0f}, 10.0f / std::sqrt(3.0f),
                                           &server);
        node->SetServerItem(0);
        node->SetFadeValue(c.fadeValue);
        if (c.deathIn != 0)
            node->SetTimeOfDeath(now + c.deathIn);
        scene.Prepare();
        scene.device.eye = node->GetRenderWorldCenter() + CVector(c.eyeDistance, 0.0f, 0.0f);
        EXPECT_NEAR(c.alpha, scene.world.graph.GetNodeAlpha(node), 1e-5f);
    }

    // An alpha test reference that would divide by zero gives the smallest step instead.
    DrawScene scene;
    test::CVarOverride reference(CVAR(alphaTestWorld), "-1");
    scenetest::FakeServer server;
    server.params[{0, 2}] = 1;
    ScriptedNode* node = scene.AddNode("ScriptedNode", "faded", {300.0f, 0.0f, 300.0f}, 1.0f, &server);
    node->SetServerItem(0);
    node->SetFadeValue(19.5f);
    scene.Prepare();
    // With the eye at the centre d is negative, so the result is the minimum alpha itself.
    scene.device.eye = node->GetRenderWorldCenter();
    EXPECT_NEAR(1.0f / 256.0f, scene.world.graph.GetNodeAlpha(node), 1e-6f);
}

// A policy that answers no to ComputeTransparency and yes to CheckNode, so the outcome for a node
// shows which of the two was asked.
class CountingPolicy final : public TransparencyPolicy {
public:
    explicit CountingPolicy(int* destroyed) : m_destroyed(destroyed) {}
    ~CountingPolicy() override { ++*m_destroyed; }
    bool ComputeTransparency(SgNode*, float relativeDistance) override
    {
        distances.push_back(relativeDistance);
        return false;
    }
    float GetRadius() override { return 100.0f; }
    bool CheckNode(SgNode*) override { return true; }
    void Update() override { ++updates; }

    std::vector<float> distances;
    int updates = 0;

private:
    // The counter belongs to the test because it is read after the policy is gone. It must outlive
    // the policy, whose destructor writes through it.
    int* m_destroyed;
};

TEST(SceneCollect, AnInstalledPolicyDecidesAndIsDestroyedWhenReplaced)
{
    DrawScene scene;
    SceneGraph& graph = scene.world.graph;
    int destroyed = 0;
    auto* policy = new CountingPolicy(&destroyed);
    graph.SetTransparencyPolicy(policy);
    // A null policy is ignored: the installed one stays and is not destroyed.
    graph.SetTransparencyPolicy(nullptr);
    EXPECT_EQ(policy, graph.GetTransparencyPolicy());

    scene.device.eye.Set(300.0f, 0.0f, 300.0f);
    ScriptedNode* near = scene.AddNode("SgAnimatedModelNode", "near", {325.0f, 0.0f, 300.0f}, 1.0f, &scene.models);
    near->SetTransparencyMode(1);
    ScriptedNode* asked = scene.AddNode("SgAnimatedModelNode", "asked", {300.0f, 0.0f, 325.0f}, 1.0f, &scene.models);
    // Both nodes are 25 from the eye. The mode 1 node is put to ComputeTransparency and refused,
    // the mode 2 node to CheckNode and accepted.
    asked->SetTransparencyMode(2);
    Collect(scene);
    ASSERT_EQ(1u, policy->distances.size());
    // The distance is passed as a share of the policy's radius: 25 / 100.
    EXPECT_NEAR(0.25f, policy->distances[0], 1e-5f);
    EXPECT_EQ(1, graph.GetTransparentCount());
    EXPECT_EQ(asked, graph.GetTransparentNodes()[0]);
    // Collect updates the visibility grid twice, first for the reset and then for the walk, but
    // the policy is updated once.
    EXPECT_EQ(1, policy->updates);

    // The graph owns its policy and deletes the old one on replacement. A count of 1 also confirms
    // that the null call deleted nothing.
    graph.SetTransparencyPolicy(new DefaultTransparencyPolicy);
    EXPECT_EQ(1, destroyed);
}

}  // namespace scenecollecttest
