/*
 * Tests the scene node itself: how its setters lead to local and world transforms, boxes, ray
 * hits, render-side copies, clones and parameters. Most tests place nodes under the root of a fake
 * world, change them and call Purge, which brings transforms and boxes up to date; render-side
 * values are read after Update as well. Nodes added to a tree belong to it, while tops without a
 * parent live on the stack or in a unique_ptr. Two tests compare a node changed step by step with
 * one placed at once, bit for bit, to catch values kept too long. The polygon clipper is tested
 * here too.
 */
#include "Engine/scene/nodes/SgNode.h"

#include "Core/script/ScriptServer.h"
#include "Engine/scene/nodes/PolygonClip.h"
#include "Engine/scene/SceneDoubles.h"
#include "platform/Thread.h"
#include "support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using scenetest::FakeRenderThread;
using scenetest::FakeServer;
using scenetest::FakeWorld;
using scenetest::ScriptedNode;

using scenetest::kHalf;
// Quaternion components are in the order x, y, z, w, so the identity has its 1 last.
constexpr Quaternion kIdentity{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Quaternion kQuarterTurnY{0.0f, kHalf, 0.0f, kHalf};
constexpr Quaternion kQuarterTurnZ{0.0f, 0.0f, kHalf, kHalf};
// The same rotation with the opposite sign, which no matrix conversion gives back.
constexpr Quaternion kQuarterTurnZNegated{0.0f, 0.0f, -kHalf, -kHalf};
// These two texts are compared with the recorded assertions character by character, so they have
// to follow any change in the wording of the asserted conditions.
constexpr const char* kMainThreadRule = "GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId()";
constexpr const char* kRenderSideRule = "!CVAR( mt_render_in_separate_thread ).GetB() || "
                                        "APP0->GetSyncData()->IsRenderThreadSuspended() || "
                                        "GetCurrentThreadId() == APP0->GetSyncData()->GetRenderThreadId()";

void ExpectNear(const CVector& actual, const CVector& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, const char* what)
{
    // q and -q are the same rotation.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-4f) << what;
}

// Rows are counted from 0 and hold four floats, of which the last is dropped. Rows 0 to 2 are the
// axes times their scale, and row 3 is the translation.
CVector Row(const CMatrix& m, int row)
{
    const float* data = m.Data() + row * 4;
    return {data[0], data[1], data[2]};
}

// None leaves the node without a parent, Root makes it a direct child of the graph's root, and
// Node puts a placed parent between the two.
enum class ParentKind { None, Root, Node };

// The parent's three values are applied just when the kind is Node; in the other cases they are
// placeholders.
struct TransformCase {
    const char* name;
    ParentKind parent;
    CVector parentPosition;
    CVector parentScale;
    Quaternion parentRotation;
    CVector position;
    CVector scale;
    Quaternion rotation;
    // The first row of the local matrix, which is the x axis times the x scale. A scale of 2 with
    // a quarter turn about z gives (0, 2, 0).
    CVector localRow1;
    CVector worldPosition;
    Quaternion worldRotation;
};

TEST(SgNode, UpdateBuildsLocalAndWorldTransforms)
{
    const CVector one{1.0f, 1.0f, 1.0f};
    const CVector zero{0.0f, 0.0f, 0.0f};
    // Under the parent turned about y, the child's (1, 0, 0) becomes (0, 0, -1), and adding the
    // parent's (10, 0, 0) gives (10, 0, -1). Under the parent scaled by 2, an offset of 1 becomes
    // 2.
    const TransformCase cases[] = {
        {"no parent", ParentKind::None, zero, one, kIdentity, {1, 2, 3}, one, kIdentity, {1, 0, 0}, {1, 2, 3}, kIdentity},
        {"rotated parent", ParentKind::Node, {10, 0, 0}, one, kQuarterTurnY, {1, 0, 0}, one, kIdentity, {1, 0, 0},
         {10, 0, -1}, kQuarterTurnY},
        {"non-uniform scale divided out", ParentKind::Node, zero, one, kIdentity, {0, 0, 0}, {2, 1, 1}, kQuarterTurnZ,
         {0, 2, 0}, {0, 0, 0}, kQuarterTurnZ},
        {"scaled parent", ParentKind::Node, zero, {2, 2, 2}, kIdentity, {1, 0, 0}, one, kIdentity, {1, 0, 0},
         {2, 0, 0}, kIdentity},
        {"child of the root", ParentKind::Root, zero, one, kIdentity, {5, 0, 0}, {2, 3, 4}, kQuarterTurnZNegated,
         {0, 2, 0}, {5, 0, 0}, kQuarterTurnZNegated},
    };
    for (const TransformCase& c : cases) {
        FakeWorld world;
        SceneGraph& graph = world.graph;
        auto* node = new ScriptedNode();
        // Owns the node in the case without a parent; in the others the tree under the root does.
        // Declared after the world, so such a node is destroyed before the graph.
        std::unique_ptr<SgNode> detached;
        if (c.parent == ParentKind::None) {
            detached.reset(node);
        } else if (c.parent == ParentKind::Root) {
            graph.GetRoot()->AddChild(node);
        } else {
            auto* parent = new ScriptedNode();
            graph.GetRoot()->AddChild(parent);
            parent->SetOrigin(c.parentPosition);
            parent->SetScale(c.parentScale);
            parent->SetRotation(c.parentRotation);
            parent->AddChild(node);
        }
        node->SetOrigin(c.position);
        node->SetScale(c.scale);
        node->SetRotation(c.rotation);
        // Purge settles the transforms and Update follows, because the render-side position is
        // checked too. The node without a parent is expected to be placed by the same two calls.
        graph.Purge();
        graph.Update(false);

        ExpectNear(Row(node->GetLocalMatrix(), 0), c.localRow1, c.name);
        ExpectNear(Row(node->GetLocalMatrix(), 3), c.position, c.name);
        ExpectNear(node->GetWorldPosition(), c.worldPosition, c.name);
        ExpectNear(Row(node->GetWorldMatrix(), 3), c.worldPosition, c.name);
        ExpectSameRotation(node->GetWorldRotation(), c.worldRotation, c.name);
        // The expected w is negative here. A rotation taken back from the matrix would have the
        // other sign, so this shows that a child of the root copies its local quaternion.
        if (c.parent == ParentKind::Root) {
            EXPECT_EQ(node->GetWorldRotation().w, c.rotation.w) << "the local rotation itself";
        }
        ExpectNear(node->GetRenderWorldPosition(), c.worldPosition, c.name);
        // Once the changes are worked in, none of the node's change flags may be left, or it would
        // count as changed again.
        EXPECT_EQ(node->GetChangeFlags(), 0) << c.name;
    }
}

// A node keeps its world rotation while the rows of its world matrix keep their bits; after any
// sequence of changes it holds the rotation that a node placed there at once gets.
TEST(SgNode, WorldRotationAfterChangesIsTheOneAFreshNodeGets)
{
    // One step of a case: whether the node hangs under the group or directly under the root, and
    // its full local transform there.
    struct Placement {
        bool inGroup;
        CVector position;
        CVector scale;
        Quaternion rotation;
    };
    struct Case {
        const char* name;
        std::vector<Placement> steps;
    };
    const CVector one{1.0f, 1.0f, 1.0f};
    const Quaternion halfTurnZ{0.0f, 0.0f, 1.0f, 0.0f};
    const Quaternion tilted{0.1f, 0.7f, 0.2f, 0.6f};
    // Length 2 instead of 1. Directly under the root this length shows in the world rotation, so a
    // value left over from that step would differ from what a node in the group gets.
    const Quaternion doubleLength{0.0f, 0.0f, 0.0f, 2.0f};
    const Case cases[] = {
        {"moved in a group", {{true, {1, 2, 3}, {1, 3, 1}, tilted}, {true, {4, 5, 6}, {1, 3, 1}, tilted}}},
        // The root's children take their local rotation as it is, unnormalised.
        {"through the root and back into the group",
         {{true, {1, 2, 3}, one, doubleLength}, {false, {1, 2, 3}, one, doubleLength},
          {true, {1, 2, 3}, one, doubleLength}}},
        // Both give the rows of a half turn about z; the scale divided out tells them apart.
        {"another scale, the same rows", {{true, {0, 0, 0}, one, halfTurnZ}, {true, {0, 0, 0}, {-1, -1, 1}, kIdentity}}},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        SceneGraph& graph = world.graph;
        auto* group = new ScriptedNode();
        graph.GetRoot()->AddChild(group);
        group->SetOrigin({10.0f, 0.0f, 0.0f});
        // Each step runs through to a full update, so the node has stored a world rotation before
        // the next step changes it. AddChild also moves a node that already has another parent.
        const auto place = [&](SgNode* node, const Placement& placement) {
            (placement.inGroup ? static_cast<Object*>(group) : graph.GetRoot())->AddChild(node);
            node->SetOrigin(placement.position);
            // Setting a scale, even the same one, takes the rotation from the rows again.
            const CVector& scale = node->GetScale();
            if (scale.x != placement.scale.x || scale.y != placement.scale.y || scale.z != placement.scale.z)
                node->SetScale(placement.scale);
            node->SetRotation(placement.rotation);
            graph.Purge();
            graph.Update(false);
        };
        auto* changed = new ScriptedNode();
        for (const Placement& step : c.steps)
            place(changed, step);
        // Goes straight to the last placement under the same group, so it has no earlier rotation
        // to hold on to.
        auto* fresh = new ScriptedNode();
        place(fresh, c.steps.back());

        const Quaternion& expected = fresh->GetWorldRotation();
        const Quaternion& actual = changed->GetWorldRotation();
        // Compared by bytes, because a tolerance would hide a rotation kept from an earlier step
        // when it differs just slightly or in sign.
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(Quaternion)), 0)
            << c.name << ": " << actual.ToStr().c_str() << " instead of " << expected.ToStr().c_str();
    }
}

