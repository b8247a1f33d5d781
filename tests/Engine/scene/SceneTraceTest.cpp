/*
 * Sends lines through a small scene and picks nodes by screen rectangle, checking which node
 * answers and where it was hit. The SceneTrace fixture sets up flat ground, a model box and a unit
 * box, and links both boxes into the grid before a line is traced. Its Trace method stores the hit
 * point in m_hit, which starts at -1 on each axis so that a miss shows as an untouched value.
 * TableTraceWorld supplies the relations behind the skip flags through the global game interface.
 * The selection test builds a scene of its own and has to cull and update the visibility grid
 * first, because it picks from the nodes of the frame.
 */
#include "Engine/GameInterface.h"
#include "Engine/ITraceWorld.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"
#include "Engine/scene/SceneDoubles.h"
#include "Engine/scene/SceneDrawDoubles.h"
#include "support/AssertRecorder.h"
#include "support/FlatLandscape.h"
#include "support/LogCapture.h"
#include "support/PlaneFrustum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace scenetracetest {
namespace {

using Kinds = SceneGraph::KindList;

// Answers the relation of a body word from a table; 0 for words it does not know.
class TableTraceWorld final : public tkx::ITraceWorld {
public:
    // Puts itself into the global game interface for as long as it lives. The destructor writes
    // null and not the earlier pointer, so only one may exist at a time.
    TableTraceWorld() { tkx::GetGameInterface().traceWorld = this; }
    ~TableTraceWorld() override { tkx::GetGameInterface().traceWorld = nullptr; }
    int GetRelationToPlayer(int32_t bodyWord) override
    {
        const auto found = relations.find(bodyWord);
        return found == relations.end() ? 0 : found->second;
    }
    // The rest of the interface answers as a world without rays, owners or blocked segments, so
    // the relation alone can change a trace.
    int32_t GetBodyOwner(int32_t) override { return -1; }
    void CreateRay() override {}
    void DestroyRay() override {}
    bool HasRay() const override { return false; }
    bool IsSegmentBlocked(const CVector&, const CVector&, int32_t) override { return false; }

    std::map<int32_t, int> relations;
};

// Flat terrain at y = 5 on a level of 16 cells, a model box of 40 units centred at (300, 20, 300)
// and a game unit box of the same size at (575, 10, 300), both linked into the node cells.
class SceneTrace : public ::testing::Test {
protected:
    SceneTrace()
    {
        m_model = AddNode(SgAnimatedModelNode::StaticClass()->m_name, CVector(300.0f, 20.0f, 300.0f));
        m_unit = AddNode(SgGameUnitNode::StaticClass()->m_name, CVector(575.0f, 10.0f, 300.0f));
    }
    // The box is relative to the node, so half sizes of 20 around (300, 20, 300) give x 280 to 320
    // and y 0 to 40. The node hangs directly under the root, which a link needs. LinkToGrid only
    // queues the request, and the node enters its cells in the Update that follows.
    scenetest::ScriptedNode* AddNode(const char* kind, const CVector& position)
    {
        auto* node = new scenetest::ScriptedNode(&scenetest::NodeKind(kind));
        node->boxMin.Set(-20.0f, -20.0f, -20.0f);
        node->boxMax.Set(20.0f, 20.0f, 20.0f);
        m_world.graph.GetRoot()->AddChild(node);
        node->SetOrigin(position);
        m_world.graph.LinkToGrid(node);
        m_world.graph.Purge();
        m_world.graph.Update(false);
        return node;
    }
    SgNode* Trace(const CVector& start, const CVector& end, const Kinds& kinds, int flags = 0)
    {
        return m_world.graph.TraceLine(m_hit, start, end, kinds, flags);
    }
    SgNode* Terrain() { return m_landscape.GetTerrainNode(); }

