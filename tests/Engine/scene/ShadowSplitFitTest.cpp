// The fitting of a shadow-map split: the clipping of boxes to the view slice, the light's up
// vector, the light matrix that encloses every fitted point, and the scene graph's gathering of
// terrain cells and models with the frame stamps it leaves.
#include "Engine/scene/SceneGraph.h"

#include "Engine/scene/SceneDrawDoubles.h"
#include "Engine/scene/ShadowSplitFit.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "support/CVarOverride.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace shadowsplitfittest {

ShadowFitBox Box(const CVector& min, const CVector& max)
{
    ShadowFitBox box;
    box.min = min;
    box.max = max;
    return box;
}

tkx::Vector<CVector> Clip(const tkx::Vector<ShadowFitBox>& boxes, float nearDepth, float farDepth)
{
    tkx::Vector<CVector> points;
    ClipBoxesToViewSlice(boxes, CMatrix::Identity(), nearDepth, farDepth, farDepth, farDepth, CMatrix::Identity(),
                         points);
    return points;
}

TEST(ShadowSliceClip, ABoxOutsideTheDepthRangeGivesNothingAndOneAcrossItIsClamped)
{
    const struct {
        ShadowFitBox box;
        bool found;
    } cases[] = {
        {Box({-5, -5, 1}, {5, 5, 9}), false},        // wholly before near
        {Box({-5, -5, 101}, {5, 5, 150}), false},    // wholly beyond far
        {Box({-5, -5, 10}, {5, 5, 20}), true},       // its near face on near
        {Box({-5, -5, -50}, {5, 5, 500}), true},     // across both
        {Box({500, -5, 20}, {600, 5, 30}), false},   // beside the slice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.min.z);
        const tkx::Vector<CVector> points = Clip({c.box}, 10.0f, 100.0f);
        EXPECT_EQ(!points.empty(), c.found);
        for (const CVector& p : points) {
            EXPECT_GE(p.z, 10.0f - 1e-4f);
            EXPECT_LE(p.z, 100.0f + 1e-4f);
        }
    }
    // The box across both ranges keeps its clamped corners.
    const tkx::Vector<CVector> across = Clip({Box({-5, -5, -50}, {5, 5, 500})}, 10.0f, 100.0f);
    for (const CVector& corner : {CVector(-5, -5, 10), CVector(5, 5, 100)})
        EXPECT_NE(std::find_if(across.begin(), across.end(),
                               [&](const CVector& p) { return (p - corner).LengthSq() < 1e-6f; }),
                  across.end());
}

TEST(ShadowSliceClip, ABoxAroundTheWholeSliceGivesItsEightCorners)
{
    const tkx::Vector<CVector> points = Clip({Box({-500, -500, 0}, {500, 500, 500})}, 10.0f, 100.0f);
    for (const CVector& corner : {CVector(-10, -10, 10), CVector(10, 10, 10), CVector(-100, 100, 100),
                                  CVector(100, -100, 100)})
        EXPECT_NE(std::find_if(points.begin(), points.end(),
                               [&](const CVector& p) { return (p - corner).LengthSq() < 1e-4f; }),
                  points.end())
            << corner.x << " " << corner.y << " " << corner.z;
}

// The light's x axis in the view: zero for a vector that the light's look-at took as its up.
float LightX(const CMatrix& lightMatrix, const CVector& v)
{
    return v.x * lightMatrix.m11 + v.y * lightMatrix.m21 + v.z * lightMatrix.m31;
}

TEST(ShadowLightUp, TheWorldXAxisStaysUpUnlessTheLightLiesWithinItsCone)
{
    const tkx::Vector<CVector> points = {{-10, -10, 20}, {10, 10, 60}, {5, -3, 40}};
    const CVector x(1, 0, 0), z(0, 0, 1);
    const struct {
        float cosine;
        CVector up;
    } cases[] = {{0.9f, x}, {-0.9f, x}, {0.5f, x}, {0.95f, z}, {-0.95f, z}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cosine);
        const CVector light(c.cosine, std::sqrt(1.0f - c.cosine * c.cosine), 0.0f);
        ShadowSplitParams params;
        const CMatrix m = FitLightMatrix(points, light, x, z, 0.0f, params);
        EXPECT_NEAR(LightX(m, c.up), 0.0f, 1e-5f);
    }
}

