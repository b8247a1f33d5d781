// The cascade drawn by the scene graph on the recording backend: per split the technique and the
// colour channels open while the casters are drawn, the casters each split draws, which split
// is blurred, and the debug overlay of a map with the parameters of its fitting.
#include "Engine/scene/SceneGraph.h"

#include "Engine/FrameDrawingDoubles.h"
#include "Engine/scene/SceneDrawDoubles.h"
#include "Engine/scene/ShaderFolder.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "dxrender9/TexMan.h"
#include "dxrender9/effects/EffectImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A namespace of its own: the test programs compile their files in batches.
namespace shadowcascadedrawtest {

constexpr uint32_t kColourWriteState = 168;  // D3DRS_COLORWRITEENABLE
constexpr uint32_t kClearDepthOnly = 2, kClearColourAndDepth = 3;

// What the models server saw when a split drew its casters.
struct CasterDraw {
    std::string technique;
    uint32_t colourMask;
    int mode;
    std::vector<std::string> nodes;
};

// A level of flat cells 0 to 10 high seen from (300, 50, 300) along +x, a little down, with one
// caster in each split's reach: 15, 60 and 200 units ahead.
class ShadowCascadeDrawTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "scene_tests.log");
        m_shaders = std::make_unique<scenetest::ShaderFolder>();
        SceneGraph::DetectShadowSupport(m_device);
        ASSERT_TRUE(SceneGraph::AreShadowMapsAvailable());
        ASSERT_FALSE(SceneGraph::AreDepthShadowMapsAvailable());
        // Made after the application: this scene graph makes its shadow resources.
        m_world = std::make_unique<scenetest::FakeWorld>();
        m_world->landscape.cellHigh = 10.0f;
        m_app->SetServer(tkx::tkxApplication::kAnimatedModelsServer, &m_models);
        m_app->SetUiDrawing(&m_ui);
        m_models.onRender = [this](SgNode** nodes, int count, const ModelRenderParams& params) {
            CasterDraw draw{Technique(), ColourMask(), params.mode, {}};
            for (int i = 0; i < count; ++i)
                draw.nodes.push_back(nodes[i]->GetName().c_str());
            m_draws.push_back(draw);
        };
        const char* names[] = {"near", "middle", "far"};
        const float ahead[] = {15.0f, 60.0f, 200.0f};
        for (int i = 0; i < 3; ++i)
            AddCaster(names[i], CVector(300.0f + ahead[i], 50.0f, 300.0f));
        const CVector eye(300.0f, 50.0f, 300.0f);
        const CMatrix view = CMatrix::LookAt(eye, eye + CVector(1.0f, -0.2f, 0.0f), {0.0f, 1.0f, 0.0f});
        m_device->SetCameraMatrix(&view);
        m_device->SetViewMatrix(&view);
        CollectThenNextFrame();
    }
    void TearDown() override
    {
        m_app->SetUiDrawing(nullptr);
        m_world.reset();
        m_app.reset();
        m_shaders.reset();
        test::CVarOverride off(CVAR(g_shadowMap), "no");
        SceneGraph::DetectShadowSupport(m_device);
    }

    void AddCaster(const char* name, const CVector& position)
    {
        auto* node = new scenetest::ScriptedNode(&scenetest::NodeKind("SgAnimatedModelNode"));
        node->SetName(name);
        node->boxMin.Set(-2.0f, -2.0f, -2.0f);
        node->boxMax.Set(2.0f, 2.0f, 2.0f);
        m_world->graph.GetRoot()->AddChild(node);
        node->SetOrigin(position);
        m_world->graph.LinkToGrid(node);
    }
    // A frame's view test with the whole level in view, then the next frame, whose cascade reads
    // what that test found.
    void CollectThenNextFrame()
    {
        m_clock.Advance(40);
        scenetest::SeeWholeLevel(m_world->graph, false);
        m_clock.Advance(40);
    }
    std::string Technique()
    {
        auto* effect = static_cast<tkx::EffectImpl*>(m_world->graph.GetShadowResources().shadowmapShader);
        return effect ? effect->GetTechniqueName().c_str() : "";
    }
    // The last colour mask the device sent.
    uint32_t ColourMask()
    {
        for (size_t i = Calls().Size(); i-- > 0;) {
            const testsupport::RecordedCall& call = Calls().At(i);
            if (std::string(call.name) == "SetRenderState" && call.arguments[0] == kColourWriteState)
                return uint32_t(call.arguments[1]);
        }
        return 0xFFFFFFFFu;
    }
    // The flags of every Clear and the number of indexed draws after each, up to the next.
    struct ClearAndDraws {
        uint32_t flags;
        int draws;
    };
    std::vector<ClearAndDraws> SplitsDrawn()
    {
        std::vector<ClearAndDraws> splits;
        for (size_t i = 0; i < Calls().Size(); ++i) {
            const std::string name = Calls().At(i).name;
            if (name == "Clear")
                splits.push_back({uint32_t(Calls().At(i).arguments[1]), 0});
            else if (name == "DrawIndexedPrimitive" && !splits.empty())
                ++splits.back().draws;
        }
        return splits;
    }
    uint64_t TextureAddress(tkx::TexHandle handle)
    {
        return uint64_t(reinterpret_cast<uintptr_t>(m_device->GetTexMan().Entry(handle)->frames[0]->texture));
    }
    // The textures on stage 0 of the draws, in order.
    std::vector<uint64_t> DrawnStageZeroTextures()
    {
        std::vector<uint64_t> drawn;
        uint64_t bound = 0;
        for (size_t i = 0; i < Calls().Size(); ++i) {
            const testsupport::RecordedCall& call = Calls().At(i);
            const std::string name = call.name;
            if (name == "SetTexture" && call.arguments[0] == 0)
                bound = call.arguments[1];
            else if (name == "DrawPrimitive" || name == "DrawIndexedPrimitive")
                drawn.push_back(bound);
        }
        return drawn;
    }

    test::CVarOverride m_shadowMap{CVAR(g_shadowMap), "yes"};
    test::CVarOverride m_depthTextures{CVAR(g_shadowMapDepthTextures), "no"};
    test::CVarOverride m_shadows{CVAR(dsShadows), "yes"};
    scenetest::NodeKindScope m_kinds;
    scenetest::TestClock m_clock;
    std::vector<std::string> m_events;
    scenetest::DrawServer m_models{&m_events, "models"};
    frametest::RecordingUi m_ui;
    std::vector<CasterDraw> m_draws;
    std::unique_ptr<testsupport::DeviceApplication> m_app;
    std::unique_ptr<scenetest::ShaderFolder> m_shaders;
    std::unique_ptr<scenetest::FakeWorld> m_world;
};