TEST(SgNode, TerrainRelativeNodeStandsOnTheLandscapeUntilItsOriginIsSet)
{
    FakeWorld world;
    world.landscape.height = 7.0f;
    auto* node = new ScriptedNode();
    world.graph.GetRoot()->AddChild(node);
    node->SetOrigin({3.0f, 1.0f, 4.0f});
    // Set after the origin, because SetOrigin ends the terrain-relative state, as the second half
    // of the test shows.
    node->SetTerrainRelative(true);
    world.graph.Purge();
    // The landscape height of 7 is added to the node's own y of 1, giving 8; x and z stay.
    ExpectNear(node->GetWorldPosition(), {3.0f, 8.0f, 4.0f}, "terrain-relative");
    // A fatal check, because calling back() on an empty list would be undefined.
    ASSERT_FALSE(world.landscape.heightQueries.empty());
    ExpectNear(world.landscape.heightQueries.back(), {3.0f, 0.0f, 4.0f}, "height asked at x, z");
    EXPECT_FALSE(world.landscape.moved.empty());

    // The values are the same as before, yet the call must still end the terrain-relative state
    // and drop the added height.
    node->SetOrigin({3.0f, 1.0f, 4.0f});
    EXPECT_FALSE(node->IsTerrainRelative());
    world.graph.Purge();
    ExpectNear(node->GetWorldPosition(), {3.0f, 1.0f, 4.0f}, "placed");
}

