// The cascade's shared second map on the OpenGL backend: split 2 leaves its casters in the blue
// channel, split 3 in the alpha channel over it, clearing depth only, so both survive.
#include "Engine/scene/SceneGraph.h"

#include "Engine/scene/SceneDrawDoubles.h"
#include "Engine/scene/ShaderFolder.h"
#include "dxrender9/VertexTypes.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <gtest/gtest.h>

#include <memory>

// A namespace of its own: the test programs compile their files in batches.
namespace shadowcascadegltest {

constexpr int kMapSize = 32;
// The colour each split's casters are drawn with, in split order; the split's channel mask
// picks what lands in the map.
constexpr uint32_t kCasterColours[3] = {0xFF102030u, 0xFF4080C0u, 0xA0506070u};

// The models server of the test: a split's casters are one quad over its whole map in the
// split's colour.
class WholeMapCasters final : public DataServer {
public:
    explicit WholeMapCasters(tkx::IDevice* device) : m_device(device)
    {
        m_device->CreateVertexBuffer(&m_vertices, tkx::VERTEX_XYZWCT1, 4, "casters", 0);
    }
    ~WholeMapCasters() override { m_device->ReleaseVertexBuffer(m_vertices); }
    int LoadItem(const char*, const CStr&) override { return -1; }
    void ReadItems(DescriptorList&) override {}
    int RenderItem(int, const void*) override { return 0; }
    int Render(SgNode**, int, ModelRenderParams) override
    {
        const uint32_t colour = kCasterColours[m_drawn++ % 3];
        const float side = float(kMapSize);
        auto* v = static_cast<testsupport::ScreenVertex*>(m_device->LockVertexBuffer(m_vertices, 4, 0, 0));
        v[0] = {0.0f, 0.0f, 0.5f, 1.0f, colour, 0.0f, 0.0f};
        v[1] = {side, 0.0f, 0.5f, 1.0f, colour, 1.0f, 0.0f};
        v[2] = {side, side, 0.5f, 1.0f, colour, 1.0f, 1.0f};
        v[3] = {0.0f, side, 0.5f, 1.0f, colour, 0.0f, 1.0f};
        m_device->UnlockVertexBuffer(m_vertices);
        m_device->ResetTexture(0);
        m_device->SetTextureOp(0, 1, 2);
        m_device->SetTextureOp(0, 2, 2);
        m_device->SetVertexBuffer(m_vertices);
        m_device->DrawPrimitive(5, 0, 2);
        return 1;
    }

    int Drawn() const { return m_drawn; }

private:
    tkx::IDevice* m_device;
    int m_vertices = -1;
    int m_drawn = 0;
};

class ShadowCascadeGlTest : public testsupport::GlDeviceTest {
protected:
    ShadowCascadeGlTest() : GlDeviceTest(64) {}
    void TearDown() override
    {
        if (m_app) {
            m_world.reset();
            m_models.reset();
            m_app.reset();
            test::CVarOverride off(CVAR(g_shadowMap), "no");
            SceneGraph::DetectShadowSupport(m_device);
        }
        GlDeviceTest::TearDown();
    }

    test::CVarOverride m_shadowMap{CVAR(g_shadowMap), "yes"};
    test::CVarOverride m_depthTextures{CVAR(g_shadowMapDepthTextures), "no"};
    test::CVarOverride m_size{CVAR(g_shadowMapSize), "32"};
    test::CVarOverride m_shadows{CVAR(dsShadows), "yes"};
    test::CVarOverride m_fittedModels{CVAR(g_shadowMapModels), "no"};
    scenetest::NodeKindScope m_kinds;
    scenetest::TestClock m_clock;
    std::unique_ptr<testsupport::DeviceApplication> m_app;
    std::unique_ptr<WholeMapCasters> m_models;
    std::unique_ptr<scenetest::FakeWorld> m_world;
};

TEST_F(ShadowCascadeGlTest, TheSecondSplitsBlueSurvivesTheThirdSplitsAlpha)
{
    m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "scene_gl_tests.log");
    scenetest::ShaderFolder shaders;
    SceneGraph::DetectShadowSupport(m_device);
    ASSERT_TRUE(SceneGraph::AreShadowMapsAvailable());
    m_world = std::make_unique<scenetest::FakeWorld>();
    m_world->landscape.cellHigh = 10.0f;
    m_models = std::make_unique<WholeMapCasters>(m_device);
    m_app->SetServer(tkx::tkxApplication::kAnimatedModelsServer, m_models.get());

    // A caster in each split's reach ahead of the eye, as the view test finds them.
    const CVector eye(300.0f, 50.0f, 300.0f);
    for (const float ahead : {15.0f, 60.0f, 200.0f}) {
        auto* node = new scenetest::ScriptedNode(&scenetest::NodeKind("SgAnimatedModelNode"));
        node->boxMin.Set(-2.0f, -2.0f, -2.0f);
        node->boxMax.Set(2.0f, 2.0f, 2.0f);
        m_world->graph.GetRoot()->AddChild(node);
        node->SetOrigin(eye + CVector(ahead, 0.0f, 0.0f));
        m_world->graph.LinkToGrid(node);
    }
    const CMatrix view = CMatrix::LookAt(eye, eye + CVector(1.0f, -0.2f, 0.0f), {0.0f, 1.0f, 0.0f});
    m_device->SetCameraMatrix(&view);
    m_device->SetViewMatrix(&view);
    m_clock.Advance(40);
    SceneGraph& graph = m_world->graph;
    scenetest::SeeWholeLevel(graph, false);
    m_clock.Advance(40);

    ASSERT_TRUE(m_device->BeginScene());
    graph.UpdateShadowMaps();
    ASSERT_TRUE(m_device->EndScene());
    ASSERT_EQ(3, m_models->Drawn());

    std::vector<uint32_t> map(size_t(kMapSize) * kMapSize);
    ASSERT_TRUE(m_device->ReadTexturePixels(map.data(), graph.GetShadowResources().shadowMapColor1));
    // Red and green keep the clear colour's 1, blue holds split 2's casters, alpha split 3's.
    const uint32_t expected = 0xA0FFFF00u | (kCasterColours[1] & 0xFFu);
    for (size_t i = 0; i < map.size(); ++i)
        ASSERT_EQ(expected, map[i]) << "texel " << i;
}

}  // namespace shadowcascadegltest
