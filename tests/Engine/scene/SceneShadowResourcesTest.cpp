// The shadow technique and the shadow, projector, light, sprite and contour resources that each
// scene graph makes with the device of the recording backend and the demo effect files.
#include "Engine/scene/SceneGraph.h"

#include "Engine/scene/SceneDrawDoubles.h"
#include "Engine/scene/ShaderFolder.h"
#include "dxrender9/RecordingDeviceFixture.h"
#include "dxrender9/TexMan.h"
#include "dxrender9/effects/EffectImpl.h"

#include <gtest/gtest.h>

#include <memory>

// A namespace of its own: the test programs compile their files in batches.
namespace sceneshadowtest {

using scenetest::FakeWorld;

// Decides the technique from the console variables and the device's features, and puts the
// process back to projected shadows afterwards.
class Technique {
public:
    // The members are initialised before the body runs, so both console variables already have
    // their new values when the detection reads them.
    Technique(tkx::IDevice* device, const char* shadowMaps, const char* depthTextures)
        : m_shadowMaps(CVAR(g_shadowMap), shadowMaps), m_depth(CVAR(g_shadowMapDepthTextures), depthTextures)
    {
        SceneGraph::DetectShadowSupport(device);
    }
    // The result of the detection is static and outlives this object, so restoring the variables
    // alone would not undo it. The body runs while the two members still hold their overrides,
    // hence a further override of g_shadowMap and a device without features for the new detection.
    // The members then restore the variables without detecting again.
    ~Technique()
    {
        test::CVarOverride off(CVAR(g_shadowMap), "no");
        scenetest::SceneDevice none;
        SceneGraph::DetectShadowSupport(&none);
    }

private:
    test::CVarOverride m_shadowMaps;
    test::CVarOverride m_depth;
};

TEST(SceneShadowTechnique, DetectionAndTheAnswersOfEachFrame)
{
    // Shadow maps need the variable, the PS20 feature, dsShadows and the weather together.
    // Projected shadows need dsShadows and the weather, and step in only where maps are not
    // available: the fifth case asks for maps but lacks PS20, so it gets projected ones.
    const struct {
        const char* shadowMap;
        bool ps20;
        const char* dsShadows;
        bool weather;
        bool maps, projected;
    } cases[] = {
        {"no", true, "yes", true, false, true},  {"no", true, "no", true, false, false},
        {"no", true, "yes", false, false, false}, {"yes", true, "yes", true, true, false},
        {"yes", false, "yes", true, false, true}, {"yes", true, "yes", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shadowMap) + (c.ps20 ? " ps20 " : " ") + c.dsShadows + (c.weather ? " sun" : ""));
        scenetest::SceneDevice device;
        if (c.ps20)
            device.features.insert(tkx::FEATURE_PS20);
        const Technique technique(&device, c.shadowMap, "yes");
        // Holds in each case, because the depth variable is "yes" but the device never gets
        // FEATURE_DEPTH_TEXTURES. The device after the loop has it and gives the opposite answer.
        EXPECT_FALSE(SceneGraph::AreDepthShadowMapsAvailable());
        // Set after the detection has run: dsShadows and the weather are read when the graph is
        // asked and need no new detection.
        test::CVarOverride shadows(CVAR(dsShadows), c.dsShadows);
        FakeWorld world;
        world.shadowVisibility = c.weather;
        EXPECT_EQ(c.maps, world.graph.UseShadowMaps());
        EXPECT_EQ(c.projected, world.graph.UseProjectedShadows());
    }
    scenetest::SceneDevice depth;
    depth.features = {tkx::FEATURE_PS20, tkx::FEATURE_DEPTH_TEXTURES};
    const Technique technique(&depth, "yes", "yes");
    EXPECT_TRUE(SceneGraph::AreDepthShadowMapsAvailable());
}

class SceneShadowResourcesTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        m_app = std::make_unique<testsupport::DeviceApplication>(m_device, "scene_tests.log");
    }
    // The graph goes first because its resources were made with the device that the application
    // wraps. After a failed SetUp both pointers are null and the resets do nothing.
    void TearDown() override
    {
        m_world.reset();
        m_app.reset();
    }
    // The technique must be decided before this call, since the new graph makes its resources to
    // suit it. The reference points into the graph, so it shows later changes and ends with
    // m_world.
    const ShadowResources& Make()
    {
        m_world = std::make_unique<FakeWorld>();
        return m_world->graph.GetShadowResources();
    }
    int Width(tkx::TexHandle handle)
    {
        int width = 0, height = 0;
        m_device->GetTextureSize(handle, &width, &height);
        return width;
    }
    // The cast is unchecked: the effect must not be null and must come from this backend.
    // Returning std::string copies the name out of the effect.
    std::string TechniqueOf(tkx::IEffect* effect)
    {
        return static_cast<tkx::EffectImpl*>(effect)->GetTechniqueName().c_str();
    }
    std::string Name(tkx::TexHandle handle)
    {
        CStr name;
        m_device->GetTextureName(handle, name);
        return name.c_str();
    }

    // Declared before m_world, so member destruction also takes the graph down before the
    // application.
    std::unique_ptr<testsupport::DeviceApplication> m_app;
    std::unique_ptr<FakeWorld> m_world;
};

TEST_F(SceneShadowResourcesTest, ProjectedShadowsMakeTheirTexturesAndEveryEffectLoads)
{
    // The effect files have to be in place before Make, because the graph loads its effects while
    // it is built.
    scenetest::ShaderFolder shaders;
    const Technique technique(m_device, "no", "yes");
    test::AssertRecorder asserts;
    const ShadowResources& r = Make();
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(asserts.texts().empty()) << asserts.texts().front();
    for (tkx::IEffect* effect : {r.lsProjectorShader, r.roadProjectorShader, r.objProjectorShader, r.treeProjectorShader,
                                 r.roadLightShader, r.lsLightShader, r.objectLightShader, r.treeLightShader,
                                 r.roadSpriteShader, r.landscapeSpriteShader, r.shadowShader, r.lsShadowShader,
                                 r.roadShadowShader, r.lsDetailShadowShader, r.roadDetailShadowShader,
                                 r.contourShader})
        EXPECT_NE(nullptr, effect);
    EXPECT_NE(nullptr, r.grassShadowVs);
    EXPECT_NE(nullptr, r.grassShadowPs);
    // Belongs to the shadow map technique, which is off here; for the same reason the four map
    // handles below stay -1, the value of a texture that was not made.
    EXPECT_EQ(nullptr, r.shadowmapShader);
    EXPECT_EQ("Tech1", TechniqueOf(r.blurShadowShader));
    EXPECT_EQ("Contour", TechniqueOf(r.contourShader));
    EXPECT_EQ("$TexShadow", Name(r.texShadow));
    EXPECT_EQ("$DetTexShadow", Name(r.detTexShadow));
    EXPECT_EQ("$TexBlurShadow", Name(r.texBlurShadow));
    EXPECT_EQ(512, Width(r.detTexShadow));
    EXPECT_EQ(D3DTEXF_LINEAR, m_device->GetTexMan().Entry(r.texBlurShadow)->mipFilter);
    for (tkx::TexHandle handle : {r.shadowMapColor0, r.shadowMapColor1, r.shadowMapDepth0, r.shadowMapDepth1})
        EXPECT_EQ(-1, handle);

    // Unchanged sizes keep every texture.
    const ShadowResources before = r;
    // Clears the calls recorded while the graph was built, so the counts below belong to
    // InitShadowTextures. The handles in before are a copy, whereas r follows the graph.
    Calls().Clear();
    m_world->graph.InitShadowTextures();
    EXPECT_EQ(0u, Calls().Count("CreateTexture"));
    EXPECT_EQ(before.texShadow, r.texShadow);
    EXPECT_EQ(before.detTexShadow, r.detTexShadow);
    EXPECT_EQ(before.texBlurShadow, r.texBlurShadow);
    EXPECT_EQ(D3DTEXF_LINEAR, m_device->GetTexMan().Entry(r.texBlurShadow)->mipFilter);

    // Only the detail size changed: the detail and blur textures are made again, without the
    // blur's mip filter; the light's shadow texture stays.
    test::CVarOverride detail(CVAR(detShadowTexSz), "256");
    m_world->graph.InitShadowTextures();
    // The call before this one made no texture, so both belong to the change of size. The blur
    // texture takes its width from the detail texture and shrinks from 512 to 256 with it.
    EXPECT_EQ(2u, Calls().Count("CreateTexture"));
    EXPECT_EQ(before.texShadow, r.texShadow);
    EXPECT_EQ(512, Width(r.texShadow));
    EXPECT_EQ(256, Width(r.detTexShadow));
    EXPECT_EQ(256, Width(r.texBlurShadow));
    EXPECT_EQ("$DetTexShadow", Name(r.detTexShadow));
    EXPECT_EQ("$TexBlurShadow", Name(r.texBlurShadow));
    EXPECT_EQ(D3DTEXF_NONE, m_device->GetTexMan().Entry(r.texBlurShadow)->mipFilter);
}

