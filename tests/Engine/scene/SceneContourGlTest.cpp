// The highlight contour and the scene graph's effects on the OpenGL backend: the stencil keeps
// the contour pass off the model, leaving a ring in the contour colour; the demo effects load
// and validate for both shadow techniques.
#include "Engine/scene/SceneGraph.h"

#include "Core/timer/Timer.h"
#include "Engine/scene/SceneDrawDoubles.h"
#include "Engine/scene/ShaderFolder.h"
#include "dxrender9/VertexTypes.h"
#include "support/AssertRecorder.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <gtest/gtest.h>

#include <memory>

// A namespace of its own: the test programs compile their files in batches.
namespace scenecontourtest {

using scenetest::ScriptedNode;

constexpr uint32_t kSize = 64;
constexpr uint32_t kModelColour = 0xFF20C040, kContourColour = 0xFFFF2010, kBackground = 0xFF000000;

struct ScreenVertex {  // VERTEX_XYZWCT1
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

// The model server of the test: a model is a square at the centre of the screen, 40 pixels wide
// when drawn normally or as the contour mask, 44 pixels wide in the contour's colour.
class SquareModels final : public DataServer {
public:
    explicit SquareModels(tkx::IDevice* device) : m_device(device)
    {
        m_device->CreateVertexBuffer(&m_vertices, tkx::VERTEX_XYZWCT1, 4, "squares", 0);
    }
    ~SquareModels() override { m_device->ReleaseVertexBuffer(m_vertices); }
    int LoadItem(const char*, const CStr&) override { return -1; }
    void ReadItems(DescriptorList&) override {}
    int RenderItem(int, const void*) override { return 0; }
    int Render(SgNode** nodes, int count, ModelRenderParams params) override
    {
        for (int i = 0; i < count; ++i) {
            if (params.mode == 4) {
                m_device->PushAndSetTextureFactor(int32_t(nodes[i]->GetContourColor()));
                Square(22.0f, kModelColour);
                m_device->PopTextureFactor();
            } else {
                Square(20.0f, kModelColour);
            }
        }
        return 1;
    }

private:
    void Square(float half, uint32_t colour)
    {
        const float c = kSize / 2.0f;
        auto* v = static_cast<ScreenVertex*>(m_device->LockVertexBuffer(m_vertices, 4, 0, 0));
        v[0] = {c - half, c - half, 0.5f, 1, colour, 0, 0};
        v[1] = {c + half, c - half, 0.5f, 1, colour, 1, 0};
        v[2] = {c + half, c + half, 0.5f, 1, colour, 1, 1};
        v[3] = {c - half, c + half, 0.5f, 1, colour, 0, 1};
        m_device->UnlockVertexBuffer(m_vertices);
        m_device->SetVertexBuffer(m_vertices);
        m_device->DrawPrimitive(5, 0, 2);
    }

    tkx::IDevice* m_device;
    int m_vertices = -1;
};

class SceneContourGlTest : public testsupport::GlDeviceTest {
protected:
    SceneContourGlTest() : GlDeviceTest(int(kSize)) {}
    void TearDown() override
    {
        m_app.reset();
        GlDeviceTest::TearDown();
    }
    std::unique_ptr<testsupport::DeviceApplication> m_app;
};

TEST_F(SceneContourGlTest, TheContourIsATwoPixelRingAroundTheModel)
{
    scenetest::NodeKindScope kinds;
    // Made before the application: this scene graph loads no effects.
    scenetest::FakeWorld world;
    m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "scene_gl_tests.log");
    SquareModels models(m_device);
    m_app->SetServer(tkx::tkxApplication::kAnimatedModelsServer, &models);
    auto* node = new ScriptedNode(&scenetest::NodeKind("SgAnimatedModelNode"));
    node->server = &models;
    world.graph.GetRoot()->AddChild(node);
    world.graph.SetNodeHighlight(node, kContourColour, 2.0f);
    world.graph.Update(false);
    node->SetVisibleFrame(tkx::g_Kernel->GetTimer()->GetFrameCount());

    ASSERT_TRUE(m_device->BeginScene());
    m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, kBackground);
    // The model as the main pass draws it, then its outline.
    m_device->SetTextureOp(0, 1, 2);
    m_device->SetTextureOp(0, 2, 2);
    SgNode* drawn = node;
    models.Render(&drawn, 1, ModelRenderParams{});
    world.graph.RenderHighlighted();
    ASSERT_TRUE(m_device->EndScene());

    const std::vector<uint32_t> pixels = ReadBack();
    const auto at = [&](uint32_t x, uint32_t y) { return pixels[y * kSize + x] & 0xFFFFFF; };
    for (uint32_t y = 0; y < kSize; ++y)
        for (uint32_t x = 0; x < kSize; ++x) {
            const bool model = x >= 12 && x < 52 && y >= 12 && y < 52;
            const bool ring = !model && x >= 10 && x < 54 && y >= 10 && y < 54;
            const uint32_t expected = model ? kModelColour : ring ? kContourColour : kBackground;
            ASSERT_EQ(expected & 0xFFFFFF, at(x, y)) << x << " " << y;
        }
}

TEST_F(SceneContourGlTest, TheDemoEffectsLoadForBothShadowTechniques)
{
    // The application opens its log before the test moves to the source folder.
    m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "scene_gl_tests.log");
    scenetest::ShaderFolder shaders;
    for (const char* shadowMaps : {"no", "yes"}) {
        SCOPED_TRACE(shadowMaps);
        test::CVarOverride technique(CVAR(g_shadowMap), shadowMaps);
        SceneGraph::DetectShadowSupport(m_device);
        ASSERT_EQ(std::string(shadowMaps) == "yes", SceneGraph::AreShadowMapsAvailable());
        test::AssertRecorder asserts;
        {
            scenetest::FakeWorld world;
            const ShadowResources& r = world.graph.GetShadowResources();
            EXPECT_NE(nullptr, r.contourShader);
            EXPECT_NE(nullptr, r.blurShadowShader);
        }
        EXPECT_TRUE(asserts.texts().empty()) << asserts.texts().front();
    }
    test::CVarOverride off(CVAR(g_shadowMap), "no");
    SceneGraph::DetectShadowSupport(m_device);
}

}  // namespace scenecontourtest