    // Members are built in the order written: the thread setting and the kinds come before the
    // world, and the landscape before the world that takes its address. They are destroyed in
    // reverse, so the world goes before all of these.
    test::CVarOverride m_mainThread {CVAR(mt_render_in_separate_thread), "no"};
    scenetest::NodeKindScope m_kinds;
    scenetest::RegisteredKind m_modelKind {SgAnimatedModelNode::StaticClass()};
    scenetest::RegisteredKind m_unitKind {SgGameUnitNode::StaticClass()};
    testsupport::FlatLandscape m_landscape {5.0f};
    testsupport::SceneWorldDouble m_world {&m_landscape};
    scenetest::ScriptedNode* m_model = nullptr;
    scenetest::ScriptedNode* m_unit = nullptr;
    CVector m_hit {-1.0f, -1.0f, -1.0f};
};

void ExpectNear(const CVector& expected, const CVector& actual, const char* label)
{
    EXPECT_NEAR(expected.x, actual.x, 0.01f) << label;
    EXPECT_NEAR(expected.y, actual.y, 0.01f) << label;
    EXPECT_NEAR(expected.z, actual.z, 0.01f) << label;
}

TEST_F(SceneTrace, AnswersTheNearestHitOfTheChosenKinds)
{
    // The values index the array of expected nodes in the loop below, so the two orders must stay
    // the same.
    enum Answer { kNone, kTerrain, kModel, kUnit };
    struct Case {
        const char* label;
        Kinds kinds;
        CVector start, end;
        Answer answer;
        CVector point;
    };
    // A list holding null asks for the default kinds, which here take in the terrain, the model
    // and the unit.
    const Kinds defaults {nullptr};
    const Kinds landscapeOnly {Landscape::StaticClass()};
    const Kinds unitsOnly {SgGameUnitNode::StaticClass()};
    // Down at 45 degrees: the model's box at x = 280 comes before the ground at x = 305.
    const CVector downStart(250.0f, 60.0f, 300.0f), downEnd(350.0f, -40.0f, 300.0f);
    // Down at a slope of 0.5 in the unit's cell: the ground at x = 550 comes before its box at 555.
    const CVector slopeStart(500.0f, 30.0f, 300.0f), slopeEnd(700.0f, -70.0f, 300.0f);
    // The line of the sixth case falls 0.6 per unit from y = 54 and reaches the ground at y = 5
    // after 81.67 units, at x = 241.67 in column 1, before the model's column 2. A line that
    // starts inside a box does not hit that box: from x = 300 it passes through the model and
    // stops at the unit's face, 575 - 20 = 555.
    const Case cases[] = {
        {"defaults, model before ground", defaults, downStart, downEnd, kModel, {280.0f, 30.0f, 300.0f}},
        {"landscape alone", landscapeOnly, downStart, downEnd, kTerrain, {305.0f, 5.0f, 300.0f}},
        {"units only", unitsOnly, downStart, downEnd, kNone, {}},
        {"ground before unit in one cell", defaults, slopeStart, slopeEnd, kTerrain, {550.0f, 5.0f, 300.0f}},
        {"unit behind the ground", unitsOnly, slopeStart, slopeEnd, kUnit, {555.0f, 2.5f, 300.0f}},
        {"first cell with a hit decides", defaults, {160.0f, 54.0f, 300.0f}, {360.0f, -66.0f, 300.0f}, kTerrain,
         {241.6667f, 5.0f, 300.0f}},
        {"level through both boxes", defaults, {100.0f, 10.0f, 300.0f}, {900.0f, 10.0f, 300.0f}, kModel,
         {280.0f, 10.0f, 300.0f}},
        {"landscape alone never a node", landscapeOnly, {100.0f, 10.0f, 300.0f}, {900.0f, 10.0f, 300.0f}, kNone, {}},
        {"start inside the model", defaults, {300.0f, 10.0f, 300.0f}, {900.0f, 10.0f, 300.0f}, kUnit,
         {555.0f, 10.0f, 300.0f}},
        {"hit beyond the segment", defaults, {100.0f, 10.0f, 300.0f}, {270.0f, 10.0f, 300.0f}, kNone, {}},
        {"above the ceiling", defaults, {100.0f, 2100.0f, 300.0f}, {900.0f, 2050.0f, 300.0f}, kNone, {}},
        {"outside the level", defaults, {-500.0f, 20.0f, 300.0f}, {-100.0f, 20.0f, 300.0f}, kNone, {}},
        {"beyond the far edge", defaults, {2100.0f, 20.0f, 300.0f}, {2500.0f, -20.0f, 300.0f}, kNone, {}},
    };
    for (const Case& c : cases) {
        // A miss leaves m_hit alone, so the point of the previous case has to be wiped or it would
        // be taken for a result of this one.
        m_hit = CVector(-1.0f, -1.0f, -1.0f);
        SgNode* const expected[] = {nullptr, Terrain(), m_model, m_unit};
        EXPECT_EQ(expected[c.answer], Trace(c.start, c.end, c.kinds)) << c.label;
        ExpectNear(c.answer == kNone ? CVector(-1.0f, -1.0f, -1.0f) : c.point, m_hit, c.label);
    }
}

TEST_F(SceneTrace, FlagsMakeEnemiesOrFriendsTransparent)
{
    TableTraceWorld world;
    // Gives the model the body word 7, the key that the loop fills in the relation table. The unit
    // gets no word and therefore stops each line that passes the model.
    m_model->scriptedParams[4356] = 7;
    struct Case {
        int relation;
        int flags;
        bool modelHit;
    };
    // Flag 2 lets the line through a model of relation 1, and flag 4 through relations 3 and 4.
    // With both set, as 6, relations 2 and 0 still stop it.
    const Case cases[] = {
        {1, 2, false}, {1, 4, true}, {2, 6, true}, {3, 4, false},
        {4, 4, false}, {4, 2, true}, {1, 0, true}, {0, 6, true},
    };
    const CVector start(100.0f, 10.0f, 300.0f), end(900.0f, 10.0f, 300.0f);
    for (const Case& c : cases) {
        world.relations[7] = c.relation;
        EXPECT_EQ(c.modelHit ? m_model : m_unit, Trace(start, end, {nullptr}, c.flags))
            << c.relation << " " << c.flags;
    }
    // A node without a body word is tested whatever the flags say.
    m_model->scriptedParams.erase(4356);
    // If a missing word were looked up as 0, it would find relation 1 here and the model would be
    // skipped. The hit shows that no lookup decides it.
    world.relations[0] = 1;
    EXPECT_EQ(m_model, Trace(start, end, {nullptr}, SceneGraph::kTraceSkipEnemies));
}

TEST_F(SceneTrace, StartOutsideTheGridAfterTruncationIsLogged)
{
    // On a level this large the box edge N x 128 - 1 rounds up to N x 128 in single precision.
    m_world.levelSize = 262144;
    test::LogCapture log;
    EXPECT_EQ(nullptr, Trace({4.0e7f, 20.0f, 100.0f}, {100.0f, 20.0f, 100.0f}, {nullptr}));
    // 262144 x 128 is 33554432, or 2 to the power of 25. Just below that, floats are 2 apart, so
    // 33554431 rounds up to the size itself and the start, pulled in from 40000000, lands one past
    // the last valid position.
    EXPECT_EQ(std::vector<std::string> {"TRACELINE ERROR: x0 = 33554432 z0 = 100ssz = 33554432 "
                                        "src = 40000000.000,20.000,100.000 dst = 100.000,20.000,100.000"},
              log.texts());
    EXPECT_EQ('I', log.LetterOf(log.texts().front()));
    ExpectNear({-1.0f, -1.0f, -1.0f}, m_hit, "hit point");
}

TEST(SceneSelection, PicksTheFramesNodesOfTheKindsProjectedIntoTheRectangle)
{
    // A 256-pixel view from (300, 50, 300) along +x, 90 degrees wide: a node 200 ahead shows
    // at the centre, one 100 to the side (+z) at x = 64.
    const test::CVarOverride mainThread(CVAR(mt_render_in_separate_thread), "no");
    scenetest::DrawScene scene;
    const CVector eye(300.0f, 50.0f, 300.0f);
    scene.device.eye = eye;
    const CMatrix view = CMatrix::LookAt(eye, eye + CVector(1.0f, 0.0f, 0.0f), CVector(0.0f, 1.0f, 0.0f));
    const CMatrix projection = CMatrix::Perspective(1.0f, 1.0f, 1.0f, 5000.0f);
    scene.device.SetViewMatrix(&view);
    scene.device.SetProjectionMatrix(&projection);
    D3DVIEWPORT9 viewport {0, 0, 256, 256, 0.0f, 1.0f};
    scene.device.SetViewport(viewport);
    SgNode* ahead = scene.AddNode("SelectedKind", "ahead", {500.0f, 50.0f, 300.0f}, 2.0f, nullptr);
    // 100 to the side at a distance of 200 is half of the half width: 0.5 x 128 = 64 pixels from
    // the centre at 128, which gives x = 64. The next node, 150 to the other side, lands at x =
    // 224, outside every rectangle below.
    SgNode* aside = scene.AddNode("SelectedKind", "aside", {500.0f, 50.0f, 400.0f}, 2.0f, nullptr);
    scene.AddNode("SelectedKind", "other side", {500.0f, 50.0f, 150.0f}, 2.0f, nullptr);
    // Projects almost onto the centre, so only its kind can keep it out of the results.
    scene.AddNode("OtherKind", "other kind", {500.0f, 50.0f, 301.0f}, 2.0f, nullptr);
    testsupport::PlaneFrustum everything({});
    scene.Prepare();
    scene.world.graph.CullGridByFrustum(&everything, 1);
    scene.world.graph.UpdateVisibilityGrid(false, &everything, false);

    const SceneGraph::KindList kinds {&scenetest::NodeKind("SelectedKind")};
    struct Case {
        float x0, y0, x1, y1;
        SceneGraph::NodeList expected;
    };
    // The first rectangle has its corners swapped and must still hold the centre, (128, 128). The
    // second is widened to x = 40 and so also takes in the node at 64.
    const Case cases[] = {
        {150.0f, 150.0f, 100.0f, 100.0f, {ahead}},
        {40.0f, 100.0f, 150.0f, 150.0f, {ahead, aside}},
        {0.0f, 0.0f, 40.0f, 40.0f, {}},
    };
    for (const Case& c : cases) {
        SceneGraph::NodeList out;
        // The call returns true for the empty rectangle as well, so its result does not tell
        // whether a node was found.
        EXPECT_TRUE(scene.world.graph.SelectNodesInScreenRect(out, c.x0, c.y0, c.x1, c.y1, kinds));
        EXPECT_EQ(std::set<SgNode*>(c.expected.begin(), c.expected.end()), std::set<SgNode*>(out.begin(), out.end()))
            << c.x0 << "," << c.y0;
        // The sets above hide repeated entries; the size shows that each node was added once.
        EXPECT_EQ(c.expected.size(), out.size());
    }
    // A node already listed is not added again.
    SceneGraph::NodeList out {ahead};
    scene.world.graph.SelectNodesInScreenRect(out, 100.0f, 100.0f, 150.0f, 150.0f, kinds);
    EXPECT_EQ(1u, out.size());
}

}  // namespace
}  // namespace scenetracetest
