// What the projectors and point lights share: the projector's texture matrix, the models a cell
// lights, and the statistics lines at most once a frame.
#include "Engine/scene/servers/LightPass.h"

#include "Engine/FrameDrawingDoubles.h"
#include "Engine/scene/SceneDrawDoubles.h"
#include "Engine/scene/servers/LightsServer.h"
#include "Engine/scene/servers/ProjectorsServer.h"
#include "support/CVarOverride.h"
#include "support/PlaneFrustum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace lightpasstest {

using scenetest::ScriptedNode;

// The angle 0.5235988 is 30 degrees, so s is about 1.732 and the first two diagonal values are
// 0.866 and -0.866. Row 2 of P is (0, 0, 1.001001, 1); its last 1 picks up the offset of B, which
// gives 0.5, 0.5 and 1.001. Row 3 ends in 0 and so gets no offset, only the scale.
TEST(LightPass, TheProjectorsTextureMatrixIsThePerspectiveTimesTheClipToTextureMap)
{
    const float s = 1.0f / std::tan(0.5235988f);
    // P: m00 = m11 = s, m22 = 1.001001, m23 = 1, m32 = -0.1001001; B: scale (0.5, -0.5, 0.5),
    // offset 0.5.
    const float expected[16] = {0.5f * s, 0, 0, 0, 0, -0.5f * s, 0, 0, 0.5f, 0.5f, 0.5f * 1.001001f + 0.5f, 1,
                                0,        0, -0.5f * 0.1001001f, 0};
    const CMatrix matrix = ProjectorsServer::TextureProjection();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i], matrix.Data()[i], 1e-5f) << i;
}

// Admits spheres whose centre lies west of x = 400.
class WestVolume final : public LightVolume {
public:
    // The radius is ignored in both tests, so x = 400 is a hard border for a cell's centre as well
    // as for a node's.
    bool ReachesCell(int, int, const CVector& centre, float) override { return centre.x < 400.0f; }
    bool ReachesNode(const CVector& centre, float) override { return centre.x < 400.0f; }
};

class LitModels : public ::testing::Test {
protected:
    ScriptedNode* Add(const char* kind, const CVector& position)
    {
        return m_scene.AddNode(kind, kind, position, 2.0f, nullptr);
    }
    // The frame's update with the whole level in view; the nodes given are seen in the frame.
    void Show(std::initializer_list<SgNode*> seen)
    {
        // The clock moves first, so that the stamps below belong to a new frame. A frustum without
        // planes rejects nothing, which makes every cell seen. The nodes are then stamped by hand,
        // and one that isn't listed counts as unseen.
        m_clock.Advance(40);
        m_scene.Prepare();
        testsupport::PlaneFrustum everything({});
        m_scene.world.graph.CullGridByFrustum(&everything, 1);
        for (SgNode* node : seen)
            node->SetVisibleFrame(Frame());
    }
    // Returns an ordered set of pointers, so that tests compare which models were collected and
    // not in what order.
    std::set<SgNode*> Lit(int x, int z)
    {
        SceneGraph::NodeSet models;
        WestVolume volume;
        CollectLitModels(m_scene.world.graph, x, z, Frame(), volume, models);
        return {models.begin(), models.end()};
    }
    static int Frame() { return tkx::g_Kernel->GetTimer()->GetFrameCount(); }

    // Declared before the clock and the scene, so that the variable is already "no" while they are
    // built and still "no" while they are destroyed.
    test::CVarOverride m_mainThread{CVAR(mt_render_in_separate_thread), "no"};
    scenetest::TestClock m_clock;
    scenetest::DrawScene m_scene;
};