TEST_F(SceneShadowResourcesTest, ShadowMapsWithoutDepthTexturesUseTheColourMaps)
{
    scenetest::ShaderFolder shaders;
    const Technique technique(m_device, "yes", "no");
    // Stops the test if the detection did not choose shadow maps, since everything below would
    // then describe the other technique.
    ASSERT_TRUE(SceneGraph::AreShadowMapsAvailable());
    test::AssertRecorder asserts;
    const ShadowResources& r = Make();
    EXPECT_TRUE(asserts.texts().empty()) << asserts.texts().front();
    EXPECT_EQ(-1, r.shadowMapDepth0);
    EXPECT_EQ(-1, r.shadowMapDepth1);
    // Without depth textures the graph hands out the colour maps as its shadow maps.
    EXPECT_EQ(r.shadowMapColor0, m_world->graph.GetShadowMap0(false));
    EXPECT_EQ(r.shadowMapColor1, m_world->graph.GetShadowMap1(false));
    EXPECT_EQ(1024, Width(r.shadowMapColor0));
    EXPECT_EQ(D3DTADDRESS_CLAMP, m_device->GetTexMan().Entry(r.shadowMapColor0)->addressU);
    EXPECT_EQ("Tech2", TechniqueOf(r.blurShadowShader));
    EXPECT_NE(nullptr, r.shadowmapShader);
    EXPECT_NE(nullptr, r.contourShader);
    // These effects draw projected shadows and are not loaded for this technique; the two textures
    // that go with them stay at -1.
    for (tkx::IEffect* effect : {r.shadowShader, r.lsShadowShader, r.roadShadowShader})
        EXPECT_EQ(nullptr, effect);
    EXPECT_EQ(-1, r.texShadow);
    EXPECT_EQ(-1, r.detTexShadow);

    // A new size makes the maps again, with the wrap addressing of a new texture.
    Calls().Clear();
    m_world->graph.InitShadowTextures();
    EXPECT_EQ(0u, Calls().Count("CreateTexture"));
    test::CVarOverride size(CVAR(g_shadowMapSize), "512");
    m_world->graph.InitShadowTextures();
    // r refers to the graph's own struct, so it already holds the new handles. The blur texture
    // follows the map size here, not the detail size as with projected shadows.
    EXPECT_EQ(512, Width(r.shadowMapColor0));
    EXPECT_EQ(512, Width(r.texBlurShadow));
    EXPECT_EQ(D3DTADDRESS_WRAP, m_device->GetTexMan().Entry(r.shadowMapColor0)->addressU);
}

TEST_F(SceneShadowResourcesTest, AMissingEffectRaisesTheAssertionOfItsMemberAndStaysNull)
{
    // The files listed are the ones the folder leaves out.
    scenetest::ShaderFolder shaders({"contour.fx", "blurShadow.fx"});
    const Technique technique(m_device, "no", "yes");
    test::AssertRecorder asserts;
    const ShadowResources& r = Make();
    // The texts come in the order in which the effects are loaded, blur before contour, and not in
    // the order of the list above.
    EXPECT_EQ((std::vector<std::string>{"m_blurShadowShader", "m_contourShader"}), asserts.texts());
    EXPECT_EQ(nullptr, r.contourShader);
    EXPECT_EQ(nullptr, r.blurShadowShader);
    EXPECT_NE(nullptr, r.landscapeSpriteShader);
}

}  // namespace sceneshadowtest