TEST(ShadowLightFit, EveryFittedPointLandsInsideTheLightsClipBox)
{
    std::mt19937 random(66);
    std::uniform_real_distribution<float> coordinate(-400.0f, 400.0f), extent(1.0f, 120.0f), unit(-1.0f, 1.0f);
    int fitted = 0;
    for (int run = 0; run < 200; ++run) {
        const CVector eye(coordinate(random), 20.0f + extent(random), coordinate(random));
        const CMatrix view = CMatrix::LookAt(eye, CVector(coordinate(random), 0.0f, coordinate(random)), {0, 1, 0});
        tkx::Vector<ShadowFitBox> boxes;
        for (int i = 0; i < 12; ++i) {
            const CVector min(coordinate(random), coordinate(random) * 0.1f, coordinate(random));
            ShadowFitBox box = Box(min, min + CVector(extent(random), extent(random), extent(random)));
            box.world = CMatrix::RotationY(unit(random) * 3.0f);
            boxes.push_back(box);
        }
        const float nearDepth = 1.0f + extent(random), farDepth = nearDepth + 50.0f + 4.0f * extent(random);
        tkx::Vector<CVector> points;
        ClipBoxesToViewSlice(boxes, view, nearDepth, farDepth, farDepth * 0.8f, farDepth * 0.6f, CMatrix::Identity(),
                             points);
        if (points.size() < 2)
            continue;
        ++fitted;
        CVector light(unit(random), -1.0f, unit(random));
        light = light.Normalized();
        ShadowSplitParams params;
        const CMatrix m = FitLightMatrix(points, light, {1, 0, 0}, {0, 0, 1}, 200.0f, params);
        for (const CVector& p : points) {
            const float in[4] = {p.x, p.y, p.z, 1.0f};
            float out[4];
            m.TransformVec4(out, in);
            ASSERT_NEAR(out[3], 1.0f, 1e-5f);
            EXPECT_GE(out[0], -1.0f - 1e-4f);
            EXPECT_LE(out[0], 1.0f + 1e-4f);
            EXPECT_GE(out[1], -1.0f - 1e-4f);
            EXPECT_LE(out[1], 1.0f + 1e-4f);
            EXPECT_GE(out[2], -1e-4f);
            EXPECT_LE(out[2], 1.0f + 1e-4f);
        }
    }
    EXPECT_GT(fitted, 50);
}

// Answers item parameter 7 (the shadow-fit flag) and the model's box of every item.
class FitServer final : public INodeServer {
public:
    bool GetItemParam(int, int id, void* out) override
    {
        if (id == 7) {
            *static_cast<int32_t*>(out) = receives;
            return true;
        }
        if (id != model_item::kBoundingBox)
            return false;
        const auto* query = static_cast<const BoundingBoxQuery*>(out);
        const float box[6] = {-2, 0, -2, 2, 3, 2};
        std::copy(std::begin(box), std::end(box), query->box);
        return true;
    }
    bool SetItemParam(int, int, const void*) override { return false; }

    int32_t receives = 1;
};

// A scene of flat terrain cells 0 to 10 high with the camera at (300, 50, 300) looking along +x.
class ShadowSplitFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scene.world.landscape.cellHigh = 10.0f;
        Look(CVector(1.0f, -0.2f, 0.0f));
    }
    void Look(const CVector& direction)
    {
        m_scene.device.eye = m_scene.device.camera = CVector(300.0f, 50.0f, 300.0f);
        const CVector up = std::fabs(direction.y) > 0.9f ? CVector(0, 0, 1) : CVector(0, 1, 0);
        const CMatrix view = CMatrix::LookAt(m_scene.device.eye, m_scene.device.eye + direction, up);
        m_scene.device.SetViewMatrix(&view);
    }
    scenetest::ScriptedNode* AddModel(const char* kind, const CVector& position)
    {
        scenetest::ScriptedNode* node = m_scene.AddNode(kind, kind, position, 2.0f, &m_server);
        node->SetServerItem(0);
        return node;
    }
    // A frame's collection with the whole level in view, then the next frame, whose fitting
    // reads what that collection found.
    void CollectThenNextFrame()
    {
        m_clock.Advance(40);
        scenetest::SeeWholeLevel(m_scene.world.graph, false);
        m_clock.Advance(40);
    }
    static int Frame() { return tkx::g_Kernel->GetTimer()->GetFrameCount(); }
    SceneGraph& Graph() { return m_scene.world.graph; }

    // Drawn on the test's thread.
    test::CVarOverride m_mainThread{CVAR(mt_render_in_separate_thread), "no"};
    scenetest::TestClock m_clock;
    scenetest::DrawScene m_scene;
    FitServer m_server;
};