TEST(SgNode, HierarchyBoxLeavesOutSoundSourcesAndSprites)
{
    FakeWorld world;
    auto* group = new ScriptedNode();
    world.graph.GetRoot()->AddChild(group);
    group->SetOrigin({0.0f, 0.0f, 0.0f});
    // The class passed to the constructor is what marks a child as a sound source or a sprite.
    // Each has a box of 5 at x = 20, so counting one would give the group a radius above 0.
    for (tkx::Class* kind : {&ScriptedNode::s_soundSource, &ScriptedNode::s_sprite}) {
        auto* child = new ScriptedNode(kind);
        child->boxMin = {-5.0f, -5.0f, -5.0f};
        child->boxMax = {5.0f, 5.0f, 5.0f};
        group->AddChild(child);
        child->SetOrigin({20.0f, 0.0f, 0.0f});
    }
    world.graph.Purge();
    EXPECT_EQ(group->GetRadius(), 0.0f);

    auto* model = new ScriptedNode();
    model->boxMin = {-1.0f, -1.0f, -1.0f};
    model->boxMax = {1.0f, 1.0f, 1.0f};
    group->AddChild(model);
    model->SetOrigin({2.0f, 0.0f, 0.0f});
    group->SetOrigin({0.0f, 0.0f, 0.0f});
    world.graph.Purge();
    // The group's own empty box at its origin is part of the union.
    ExpectNear(group->GetHierarchyMin(), {0.0f, -1.0f, -1.0f}, "min");
    ExpectNear(group->GetHierarchyMax(), {3.0f, 1.0f, 1.0f}, "max");
    // The union runs from (0, -1, -1) to (3, 1, 1). Its diagonal is (3, 2, 2) with length sqrt(9 +
    // 4 + 4), and the radius is half of that.
    EXPECT_NEAR(group->GetRadius(), std::sqrt(17.0f) * 0.5f, 1e-5f);
}

TEST(SgNode, GroupNodeTakesItsSubtreeBoxOverItsAxisLengths)
{
    FakeWorld world;
    // A plain SgNode has no shape of its own, unlike the scripted kind, so its local box has to
    // come from the subtree.
    auto* group = new SgNode();
    world.graph.GetRoot()->AddChild(group);
    group->SetScale({2.0f, 4.0f, 1.0f});
    auto* model = new ScriptedNode();
    model->boxMin = {-1.0f, -1.0f, -1.0f};
    model->boxMax = {1.0f, 1.0f, 1.0f};
    group->AddChild(model);
    world.graph.Purge();
    ExpectNear(group->GetHierarchyMin(), {-1.0f, -1.0f, -1.0f}, "hierarchy min");
    // The subtree box of 1 each way is divided by the axis lengths 2, 4 and 1, which gives 0.5,
    // 0.25 and 1.
    ExpectNear(group->GetLocalMin(), {-0.5f, -0.25f, -1.0f}, "local min");
    ExpectNear(group->GetLocalMax(), {0.5f, 0.25f, 1.0f}, "local max");
    // A kind of its own keeps the box it computes.
    ExpectNear(model->GetLocalMin(), {-1.0f, -1.0f, -1.0f}, "model");
}

