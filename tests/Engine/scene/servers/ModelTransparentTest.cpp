// See-through models: the pass's states, the nearest node first, each node's transparency
// values on the effect it is drawn with, and the opaque values on every one of those effects
// once the list is drawn.
#include "Engine/scene/servers/ModelRenderFixture.h"

#include "Core/timer/Timer.h"
#include "Engine/skelModel/MeshMaterial.h"
#include "dxrender9/shaders/EffectParams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modeltransparenttest {

using modeldrawdoubles::RecordingEffect;
using modelrendertest::ModelRenderTest;

class ModelTransparent : public ModelRenderTest {
protected:
    void SetUp() override
    {
        ModelRenderTest::SetUp();
        for (RecordingEffect* effect : {&m_plain, &m_shadowed})
            effect->params = {tkx::TRANSPARENCY, tkx::TRANS_START_DIST, tkx::TRANS_OBJECT_WIDTH};
        m_material.passes[tkx::MaterialPass::PLAIN].effect = &m_plain;
        m_material.passes[tkx::MaterialPass::SHADOW_MAP].effect = &m_shadowed;
        m_logos->materialOf = [this](const tkx::ModelMesh&) { return &m_material; };
    }
    // A see-through node of the box item at the position with its three values.
    SgNode& SeeThrough(const CVector& position, float transparency, float start, float width)
    {
        SgNode& node = Place(kBox, position);
        node.SetTransparency(transparency);
        node.SetTransparencyStartDistance(start);
        node.SetObjectWidth(width);
        return node;
    }
    // The transparency values the effect was last given, in parameter order.
    static std::vector<std::string> LastValues(const RecordingEffect& effect)
    {
        std::vector<std::string> values;
        for (const std::string& call : effect.calls)
            if (call.rfind("Float 27 ", 0) == 0 || call.rfind("Float 28 ", 0) == 0 || call.rfind("Float 29 ", 0) == 0)
                values.push_back(call);
        return {values.end() - std::min<ptrdiff_t>(3, ptrdiff_t(values.size())), values.end()};
    }

    RecordingEffect m_plain, m_shadowed;
    tkx::MeshMaterial m_material;
};

TEST_F(ModelTransparent, NodesAreDrawnNearestFirstWithTheirOwnValuesThenMadeOpaque)
{
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
    SgNode& far = SeeThrough(CVector(0.0f, 0.0f, 20.0f), 0.25f, 30.0f, 2.0f);
    SgNode& near = SeeThrough(CVector(0.0f, 0.0f, 5.0f), 0.5f, 12.0f, 3.0f);
    far.SetShadowFitFrame(frame - 1);
    near.SetShadowFitFrame(frame);
    std::vector<std::pair<tkx::IEffect*, std::vector<std::string>>> draws;
    m_serverDevice->onDraw = [&](tkx::IEffect* effect) {
        draws.emplace_back(effect, LastValues(*static_cast<RecordingEffect*>(effect)));
    };
    m_serverDevice->states.clear();
    SgNode* nodes[] = {&far, &near};
    m_server->RenderTransparent(nodes, 2);

    std::vector<std::string> states = {"AlphaTest 1", "BlendMode 2", "CullMode 2", "DepthMode 1", "FogEnable 0"};
    for (int stage = 0; stage < 8; ++stage)
        states.push_back("ResetTexCoords " + std::to_string(stage));
    ASSERT_GE(m_serverDevice->states.size(), states.size());
    EXPECT_EQ(states, std::vector<std::string>(m_serverDevice->states.begin(),
                                               m_serverDevice->states.begin() + ptrdiff_t(states.size())));
    EXPECT_EQ(&near, nodes[0]);
    const decltype(draws) expected = {
        {&m_shadowed, {"Float 27 0.5", "Float 28 12", "Float 29 3"}},
        {&m_plain, {"Float 27 0.25", "Float 28 30", "Float 29 2"}},
    };
    EXPECT_EQ(expected, draws);
    // The nearer node's effect took its values first: it is made opaque too, or every opaque
    // model of its materials would be drawn see-through from the next frame on.
    const std::vector<std::string> opaque = {"Float 27 1", "Float 28 10000", "Float 29 0"};
    EXPECT_EQ(opaque, LastValues(m_plain));
    EXPECT_EQ(opaque, LastValues(m_shadowed));
}

TEST_F(ModelTransparent, AMaterialWithoutAnEffectIsDrawnWithoutValues)
{
    m_material.passes[tkx::MaterialPass::PLAIN].effect = nullptr;
    m_material.passes[tkx::MaterialPass::SHADOW_MAP].effect = nullptr;
    SgNode* nodes[] = {&SeeThrough(CVector(0.0f, 0.0f, 5.0f), 0.5f, 12.0f, 3.0f)};
    m_server->RenderTransparent(nodes, 1);
    EXPECT_EQ(std::vector<tkx::IEffect*>{nullptr}, m_serverDevice->drawnEffects);
    EXPECT_TRUE(LastValues(m_plain).empty());
}

TEST_F(ModelTransparent, AnEmptyListSetsNothing)
{
    m_serverDevice->states.clear();
    m_server->RenderTransparent(nullptr, 0);
    EXPECT_TRUE(m_serverDevice->states.empty());
}

}  // namespace modeltransparenttest
