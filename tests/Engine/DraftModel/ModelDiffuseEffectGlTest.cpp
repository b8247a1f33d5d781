// The diffuse model effect (data/shaders/modelDiffuse.fx) on the OpenGL backend: all four
// variants compile and validate, and the plain one lights its diffuse map with the ambient
// colour and the sun, times the fake light map. The masked effect (modelMask.fx) tints the
// diffuse map through its mask map by the rows of its colour matrix first. The tree effect's
// four variants compile too, the instanced ones with room for their 50 trees.
#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "dxrender9/DeviceLight.h"
#include "dxrender9/VertexTypes.h"
#include "dxrender9/effects/IEffect.h"
#include "support/HeadlessApplication.h"
#include "support/ReadBackPng.h"
#include "support/RepositoryShaders.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"
#include "support/d3d9gl/GlDeviceTest.h"
#include "tools/texgen/DemoTextures.h"
#include "tools/texgen/UiTextures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr uint32_t kViewSize = 64;
constexpr int kDiffuseMap = 7, kMaskMap = 13, kGlobalLightmap = 14, kLightAmbient = 20, kLightDiffuse = 21,
              kMaskColors = 38;

struct ModelVertex {  // VERTEX_XYZNT1
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

class ModelDiffuseEffectGlTest : public testsupport::GlDeviceTest {
protected:
    ModelDiffuseEffectGlTest() : GlDeviceTest(int(kViewSize)) {}
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::vector<std::string> shaders = test::CopyRepositoryShaders(
            m_folder, [](const std::string& name) {
                return name == "modelDiffuse.fx" || name == "modelMask.fx" || name == "modelLit.fxh" ||
                       name == "tree.fx";
            });
        ASSERT_EQ(4u, shaders.size());
        m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "Skidrail.log");
        m_working = std::make_unique<test::WorkingFolder>(m_folder.path());
        for (const std::string& shader : shaders)
            ASSERT_TRUE(m_working->Register(shader.c_str()));
        SceneGraph::DetectShadowSupport(m_device);
    }
    void TearDown() override
    {
        for (tkx::MaterialPass& pass : m_passes)
            pass.Release();
        for (tkx::TexHandle texture : {m_diffuse, m_lightmap, m_mask})
            if (m_device && texture >= 0)
                m_device->ReleaseTexture(texture);
        if (m_device && m_vertices >= 0)
            m_device->ReleaseVertexBuffer(m_vertices);
        // The picture of a failed test goes beside the test program, out of the working folder.
        m_working.reset();
        testsupport::SaveReadBackOnFailure(m_pixels, kViewSize, kViewSize);
        if (m_device) {
            const test::CVarOverride off(CVAR(g_shadowMap), "0");
            SceneGraph::DetectShadowSupport(m_device);
        }
        m_app.reset();
        GlDeviceTest::TearDown();
    }

    // Draws a quad that faces the viewer and the sun with the effect, its diffuse map 0xC08040
    // lit by an ambient 0.25 and a sun 0.5 times the fake light map, and gives the centre pixel.
    uint32_t DrawLitQuad(tkx::IEffect* effect)
    {
        if (m_diffuse < 0) {
            const std::string diffusePath =
                m_folder.Write("diffuse.dds", texgen::MakeArgbDds(4, 4, [](int, int) { return 0xFFC08040u; }));
            const std::string lightmapPath = m_folder.Write("fakelightmap.dds", texgen::MakeFakeLightmapDds());
            EXPECT_GE(m_device->LoadTexture(&m_diffuse, CStr(diffusePath.c_str()), 2), 0);
            EXPECT_GE(m_device->LoadTexture(&m_lightmap, CStr(lightmapPath.c_str()), 2), 0);
            // The sun shines into the screen.
            tkx::DeviceLight sun = {};
            sun.kind = 2;
            sun.direction = {0.0f, 0.0f, 1.0f};
            m_device->SetLight(0, sun);

            EXPECT_GE(m_device->CreateVertexBuffer(&m_vertices, tkx::VERTEX_XYZNT1, 6, "quad", 0), 0);
            auto* v = static_cast<ModelVertex*>(m_device->LockVertexBuffer(m_vertices, 6, 0, 0));
            if (!v) {
                ADD_FAILURE() << "the quad's vertices";
                return 0;
            }
            const ModelVertex corners[4] = {{-1, 1, 0.5f, 0, 0, -1, 0, 0}, {1, 1, 0.5f, 0, 0, -1, 1, 0},
                                            {1, -1, 0.5f, 0, 0, -1, 1, 1}, {-1, -1, 0.5f, 0, 0, -1, 0, 1}};
            for (const int corner : {0, 1, 2, 0, 2, 3})
                *v++ = corners[corner];
            m_device->UnlockVertexBuffer(m_vertices);
        }
        m_device->SetVertexBuffer(m_vertices);
        effect->SetTexture(kDiffuseMap, m_diffuse);
        effect->SetTexture(kGlobalLightmap, m_lightmap);
        effect->SetVector(kLightAmbient, 0.25f, 0.25f, 0.25f, 1.0f);
        effect->SetVector(kLightDiffuse, 0.5f, 0.5f, 0.5f, 1.0f);
        m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000);
        EXPECT_TRUE(m_device->DrawPrimitiveEffect(tkx::PRIMITIVE_TRIANGLE_LIST, effect, 0, 2));

        uint32_t width = 0, height = 0;
        EXPECT_EQ(D3D_OK, m_device->GetD3DDevice()->ReadBackBuffer(m_pixels, width, height));
        if (m_pixels.size() != kViewSize * kViewSize) {
            ADD_FAILURE() << "read back " << m_pixels.size() << " pixels";
            return 0;
        }
        return m_pixels[kViewSize / 2 * kViewSize + kViewSize / 2];
    }

    test::CVarOverride m_shadowMap{CVAR(g_shadowMap), "1"};
    test::TempFolder m_folder;
    std::unique_ptr<testsupport::DeviceApplication> m_app;
    std::unique_ptr<test::WorkingFolder> m_working;
    std::array<tkx::MaterialPass, tkx::MaterialPass::COUNT> m_passes;
    tkx::TexHandle m_diffuse = -1, m_lightmap = -1, m_mask = -1;
    int m_vertices = -1;
    std::vector<uint32_t> m_pixels;
};