// A group node below a changed node keeps its box while its rows keep their bits and its subtree
// is untouched; after any sequence of changes above it, it holds the box a group placed there at
// once gets.
TEST(SgNode, GroupBoxAfterChangesAboveIsTheOneAFreshGroupGets)
{
    // A placement of the top node. The group below it has the same local transform in all cases,
    // so it is affected by changes above it alone.
    struct Placement {
        CVector position;
        CVector scale;
        Quaternion rotation;
    };
    struct Case {
        const char* name;
        std::vector<Placement> steps;
    };
    const CVector one{1.0f, 1.0f, 1.0f};
    const Quaternion tilted{0.1f, 0.7f, 0.2f, 0.6f};
    const Case cases[] = {
        {"moved", {{{0, 0, 0}, {2, 3, 1}, tilted}, {{4, 5, 6}, {2, 3, 1}, tilted}}},
        {"scaled", {{{1, 2, 3}, one, kIdentity}, {{1, 2, 3}, {2, 4, 1}, kIdentity}}},
        {"turned", {{{1, 2, 3}, {2, 4, 1}, kIdentity}, {{1, 2, 3}, {2, 4, 1}, tilted}}},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        SceneGraph& graph = world.graph;
        // Places the top and purges at once, so the group has stored its box for this step before
        // the next one.
        const auto place = [&](SgNode* top, const Placement& placement) {
            top->SetOrigin(placement.position);
            top->SetScale(placement.scale);
            top->SetRotation(placement.rotation);
            graph.Purge();
        };
        // The group's first update sees the top as placed.
        const auto build = [&](const Placement& placement) {
            auto* top = new SgNode();
            graph.GetRoot()->AddChild(top);
            place(top, placement);
            auto* group = new SgNode();
            top->AddChild(group);
            group->SetOrigin({1.0f, 0.0f, 0.0f});
            auto* model = new ScriptedNode();
            // The box is uneven on purpose: with a symmetric one, some wrong or swapped corners
            // would go unnoticed.
            model->boxMin = {-1.0f, -2.0f, -3.0f};
            model->boxMax = {3.0f, 2.0f, 1.0f};
            group->AddChild(model);
            graph.Purge();
            return std::make_pair(top, group);
        };
        const auto [changedTop, changed] = build(c.steps.front());
        // Starts at 1, because build has already applied the first step.
        for (size_t step = 1; step < c.steps.size(); ++step)
            place(changedTop, c.steps[step]);
        // A second tree in the same graph, built directly with the last placement; its group is
        // the reference.
        const SgNode* fresh = build(c.steps.back()).second;

        // The bytes are compared, so even a rounding difference between a kept box and a new one
        // fails.
        EXPECT_EQ(std::memcmp(&changed->GetLocalMin(), &fresh->GetLocalMin(), sizeof(CVector)), 0) << c.name;
        EXPECT_EQ(std::memcmp(&changed->GetLocalMax(), &fresh->GetLocalMax(), sizeof(CVector)), 0) << c.name;
    }
}

TEST(SgNode, LocalBoundsAreRebuiltOnlyWhenDirtyOrScaled)
{
    FakeWorld world;
    auto* node = new ScriptedNode();
    node->boxMax = {1.0f, 2.0f, 3.0f};
    world.graph.GetRoot()->AddChild(node);
    node->SetOrigin({1.0f, 0.0f, 0.0f});
    world.graph.Purge();
    // The first purge computes the bounds once, although the node was both added and moved.
    EXPECT_EQ(node->boundsComputed, 1);

    node->SetOrigin({2.0f, 0.0f, 0.0f});
    node->SetRotation(kQuarterTurnY);
    world.graph.Purge();
    // Moving and turning leave the local box as it is, so the count stays at 1.
    EXPECT_EQ(node->boundsComputed, 1);

    node->SetScale({2.0f, 2.0f, 2.0f});
    world.graph.Purge();
    EXPECT_EQ(node->boundsComputed, 2);
    // The scale goes into the local box: a maximum of (1, 2, 3) times 2 is (2, 4, 6).
    ExpectNear(node->GetLocalMax(), {2.0f, 4.0f, 6.0f}, "scaled box");

    node->SetBoundsDirty();
    // Update is called directly and no transform setter runs before it, so the dirty mark alone
    // has to cause the third computation.
    node->Update(false, false);
    EXPECT_EQ(node->boundsComputed, 3);
}