TEST_F(ShadowSplitFit, ASplitThatSeesOnlySkyKeepsItsParametersAndItsLastMatrix)
{
    CollectThenNextFrame();
    Look(CVector(0.0f, 1.0f, 0.0f));
    const CMatrix sky = Graph().FitShadowSplit(1, 10.0f, 300.0f);
    const CMatrix identity = CMatrix::Identity();
    EXPECT_EQ(0, std::memcmp(&sky, &identity, sizeof sky));
    EXPECT_EQ(Graph().GetShadowSplitParams(1).zFar, 0.0f);

    Look(CVector(1.0f, -0.2f, 0.0f));
    const CMatrix ground = Graph().FitShadowSplit(1, 10.0f, 300.0f);
    const ShadowSplitParams fitted = Graph().GetShadowSplitParams(1);
    EXPECT_EQ(fitted.zNear, 10.0f);
    EXPECT_EQ(fitted.zFar, 300.0f);
    EXPECT_GT(fitted.radius, 0.0f);
    EXPECT_EQ(fitted.projType, 0);
    EXPECT_EQ(Graph().GetShadowSplitParams(0).zFar, 0.0f);

    Look(CVector(0.0f, 1.0f, 0.0f));
    const CMatrix again = Graph().FitShadowSplit(1, 10.0f, 300.0f);
    EXPECT_EQ(0, std::memcmp(&again, &ground, sizeof again));
    EXPECT_EQ(0, std::memcmp(&Graph().GetShadowSplitParams(1), &fitted, sizeof fitted));
}

TEST_F(ShadowSplitFit, VisibleModelsTakePartOnlyWhenAskedForAndAdmittedByTheirItem)
{
    const struct {
        const char* models;
        int32_t receives;
        bool stamped;
    } cases[] = {{"no", 1, false}, {"yes", 0, false}, {"yes", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.models) + " " + std::to_string(c.receives));
        test::CVarOverride models(CVAR(g_shadowMapModels), c.models);
        m_server.receives = c.receives;
        scenetest::ScriptedNode* unit = AddModel("SgGameUnitNode", CVector(400.0f, 5.0f, 310.0f));
        scenetest::ScriptedNode* model = AddModel("SgAnimatedModelNode", CVector(420.0f, 5.0f, 290.0f));
        scenetest::ScriptedNode* other = AddModel("ScriptedNode", CVector(410.0f, 5.0f, 300.0f));
        CollectThenNextFrame();
        ASSERT_EQ(unit->GetVisibleFrame(), Frame() - 1);
        Graph().FitShadowSplit(0, 10.0f, 300.0f);
        for (SgNode* node : {unit, model})
            EXPECT_EQ(node->GetShadowFitFrame() == Frame(), c.stamped) << node->GetName().c_str();
        EXPECT_EQ(other->GetShadowFitFrame(), 0);
    }
}

TEST_F(ShadowSplitFit, CellsAtOrBeyondTheLevelsSizeGiveNoModels)
{
    scenetest::ScriptedNode* model = AddModel("SgAnimatedModelNode", CVector(5.5f * 128.0f, 5.0f, 64.0f));
    CollectThenNextFrame();
    const struct {
        int levelSize;
        size_t found;
    } cases[] = {{16, 1}, {6, 1}, {5, 0}, {4, 0}};
    for (const auto& c : cases) {
        m_scene.world.levelSize = c.levelSize;
        SceneGraph::NodeSet set;
        Graph().CollectVisibleModels(set, SgAnimatedModelNode::StaticClass(), 5, 0, model->GetVisibleFrame());
        EXPECT_EQ(set.size(), c.found) << c.levelSize;
    }
}

TEST_F(ShadowSplitFit, SplitCastersReachThreeRadiiAroundTheSplitAndKeepTheirExactClass)
{
    // Split 40 to 100 from the eye at (300, 50, 300); each box is 4 units wide.
    const struct {
        const char* kind;
        float ahead;
        bool cast;
    } cases[] = {
        {"SgAnimatedModelNode", 70.0f, true},   {"SgAnimatedModelNode", 35.0f, true},
        {"SgAnimatedModelNode", 10.0f, false},  {"SgAnimatedModelNode", 140.0f, false},
        {"SgGameUnitNode", 70.0f, false},       {"ScriptedNode", 70.0f, false},
    };
    std::vector<scenetest::ScriptedNode*> nodes;
    for (const auto& c : cases)
        nodes.push_back(AddModel(c.kind, CVector(300.0f + c.ahead, 50.0f, 300.0f)));
    CollectThenNextFrame();
    SceneGraph::NodeSet set;
    for (int x = 0; x < 4; ++x)
        Graph().CollectSplitCasters(set, SgAnimatedModelNode::StaticClass(), x, 2, Frame() - 1, 40.0f, 100.0f);
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(set.count(nodes[i]) == 1, cases[i].cast) << cases[i].kind << " " << cases[i].ahead;
}

}  // namespace shadowsplitfittest
