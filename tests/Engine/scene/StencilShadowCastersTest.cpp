// The selection of the stencil shadow casters: the models of the near rings seen in the last
// frame, nearest first, handed to the models server.
#include "Engine/scene/SceneGraph.h"

#include "Core/timer/Timer.h"
#include "Engine/scene/SceneDrawDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stencilshadowcasterstest {

// Every test places its nodes with Add, then calls SelectNextFrame, which plays two frames and
// keeps just the events that mention RenderShadowVolumes. Other recorded events therefore cannot
// disturb the expectations.
class StencilShadowCasters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Eye and camera share one point, so distances are the same from either. The view runs
        // along +x, which puts the nodes at larger x in front.
        m_scene.device.eye = m_scene.device.camera = CVector(300.0f, 50.0f, 300.0f);
        const CMatrix view = CMatrix::LookAt(m_scene.device.eye, CVector(400.0f, 0.0f, 300.0f), CVector(0, 1, 0));
        m_scene.device.SetViewMatrix(&view);
    }
    void Add(const char* kind, const char* name, const CVector& position)
    {
        m_scene.AddNode(kind, name, position, 2.0f, &m_scene.models)->SetServerItem(0);
    }
    // A frame that sees the whole level, then the next frame, which selects.
    std::vector<std::string> SelectNextFrame()
    {
        // Selection relies on what the previous frame saw, so the clock has to advance once before
        // the level is seen and once more before selecting.
        m_clock.Advance(40);
        scenetest::SeeWholeLevel(m_scene.world.graph, false);
        m_clock.Advance(40);
        // Cleared after the seeing pass, so the result holds the selection's own events alone.
        m_scene.events.clear();
        m_scene.world.graph.SelectStencilShadowCasters();
        std::vector<std::string> selections;
        for (const std::string& event : m_scene.events)
            if (event.find("RenderShadowVolumes") != std::string::npos)
                selections.push_back(event);
        return selections;
    }

    // Declared before the clock and the scene, so the setting is in force while they are built and
    // until they are destroyed.
    test::CVarOverride m_mainThread{CVAR(mt_render_in_separate_thread), "no"};
    scenetest::TestClock m_clock;
    scenetest::DrawScene m_scene;
};

TEST_F(StencilShadowCasters, TheModelsOfTheNearRingsGoNearestFirst)
{
    // Added farthest first to show that the order comes from distance: from the eye, near is about
    // 50 away, middle about 129 and unit about 205. The ScriptedNode, about 54 away, would come
    // second if its kind were accepted.
    Add("SgGameUnitNode", "unit", CVector(500.0f, 5.0f, 300.0f));
    Add("SgAnimatedModelNode", "near", CVector(320.0f, 5.0f, 310.0f));
    Add("SgAnimatedModelNode", "middle", CVector(420.0f, 5.0f, 290.0f));
    Add("ScriptedNode", "other", CVector(330.0f, 5.0f, 300.0f));
    // Five cells away: beyond the three rings of g_shadowFarDist.
    Add("SgAnimatedModelNode", "far", CVector(940.0f, 5.0f, 300.0f));
    EXPECT_EQ(std::vector<std::string>{"models: RenderShadowVolumes 3 near middle unit"}, SelectNextFrame());
}

TEST_F(StencilShadowCasters, AtMostAHundredAreHandedOn)
{
    // Each model stands one unit farther along x than the one before, so model100 at x 410 is the
    // farthest and is the one dropped.
    for (int i = 0; i < 101; ++i)
        Add("SgAnimatedModelNode", ("model" + std::to_string(i)).c_str(), CVector(310.0f + float(i), 5.0f, 300.0f));
    const std::vector<std::string> selections = SelectNextFrame();
    ASSERT_EQ(1u, selections.size());
    // The space after model1 matters: without it a list going on with model10 would match too.
    EXPECT_EQ(0u, selections[0].find("models: RenderShadowVolumes 100 model0 model1 "));
    EXPECT_EQ(std::string::npos, selections[0].find("model100"));
}

TEST_F(StencilShadowCasters, NothingIsSelectedWithStencilShadowsOff)
{
    Add("SgAnimatedModelNode", "near", CVector(320.0f, 5.0f, 310.0f));
    // Has to be alive while SelectNextFrame runs; the override ends with the test's scope.
    const test::CVarOverride off(CVAR(g_stencilShadows), "no");
    EXPECT_TRUE(SelectNextFrame().empty());
}

}  // namespace stencilshadowcasterstest