TEST(SgNode, ChangeFlagsStopAtTheFirstFlaggedAncestorAndChildrenTakeTheBorderBand)
{
    // The top lives on the stack and the others on the heap, since a parent destroys its children.
    SgNode top;
    auto* middle = new SgNode();
    auto* lower = new SgNode();
    auto* leaf = new SgNode();
    top.AddChild(middle);
    middle->AddChild(lower);
    lower->AddChild(leaf);
    // Building the tree may have set these flags, so they are cleared to start from a known state;
    // then middle alone is flagged.
    for (Object* node : {static_cast<Object*>(&top), static_cast<Object*>(middle), static_cast<Object*>(lower)})
        node->SetSubtreeChanged(false);
    middle->SetSubtreeChanged(true);

    // The change climbs from the leaf and flags lower, then finds middle flagged already and
    // stops. That is why top stays clear, and code that clears a flag must not leave flagged nodes
    // below it, or later changes there would not reach the top.
    leaf->SetOrigin({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(lower->IsSubtreeChanged());
    EXPECT_TRUE(middle->IsSubtreeChanged());
    EXPECT_FALSE(top.IsSubtreeChanged());
    EXPECT_EQ(leaf->GetChangeFlags(), SgNode::kPositionChanged);

    top.SetBorderBand(2);
    auto* added = new SgNode();
    // The band is taken over when the child is added; the test sets it on the parent first for
    // that reason.
    top.AddChild(added);
    EXPECT_EQ(added->GetBorderBand(), 2);
}

// A ray and the distance it should give; -1 stands for no hit.
struct RayCase {
    const char* name;
    CVector start;
    CVector direction;
    float distance;
};

TEST(SgNode, IntersectRayMeasuresTheEntryIntoTheOrientedBox)
{
    FakeWorld world;
    auto* node = new ScriptedNode();
    node->boxMin = {-1.0f, -1.0f, -1.0f};
    node->boxMax = {1.0f, 1.0f, 1.0f};
    world.graph.GetRoot()->AddChild(node);
    node->SetOrigin({10.0f, 0.0f, 0.0f});
    node->SetRotation(kQuarterTurnY);
    world.graph.Purge();

    // The box reaches from 9 to 11 in x, so from the origin the entry is at 9, and from a height
    // of 5 it is at 5 - 1 = 4. A start inside the box has no entry and counts as no hit, like a
    // ray that points away or passes by.
    const RayCase cases[] = {
        {"from inside", {10.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, -1.0f},
        {"from outside", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 9.0f},
        {"from above", {10.0f, 5.0f, 0.5f}, {0.0f, -1.0f, 0.0f}, 4.0f},
        {"pointing away", {0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, -1.0f},
        {"passing by", {0.0f, 3.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, -1.0f},
    };
    for (const RayCase& c : cases) {
        SgNode* hit = nullptr;
        const float distance = node->IntersectRay(c.start, c.direction, &hit);
        EXPECT_NEAR(distance, c.distance, 1e-3f) << c.name;
        // The hit node is checked just for real distances; for -1 the test asks nothing of it.
        if (distance >= 0.0f) {
            EXPECT_EQ(hit, node) << c.name;
        }
    }
}

TEST(PolygonClip, KeepsThePartInsideThePlane)
{
    const CVector normal{1.0f, 0.0f, 0.0f};
    // A square x, z in [-1, 1] against the plane x <= d.
    auto square = [] {
        return std::array<CVector, 4>{CVector{-1, 0, -1}, CVector{1, 0, -1}, CVector{1, 0, 1}, CVector{-1, 0, 1}};
    };
    struct Case {
        const char* name;
        float d;
        int count;
        float maxX;
    };
    // The plane keeps x up to d. With d = 0.95 the corners at x = 1 are 0.05 outside, within the
    // tolerance, so nothing is cut. With d = 0 two corners go and two cut points at x = 0 replace
    // them, again four. With d = -1.5 no corner is inside.
    const Case cases[] = {
        {"inside", 2.0f, 4, 1.0f},
        {"within 0.1 of the plane stays whole", 0.95f, 4, 1.0f},
        {"crossing", 0.0f, 4, 0.0f},
        {"outside", -1.5f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        std::array<CVector, 4> points = square();
        // The clipper works in place: the array is input and output, followed by the number of
        // points, the room in the array, and the plane.
        const int count = ClipPolygonByPlane(points.data(), 4, 4, normal, c.d);
        EXPECT_EQ(count, c.count) << c.name;
        // Starts far below any corner, so the first point replaces it; with no points left the
        // value is not looked at.
        float maxX = -1e9f;
        for (int i = 0; i < count; ++i)
            maxX = std::max(maxX, points[i].x);
        if (count > 0) {
            EXPECT_NEAR(maxX, c.maxX, 1e-5f) << c.name;
        }
    }
    // These corners are at most 0.05 from the plane, on both sides of it and on it, so the polygon
    // must come back with all four.
    std::array<CVector, 4> onPlane = {CVector{0.05f, 0, -1}, CVector{-0.05f, 0, -1}, CVector{0.05f, 0, 1},
                                      CVector{0.0f, 0, 1}};
    EXPECT_EQ(ClipPolygonByPlane(onPlane.data(), 4, 4, normal, 0.0f), 4);
}

TEST(PolygonClip, OutputStopsAtTheBufferAndAtThirtyThreePoints)
{
    // A 32-gon with one corner past the plane: clipping gives 33 points where the buffer has room.
    for (const int capacity : {kMaxClipPoints, kMaxClippedPoints, kMaxClippedPoints + 5}) {
        SCOPED_TRACE(capacity);
        // Allocated with exactly the given capacity, so a point written past the limit would fall
        // outside the block, where a memory checker can see it.
        auto polygon = std::make_unique<CVector[]>(size_t(capacity));
        for (int i = 0; i < kMaxClipPoints; ++i) {
            // Corner 0 is at x = 100 and its neighbours at about 98.1, so the plane at 99 cuts off
            // that one corner. Two cut points replace it: 31 + 2 = 33.
            const float angle = 6.2831853f * i / kMaxClipPoints;
            polygon[i] = {100.0f * std::cos(angle), 0.0f, 100.0f * std::sin(angle)};
        }
        // With room for 32 points the output ends at 32; with room for 33 or more it is 33, and
        // larger buffers change nothing.
        EXPECT_EQ(ClipPolygonByPlane(polygon.get(), kMaxClipPoints, capacity, {1.0f, 0.0f, 0.0f}, 99.0f),
                  std::min(capacity, kMaxClippedPoints));
    }

    // A segment is a two-point polygon: its clip must not write a third point.
    auto segment = std::make_unique<CVector[]>(2);
    segment[0] = {-5.0f, 0.0f, 0.0f};
    segment[1] = {5.0f, 0.0f, 0.0f};
    // The inside end at -5 stays and the outside end at 5 moves to the plane at 0. A closed
    // polygon would also cross the plane on the way back, which is the third point there is no
    // room for.
    EXPECT_EQ(ClipPolygonByPlane(segment.get(), 2, 2, {1.0f, 0.0f, 0.0f}, 0.0f), 2);
    ExpectNear(segment[1], {0.0f, 0.0f, 0.0f}, "clipped end");
}

TEST(SgNode, CloneCopiesTheTransformAndStartsTheBookkeepingAfresh)
{
    FakeWorld world;
    auto* node = new ScriptedNode();
    world.graph.GetRoot()->AddChild(node);
    node->SetOrigin({1.0f, 2.0f, 3.0f});
    node->SetScale({2.0f, 2.0f, 2.0f});
    node->SetBorderBand(3);
    node->SetServerItem(7);
    node->SetTransparencyMode(3);
    const CStr name("crate");
    node->SetParam(SgNode::kNameParam, &name);
    for (int id : {0, 1, 2, 4355}) {
        // The value is 40 plus the id, so each slot holds a different number and a mix-up between
        // slots would show.
        const int32_t value = 40 + id;
        node->SetParam(id, &value);
    }
    auto* child = new ScriptedNode();
    // With a child that is not free, the node is expected to stay in the RemoveIfFree set through
    // the Update below instead of being removed.
    child->free = false;
    node->AddChild(child);
    world.graph.RemoveIfFree(node);
    world.graph.SetNodeHighlight(node, 0xff00ff00u, 0.25f);
    world.graph.Purge();
    world.graph.Update(false);
    // These make sure the original really is in the states that the copy must not have; otherwise
    // the checks on the copy would prove nothing.
    ASSERT_TRUE(node->IsInRemoveIfFree());
    ASSERT_TRUE(node->IsHighlighted());

    // The copy has no parent, so the test has to own it.
    std::unique_ptr<SgNode> copy(static_cast<SgNode*>(node->Clone()));
    ExpectNear(copy->GetOrigin(), {1.0f, 2.0f, 3.0f}, "origin");
    ExpectNear(copy->GetScale(), {2.0f, 2.0f, 2.0f}, "scale");
    // The world position comes along with the copy, which has not been added to a tree or updated.
    ExpectNear(copy->GetWorldPosition(), node->GetWorldPosition(), "world position");
    EXPECT_EQ(copy->GetBorderBand(), 3);
    EXPECT_EQ(copy->GetServerItem(), 7);
    // The highlight splits: its width and colour are copied, while the highlighted state itself is
    // not.
    EXPECT_EQ(copy->GetContourWidth(), 0.25f);
    EXPECT_EQ(copy->GetContourColor(), 0xff00ff00u);
    EXPECT_EQ(copy->GetChildCount(), 1);
    // Parameters are copied in part: user word 0 and the block value survive, whereas the name and
    // the words 1 and 2 start empty.
    EXPECT_TRUE(copy->GetParamName().IsEmpty());
    EXPECT_EQ(copy->GetUserWord(0), 40);
    EXPECT_EQ(copy->GetUserWord(1), 0);
    EXPECT_EQ(copy->GetUserWord(2), 0);
    int32_t block = 0;
    EXPECT_TRUE(copy->GetParam(4355, &block));
    EXPECT_EQ(block, 4355 + 40);
    EXPECT_FALSE(copy->IsBeingRemoved());
    EXPECT_FALSE(copy->IsInRemoveIfFree());
    EXPECT_FALSE(copy->IsQueuedForUpdate());
    EXPECT_FALSE(copy->IsHighlighted());
    // The mode 3 set on the original is not taken over.
    EXPECT_EQ(copy->GetTransparencyMode(), 0);
    EXPECT_EQ(copy->GetTransparentFrame(), -1);
    EXPECT_EQ(copy->GetRegistration(), 0);
    EXPECT_FALSE(copy->IsSceneRoot());
    EXPECT_EQ(copy->GetParent(), nullptr);
}

TEST(SgNode, ParametersAnswerTheUserWordsTheBlockAndTheName)
{
    SgNode node;
    struct Default {
        int id;
        int32_t value;
    };
    // The ids 0 to 2 are the user words, and 4352 to 4362 are the block. Most of the values tested
    // start at 0, but 4353 starts at 1000 and 4362 at -1.
    for (const Default& d : {Default{0, 0}, Default{2, 0}, Default{4352, 0}, Default{4353, 1000}, Default{4362, -1}}) {
        // A value that is none of the defaults, so a GetParam that returns true without writing is
        // caught.
        int32_t value = 12345;
        EXPECT_TRUE(node.GetParam(d.id, &value)) << d.id;
        EXPECT_EQ(value, d.value) << d.id;
    }
    for (int id : {1, 4357, 4362}) {
        const int32_t value = id * 2;
        int32_t read = 0;
        EXPECT_TRUE(node.SetParam(id, &value)) << id;
        EXPECT_TRUE(node.GetParam(id, &read)) << id;
        EXPECT_EQ(read, id * 2) << id;
    }
    int32_t untouched = 99;
    // Just outside the accepted ranges: 3 follows the user words, while 4351 and 4363 enclose the
    // block. The plain node also refuses the server item. A refused read must leave the caller's
    // value alone.
    for (int id : {SgNode::kServerItemParam, 3, 4351, 4363, -1}) {
        EXPECT_FALSE(node.SetParam(id, &untouched)) << id;
        EXPECT_FALSE(node.GetParam(id, &untouched)) << id;
        EXPECT_EQ(untouched, 99) << id;
    }
    // Starts with text in it, so that reading an unset name can be seen to empty it.
    CStr name("not empty");
    EXPECT_TRUE(node.GetParam(SgNode::kNameParam, &name));
    EXPECT_TRUE(name.IsEmpty());
    const CStr given("gate");
    EXPECT_TRUE(node.SetParam(SgNode::kNameParam, &given));
    EXPECT_TRUE(node.GetParam(SgNode::kNameParam, &name));
    EXPECT_STREQ(name.c_str(), "gate");

    tkx::Set<int> ids;
    EXPECT_TRUE(node.GetParamIds(ids));
    // The list is shorter than what GetParam answers: of the block it names 4353 alone.
    EXPECT_EQ(ids, (tkx::Set<int>{0, 1, 2, 4353}));
}

// The see-through values and the parameters are set on separate nodes, and all values are then
// read from each, so that setting one kind cannot quietly change the defaults of the other.
TEST(SgNode, SeeThroughValuesAndParametersKeepTheirDefaultsWhenTheOtherKindIsSet)
{
    SgNode withParameter;
    const int32_t word = 5;
    withParameter.SetParam(1, &word);
    SgNode seeThrough;
    seeThrough.SetTransparency(0.5f);
    seeThrough.SetTransparencyStartDistance(40.0f);
    seeThrough.SetObjectWidth(3.0f);
    seeThrough.SetFadeValue(0.25f);
    struct Case {
        SgNode* node;
        float transparency, startDistance, width, fade;
    };
    // The clone is expected back at the defaults, since the see-through values are not copied.
    std::unique_ptr<SgNode> copy(static_cast<SgNode*>(seeThrough.Clone()));
    SgNode plain;
    for (const Case& c : {Case{&plain, 1.0f, 10000.0f, 0.0f, 0.0f}, Case{&withParameter, 1.0f, 10000.0f, 0.0f, 0.0f},
                          Case{&seeThrough, 0.5f, 40.0f, 3.0f, 0.25f}, Case{copy.get(), 1.0f, 10000.0f, 0.0f, 0.0f}}) {
        EXPECT_EQ(c.node->GetTransparency(), c.transparency);
        EXPECT_EQ(c.node->GetTransparencyStartDistance(), c.startDistance);
        EXPECT_EQ(c.node->GetObjectWidth(), c.width);
        EXPECT_EQ(c.node->GetFadeValue(), c.fade);
        int32_t block = 0;
        EXPECT_TRUE(c.node->GetParam(4353, &block));
        EXPECT_EQ(block, 1000);
        // The word set to 5 shows on its own node and reads 0 on the others.
        EXPECT_EQ(c.node->GetUserWord(1), c.node == &withParameter ? 5 : 0);
    }
}

TEST(SgNode, RenderWorldMatrixSwaysWhenTheServerItemAsksAndCombinesByMode)
{
    FakeWorld world;
    FakeServer server;
    auto* node = new ScriptedNode();
    node->server = &server;
    node->SetServerItem(4);
    world.graph.GetRoot()->AddChild(node);
    node->SetOrigin({1.0f, 0.0f, 0.0f});
    world.graph.Purge();
    world.graph.Update(false);

    // A pure translation by 5 along y; m42 is the y part of the translation row.
    const CMatrix lift = [] {
        CMatrix m = CMatrix::Identity();
        m.m42 = 5.0f;
        return m;
    }();
    CMatrix out;
    // Mode 0 ignores the extra matrix, while modes 1 and 2 combine it. The node's own matrix is a
    // translation too, so the order of multiplication makes no difference and both modes give (1,
    // 5, 0).
    node->GetRenderWorldMatrix(out, 0, lift);
    ExpectNear(Row(out, 3), {1.0f, 0.0f, 0.0f}, "plain");
    node->GetRenderWorldMatrix(out, 1, lift);
    ExpectNear(Row(out, 3), {1.0f, 5.0f, 0.0f}, "mode 1");
    node->GetRenderWorldMatrix(out, 2, lift);
    ExpectNear(Row(out, 3), {1.0f, 5.0f, 0.0f}, "mode 2");

    // The key is the node's item 4 with parameter 1; a nonzero answer from the server turns the
    // sway on.
    server.params[{4, 1}] = 1;
    // The expected values use the kernel's timer, because the sway changes with time; sine drives
    // x and cosine drives y, each at most 0.01.
    const double t = tkx::g_Kernel->GetTimer()->GetTimeSeconds();
    const float a = static_cast<float>(0.01 * std::sin(t));
    const float b = static_cast<float>(0.01 * std::cos(t));
    node->GetRenderWorldMatrix(out, 0, lift);
    // The sway moves a point by (a, b) times its height above z = -25.
    ExpectNear(Row(out, 3), {1.0f + 25.0f * a, 25.0f * b, 0.0f}, "swayed");
    // The z axis leans by (a, b) and keeps its length of 1 in z, so the sway is a shear, not a
    // rotation.
    ExpectNear(Row(out, 2), {a, b, 1.0f}, "swayed z axis");
}

TEST(SgNode, ThreadRulesAreAssertedWithTheirTexts)
{
    // Collects the texts of failed assertions, so that the test can go on and compare them.
    test::AssertRecorder asserts;
    SgNode node;
    // A setter called away from the main thread must raise exactly one assertion. The join comes
    // before the check, so the recorder is not read while the thread runs.
    std::thread([&node] { node.SetOrigin({1.0f, 0.0f, 0.0f}); }).join();
    ASSERT_EQ(asserts.texts().size(), 1u);
    EXPECT_EQ(asserts.texts()[0], kMainThreadRule);

    FakeRenderThread renderThread;
    asserts.clear();
    std::thread([&] {
        // The thread declares itself the render thread before it reads, which satisfies the last
        // part of the rule.
        renderThread.id = platform::CurrentThreadId();
        node.GetRenderMatrix();
        node.GetRenderWorldCenter();
    }).join();
    EXPECT_TRUE(asserts.texts().empty());

    // The same getters on the test's own thread, while the render thread counts as running: each
    // of the four asserts once.
    node.GetRenderMatrix();
    node.GetRenderWorldPosition();
    node.GetRenderWorldCenter();
    node.GetRenderWorldRotation();
    ASSERT_EQ(asserts.texts().size(), 4u);
    for (const std::string& text : asserts.texts())
        EXPECT_EQ(text, kRenderSideRule);

    asserts.clear();
    // While the render thread is suspended, other threads may read the render-side values.
    renderThread.suspended = true;
    node.GetRenderWorldRotation();
    EXPECT_TRUE(asserts.texts().empty());
}

TEST(SgNode, ScriptsReadTheOrigin)
{
    // The kernel outlives a single test, so the class is registered just when it is not there yet.
    if (!tkx::g_Kernel->FindClass("SgNode"))
        tkx::g_Kernel->RegisterClass(SgNode::StaticClass());
    SgNode node;
    node.SetOrigin({1.5f, -2.0f, 3.0f});
    // The script finds the node by this name. The node is on the stack, so the name must be
    // removed again before the test ends.
    tkx::g_Kernel->RegisterGlobalObject(&node, "scene test node");
    // The three numbers are exact in binary floating point, so the script can compare them with
    // ==. A failed assert in the script shows in the returned result.
    const int result = tkx::g_Kernel->GetScriptServer()->Execute(
        "local o = GET_GLOBAL_OBJECT(\"scene test node\"):GetOrigin()\n"
        "assert(o.x == 1.5 and o.y == -2 and o.z == 3)",
        "scene_test");
    // Done before the check of the result, so the kernel keeps no entry for the node whatever the
    // script returned.
    tkx::g_Kernel->UnregisterGlobalObject("scene test node");
    EXPECT_EQ(result, SCRIPT_OK);
}

}  // namespace