TEST_F(ModelDiffuseEffectGlTest, AllVariantsCompileAndThePlainOneLightsItsDiffuseMap)
{
    ASSERT_TRUE(m_device->GetFeature(tkx::FEATURE_INSTANCING));
    ASSERT_TRUE(SceneGraph::AreShadowMapsAvailable());
    tkx::AnimatedModel().LoadMaterialPasses(CStr("modelDiffuse"), m_passes);
    for (int variant = 0; variant < tkx::MaterialPass::COUNT; ++variant) {
        ASSERT_NE(nullptr, m_passes[size_t(variant)].effect) << variant;
        EXPECT_TRUE(m_passes[size_t(variant)].effect->IsValid()) << variant;
    }

    // Each channel times 0.75 of light, times twice the light map's 128 / 255.
    const uint32_t centre = DrawLitQuad(m_passes[tkx::MaterialPass::PLAIN].effect);
    const int expected[3] = {145, 96, 48};
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(expected[channel], int(centre >> (16 - 8 * channel) & 0xFF), 3) << "channel " << channel;
}

// The mask's red, green and blue weigh the colour matrix's first three rows; what the mask leaves
// keeps the diffuse map as it is.
TEST_F(ModelDiffuseEffectGlTest, TheMaskedEffectTintsItsDiffuseMapByTheRowsItsMaskPicks)
{
    tkx::AnimatedModel().LoadMaterialPasses(CStr("modelMask"), m_passes);
    for (int variant = 0; variant < tkx::MaterialPass::COUNT; ++variant) {
        ASSERT_NE(nullptr, m_passes[size_t(variant)].effect) << variant;
        EXPECT_TRUE(m_passes[size_t(variant)].effect->IsValid()) << variant;
    }
    tkx::IEffect* effect = m_passes[tkx::MaterialPass::PLAIN].effect;
    EXPECT_STREQ("Painted", effect->GetTechnique(effect->GetTechniqueIndex()).name.c_str());
    const D3DMATRIX colours = {{{1, 0, 0, 1}, {0, 0.5f, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}}};
    effect->SetMatrix(kMaskColors, &colours);

    struct Case {
        uint32_t mask;
        int expected[3];  // the untinted 145, 96, 48 times the tint
    };
    const Case cases[] = {
        {0xFF000000u, {145, 96, 48}},  // no mask: untinted
        {0xFFFF0000u, {145, 0, 0}},    // the first row
        {0xFF00FF00u, {0, 48, 48}},    // the second row
        {0xFF0000FFu, {72, 48, 24}},   // the third row
        {0xFF800000u, {145, 48, 24}},  // half the first row, half untinted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask);
        if (m_mask >= 0)
            m_device->ReleaseTexture(m_mask);
        m_mask = -1;
        const std::string path = m_folder.Write("mask" + std::to_string(&c - cases) + ".dds",
                                                texgen::MakeArgbDds(4, 4, [&c](int, int) { return c.mask; }));
        ASSERT_GE(m_device->LoadTexture(&m_mask, CStr(path.c_str()), 2), 0);
        effect->SetTexture(kMaskMap, m_mask);
        const uint32_t centre = DrawLitQuad(effect);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(c.expected[channel], int(centre >> (16 - 8 * channel) & 0xFF), 3) << "channel " << channel;
    }
}

TEST_F(ModelDiffuseEffectGlTest, TheTreeEffectBuildsAllFourVariantsWithRoomForFiftyInstances)
{
    ASSERT_TRUE(m_device->GetFeature(tkx::FEATURE_INSTANCING));
    ASSERT_TRUE(SceneGraph::AreShadowMapsAvailable());
    tkx::AnimatedModel().LoadMaterialPasses(CStr("tree"), m_passes);
    for (int variant = 0; variant < tkx::MaterialPass::COUNT; ++variant) {
        tkx::IEffect* effect = m_passes[size_t(variant)].effect;
        ASSERT_NE(nullptr, effect) << variant;
        EXPECT_TRUE(effect->IsValid()) << variant;
        EXPECT_EQ(effect->GetTechnique(effect->GetTechniqueIndex()).name, CStr("TreeTech")) << variant;
        EXPECT_EQ(effect->GetTechnique(effect->GetTechniqueIndex()).maxInstances, 50) << variant;
    }
}

}  // namespace