TEST_F(LitModels, ACellLightsItsSeenModelsInReachWithThoseUnderAPrefabGroupButNotTheTransparentOnes)
{
    ScriptedNode* model = Add("SgAnimatedModelNode", {300.0f, 5.0f, 300.0f});
    ScriptedNode* unit = Add("SgGameUnitNode", {310.0f, 5.0f, 290.0f});
    ScriptedNode* transparent = Add("SgAnimatedModelNode", {320.0f, 5.0f, 300.0f});
    ScriptedNode* unseen = Add("SgAnimatedModelNode", {330.0f, 5.0f, 300.0f});
    ScriptedNode* beyond = Add("SgAnimatedModelNode", {420.0f, 5.0f, 300.0f});
    // The group is a plain node and never in the result itself; it is only the way to its
    // children, which are collected if they were seen in the frame.
    ScriptedNode* group = Add("SgNode", {340.0f, 5.0f, 310.0f});
    auto* member = new ScriptedNode(&scenetest::NodeKind("SgAnimatedModelNode"));
    group->AddChild(member);
    auto* hiddenMember = new ScriptedNode(&scenetest::NodeKind("SgAnimatedModelNode"));
    group->AddChild(hiddenMember);
    Show({model, unit, transparent, beyond, group, member});
    // Seen and transparent in the same frame: being seen isn't enough to be lit.
    transparent->SetTransparentFrame(Frame());
    // Cells 2 and 3 of row 2 hold them all.
    std::set<SgNode*> lit = Lit(2, 2);
    const std::set<SgNode*> more = Lit(3, 2);
    lit.insert(more.begin(), more.end());
    EXPECT_EQ((std::set<SgNode*>{model, unit, member}), lit);
    // Already implied by the comparison above, but a failure here names the reason: the node lacks
    // the frame's stamp.
    EXPECT_EQ(0u, lit.count(unseen));
    EXPECT_EQ(0u, lit.count(hiddenMember));

    // Outside the level or in a cell not seen this frame: nothing.
    EXPECT_TRUE(Lit(-1, 2).empty());
    EXPECT_TRUE(Lit(2, 16).empty());
    // No cell passes this plane. The nodes keep their stamps of the current frame, so the empty
    // result is due to the cell alone.
    testsupport::PlaneFrustum nothing({{CVector(0.0f, 1.0f, 0.0f), -100000.0f}});
    m_scene.world.graph.CullGridByFrustum(&nothing, 1);
    EXPECT_TRUE(Lit(2, 2).empty());
}

TEST_F(LitModels, TheStatisticsLinesAreDrawnAtMostOnceAFrameWithTheCountsSinceTheLastShow)
{
    test::CVarOverride shown(CVAR(g_showProjectorsStats), "yes");
    frametest::RecordingUi ui;
    m_scene.app.SetUiDrawing(&ui);
    ProjectorsServer projectors(&m_scene.device);
    LightsServer lights(&m_scene.device);
    // The first batches use up this frame's one showing and the counts gathered so far, so the
    // numbers set below start from a known state.
    for (DataServer* server : {static_cast<DataServer*>(&projectors), static_cast<DataServer*>(&lights)}) {
        server->RenderItem(DataServer::kBeginBatch, nullptr);
        server->RenderItem(DataServer::kEndBatch, nullptr);
    }
    ProjectorsServer::Statistics().lights = 2;
    ProjectorsServer::Statistics().cells = 5;
    // A new frame allows the lines to be drawn again. The three passes that follow all fall into
    // it and must give one set of lines, not three.
    m_clock.Advance(40);
    ui.texts.clear();
    for (int pass = 0; pass < 3; ++pass)
        for (DataServer* server : {static_cast<DataServer*>(&projectors), static_cast<DataServer*>(&lights)}) {
            server->RenderItem(DataServer::kBeginBatch, nullptr);
            server->RenderItem(DataServer::kEndBatch, nullptr);
        }
    std::vector<std::string> lines;
    for (const frametest::Text& text : ui.texts)
        lines.push_back(std::to_string(int(text.x)) + " " + std::to_string(int(text.y)) + " " + text.text);
    // "%-12s %8d"
    EXPECT_EQ((std::vector<std::string>{"724 284 numProjectors        2", "724 296 numProjCells        5",
                                        "724 308 numProjModels        0", "724 320 numLights           0",
                                        "724 332 numLightCells        0", "724 344 numLightModels        0"}),
              lines);
    // Showing the counts sets them back to zero.
    EXPECT_EQ(0, ProjectorsServer::Statistics().lights);
    // The recorder is local to this test and the application holds a pointer to it, so it has to
    // be detached before it goes out of scope.
    m_scene.app.SetUiDrawing(nullptr);
}

// Each reading is 5 later than the one before. A call that reads the clock once at its start and
// once at its end therefore measures exactly 5, and a further reading in between would show up as
// 10.
uint32_t SteppingClock()
{
    static uint32_t now = 0;
    return now += 5;
}

TEST_F(LitModels, TheLightPassesFadeOutAtTheirRingsAndEveryDrawingCallReturnsItsMilliseconds)
{
    // Both pairs fit 128 * rings - 64: one ring gives 64, three give 320.
    for (const auto& [rings, fade] : {std::pair<const char*, float>{"1", 64.0f}, {"3", 320.0f}}) {
        test::CVarOverride distance(CVAR(g_projectorsFarDist), rings);
        EXPECT_EQ(fade, LightFadeDistance()) << rings;
    }
    ProjectorsServer projectors(&m_scene.device, SteppingClock);
    LightsServer lights(&m_scene.device, SteppingClock);
    // No item was loaded, so index 0 names nothing, yet the call still returns its time.
    for (DataServer* server : {static_cast<DataServer*>(&projectors), static_cast<DataServer*>(&lights)})
        for (int item : {DataServer::kBeginBatch, DataServer::kEndBatch, DataServer::kPrecache, 0})
            EXPECT_EQ(5, server->RenderItem(item, nullptr)) << item;
}

}  // namespace lightpasstest