TEST_F(ShadowCascadeDrawTest, EachSplitDrawsItsCastersWithTheTechniqueAndChannelsOfTheModelsSetting)
{
    const uint32_t red = 1, green = 2, blue = 4, alpha = 8;
    const struct {
        const char* models;
        const char* techniques[3];
        uint32_t masks[3];
    } cases[] = {
        {"yes", {"Tech1", "Tech1", "Tech2"}, {red | green | blue, red | green | blue, alpha}},
        {"no", {"Tech2", "Tech2", "Tech2"}, {blue, blue, alpha}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("g_shadowMapModels ") + c.models);
        test::CVarOverride models(CVAR(g_shadowMapModels), c.models);
        m_draws.clear();
        const uint32_t before = ColourMask();
        m_world->graph.UpdateShadowMaps();
        ASSERT_EQ(3u, m_draws.size());
        const char* casters[] = {"near", "middle", "far"};
        for (int split = 0; split < 3; ++split) {
            SCOPED_TRACE(split + 1);
            EXPECT_EQ(c.techniques[split], m_draws[size_t(split)].technique);
            EXPECT_EQ(c.masks[split], m_draws[size_t(split)].colourMask);
            EXPECT_EQ(5, m_draws[size_t(split)].mode);
            EXPECT_EQ(std::vector<std::string>{casters[split]}, m_draws[size_t(split)].nodes);
        }
        EXPECT_EQ(before, ColourMask()) << "the mask is given back after the cascade";
    }
}

TEST_F(ShadowCascadeDrawTest, OnlyTheFirstSplitIsBlurredAndTheLastClearsDepthOnly)
{
    // Neither the terrain double nor the models server draws: the only draw is the blur's pass.
    for (const char* blur : {"yes", "no"}) {
        SCOPED_TRACE(std::string("g_shadowBlur ") + blur);
        test::CVarOverride blurred(CVAR(g_shadowBlur), blur);
        Calls().Clear();
        m_world->graph.UpdateShadowMaps();
        const std::vector<ClearAndDraws> splits = SplitsDrawn();
        ASSERT_EQ(3u, splits.size());
        EXPECT_EQ(kClearColourAndDepth, splits[0].flags);
        EXPECT_EQ(kClearColourAndDepth, splits[1].flags);
        EXPECT_EQ(kClearDepthOnly, splits[2].flags);
        EXPECT_EQ(std::string(blur) == "yes" ? 1 : 0, splits[0].draws);
        EXPECT_EQ(0, splits[1].draws);
        EXPECT_EQ(0, splits[2].draws);
    }
}

TEST_F(ShadowCascadeDrawTest, TheDebugOverlayShowsTheChosenMapAndItsFitting)
{
    m_world->graph.UpdateShadowMaps();
    const ShadowResources& shadow = m_world->graph.GetShadowResources();
    const struct {
        const char* shown;
        tkx::TexHandle map;
        int record;
        const char* farLine;
    } cases[] = {
        {"1", shadow.shadowMapColor0, 0, "shadowZFar 30.100"},
        {"2", shadow.shadowMapColor1, 1, "shadowZFar 300.000"},
        {"3", shadow.shadowMapColor1, 1, "shadowZFar 300.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("g_shadowMapDebugInfo ") + c.shown);
        test::CVarOverride shown(CVAR(g_shadowMapDebugInfo), c.shown);
        m_ui.texts.clear();
        m_device->ResetTexture(0);
        Calls().Clear();
        m_world->graph.DrawShadowMapDebugInfo();
        EXPECT_EQ(std::vector<uint64_t>{TextureAddress(c.map)}, DrawnStageZeroTextures());
        const ShadowSplitParams& p = m_world->graph.GetShadowSplitParams(c.record);
        const std::vector<std::string> expected = {
            "shadowFovY " + std::string(CStr(p.minY).c_str()),
            "shadowFovX " + std::string(CStr(p.minX).c_str()),
            "shadowZNear " + std::string(CStr(p.zNear).c_str()),
            c.farLine,
            "shadowPPLightPos " + std::string(CStr(p.radius).c_str()),
            "shadowppFovY " + std::string(CStr(p.maxY).c_str()),
            "shadowppFovX " + std::string(CStr(p.maxX).c_str()),
            "shadowppZNear " + std::string(CStr(p.minZ).c_str()),
            "shadowppZFar " + std::string(CStr(p.maxZ).c_str()),
            "shadowProjType 0",
        };
        std::vector<std::string> drawn;
        for (const frametest::Text& text : m_ui.texts)
            drawn.push_back(text.text);
        EXPECT_EQ(expected, drawn);
        EXPECT_NE(p.radius, 0.0f) << "the record holds a fitting";
    }
    test::CVarOverride off(CVAR(g_shadowMapDebugInfo), "0");
    m_ui.texts.clear();
    Calls().Clear();
    m_world->graph.DrawShadowMapDebugInfo();
    EXPECT_TRUE(m_ui.texts.empty());
    EXPECT_TRUE(DrawnStageZeroTextures().empty());
}

}  // namespace shadowcascadedrawtest
