// The effect variants of a material, the shadow switches they depend on and the texture filter
// macros of the model shaders.
#include "Engine/skelModel/ModelFixture.h"

#include "Engine/skelModel/TextureFilterQuality.h"
#include "dxrender9/effects/IEffect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

using modeltest::ModelTest;
using tkx::AnimatedModel;
using tkx::MaterialPass;

// The adapter before Start: with or without instancing (vertex shader 3.0, or 2.0 without the
// instancing format), and g_shadowMap.
class ModelEffects : public ModelTest {
protected:
    // Does nothing, so the base SetUp does not run and a test can choose the adapter first. A test
    // calls Start itself before it uses the device.
    void SetUp() override {}
    void Start(bool instancing, bool shadowMap)
    {
        // The capabilities have to be in the profile before ModelTest::Start runs; the check at
        // the end of Start confirms that the device derived its instancing feature from them.
        m_profile.caps.VertexShaderVersion = instancing ? VertexShaderVersion(3, 0) : VertexShaderVersion(2, 0);
        // Ends the previous override before the next is made. Assignment alone would build the new
        // one first and destroy the old one afterwards, so the old destructor would run after the
        // new value was set.
        m_shadowMap.reset();
        m_shadowMap = Set(CVAR(g_shadowMap), shadowMap ? "1" : "0");
        ModelTest::Start();
        // An ASSERT in a helper leaves the helper alone: after a failure here the calling test
        // still runs on.
        ASSERT_EQ(instancing, m_device->GetFeature(tkx::FEATURE_INSTANCING));
    }
    // Kept as a member so that the setting outlasts Start; it ends with the next Start or with the
    // fixture.
    std::unique_ptr<test::CVarOverride> m_shadowMap;
};

TEST_F(ModelEffects, VariantsFollowTheDeviceTheShadowSwitchAndMaxInstances)
{
    struct Case {
        bool instancing, shadowMap;
        int maxInstances;
        // Indexed by variant number, where 1 stands for instancing and 2 for the shadow map:
        // variant 0 is plain, 1 instanced, 2 shadow map, 3 both.
        bool variants[4];
    };
    // The third row has both switches on but an effect limit of 0 instances, which removes
    // variants 1 and 3 just as a device without instancing does in the second row. Variant 0 is
    // expected in every row.
    const Case cases[] = {
        {true, false, 8, {true, true, false, false}},
        {false, true, 8, {true, false, true, false}},
        {true, true, 0, {true, false, true, false}},
        {true, true, 8, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "instancing " << c.instancing << ", shadow map " << c.shadowMap
                                          << ", max instances " << c.maxInstances);
        Start(c.instancing, c.shadowMap);
        WriteEffect("skin", c.maxInstances);
        std::array<MaterialPass, MaterialPass::COUNT> passes;
        AnimatedModel().LoadMaterialPasses(CStr("skin"), passes);
        for (int variant = 0; variant < MaterialPass::COUNT; ++variant) {
            const MaterialPass& pass = passes[size_t(variant)];
            // A variant that is not built has to leave both a null effect and an empty name, so
            // the two are checked together.
            EXPECT_EQ(c.variants[variant], pass.effect != nullptr) << variant;
            EXPECT_STREQ(c.variants[variant] ? "skin" : "", pass.effectName.c_str()) << variant;
            if (pass.effect) {
                EXPECT_EQ(0, pass.effect->GetTechniqueIndex()) << "the default technique";
            }
        }
        for (const modeltest::ModelTestDevice::EffectLoad& load : m_modelDevice->effectLoads) {
            EXPECT_EQ("data/shaders/skin.fx", load.file);
            // The switch lists are {}, {0}, {1} and {0, 1}, so a leading 0 marks an instanced
            // variant: {1} counts as not instanced, {0, 1} as instanced. The test for empty comes
            // first because front() on an empty vector is undefined.
            const bool instanced = !load.switches.empty() && load.switches.front() == 0;
            EXPECT_EQ(!instanced, load.autoParameters) << "option 1 for variants 0 and 2, 0 for 1 and 3";
        }
        // The passes own their effects, so they are released while the device still exists; the
        // count of live effects then has to be zero.
        for (MaterialPass& pass : passes)
            pass.Release();
        EXPECT_EQ(0u, LiveEffects());
        // Start runs once per row, so the fixture is taken down by hand in between. GoogleTest
        // calls TearDown once more after the body and by then finds m_device null.
        TearDown();
        m_device->Release();
        m_device = nullptr;
    }
}

TEST_F(ModelEffects, EachVariantCompilesWithItsSwitches)
{
    Start(true, true);
    WriteEffect("skin");
    std::array<MaterialPass, MaterialPass::COUNT> passes;
    AnimatedModel().LoadMaterialPasses(CStr("skin"), passes);
    using Switches = std::vector<int>;
    // Fatal, because the lines below index four entries. The loads are expected in variant order,
    // so entry 3 is the variant with both switches.
    ASSERT_EQ(4u, m_modelDevice->effectLoads.size());
    EXPECT_EQ((Switches{}), m_modelDevice->effectLoads[0].switches);
    EXPECT_EQ((Switches{0}), m_modelDevice->effectLoads[1].switches);
    EXPECT_EQ((Switches{1}), m_modelDevice->effectLoads[2].switches);
    EXPECT_EQ((Switches{0, 1}), m_modelDevice->effectLoads[3].switches);
    EXPECT_EQ(4u, LiveEffects());

    // Built again, each variant gives back the reference it replaces.
    AnimatedModel().LoadMaterialPasses(CStr("skin"), passes);
    for (MaterialPass& pass : passes) {
        // The one reference left belongs to the pass, so the Release that follows gives back the
        // last one.
        EXPECT_EQ(1, pass.effect->GetRefCount());
        pass.Release();
    }
    // Emptied so that any load found below can only come from the call with the empty name.
    m_modelDevice->effectLoads.clear();
    AnimatedModel().LoadMaterialPasses(CStr(), passes);
    EXPECT_TRUE(m_modelDevice->effectLoads.empty()) << "an empty name builds nothing";
}

// The game's own model effect on the recording device: one default technique that allows
// instancing, and all four variants.
TEST_F(ModelEffects, TheDiffuseModelEffectBuildsAllFourVariants)
{
    Start(true, true);
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    // Fatal, since building a std::string from a null pointer is undefined. Without the variable
    // the test fails; it is not skipped.
    ASSERT_NE(nullptr, source);
    // The files keep their relative paths in the test folder because a material name turns into a
    // path there: "modelDiffuse" is looked up as data/shaders/modelDiffuse.fx.
    for (const char* name : {"data/shaders/modelDiffuse.fx", "data/shaders/modelLit.fxh"}) {
        m_folder.Write(name, test::ReadWholeFile(std::string(source) + "/" + name));
        ASSERT_TRUE(m_working->Register(name));
    }
    std::array<MaterialPass, MaterialPass::COUNT> passes;
    AnimatedModel().LoadMaterialPasses(CStr("modelDiffuse"), passes);
    for (MaterialPass& pass : passes) {
        ASSERT_NE(nullptr, pass.effect);
        const tkx::EffectTechniqueInfo& technique = pass.effect->GetTechnique(pass.effect->GetTechniqueIndex());
        EXPECT_STREQ("Diffuse", technique.name.c_str());
        EXPECT_EQ(16, technique.maxInstances);
        EXPECT_FALSE(technique.useAlpha);
        pass.Release();
    }
}

TEST_F(ModelEffects, ShadowMapVariantsFollowTheShadowSwitch)
{
    Start(true, true);
    WriteEffect("skin");
    EXPECT_TRUE(SceneGraph::AreShadowMapsAvailable());
    // A local that lasts to the end of the test. It is destroyed before the fixture's m_shadowMap,
    // so the overrides of this variable end in the reverse order of their making.
    const auto off = Set(CVAR(g_shadowMap), "0");
    // Detection already ran with the switch on, as the check above shows, so it is repeated after
    // the change and before the variants are loaded.
    SceneGraph::DetectShadowSupport(m_device);
    std::array<MaterialPass, MaterialPass::COUNT> passes;
    AnimatedModel().LoadMaterialPasses(CStr("skin"), passes);
    EXPECT_EQ(nullptr, passes[MaterialPass::SHADOW_MAP].effect) << "variants follow the switch";
    for (MaterialPass& pass : passes)
        pass.Release();
}

TEST_F(ModelEffects, TextureFilterQualitySetsBothMacrosAndReloads)
{
    Start(true, false);
    struct Case {
        const char* setting;
        const char* minMag;
        const char* mip;
    };
    // Setting 0 gives the same pair as 4, the default checked at the end. It follows 5, so the mip
    // filter has to change back from Linear to Point.
    for (const Case& c : {Case{"3", "Anisotropic", "Linear"}, Case{"4", "Linear", "Point"}, Case{"5", "Linear", "Linear"},
                          Case{"0", "Linear", "Point"}}) {
        const auto setting = Set(CVAR(g_texturesFilter), c.setting);
        // Read before the call, so that exactly one reload is demanded although two macros are
        // set.
        const int reloads = m_modelDevice->shaderReloads;
        tkx::ApplyTextureFilterQuality();
        EXPECT_EQ(reloads + 1, m_modelDevice->shaderReloads) << c.setting;
        // Looking up a macro that was not set yields an empty string, so the comparison fails with
        // a readable message.
        std::map<std::string, std::string> macros;
        for (const tkx::ShaderMacro& macro : m_device->GetShaderMacros())
            macros[macro.name.c_str()] = macro.value.c_str();
        EXPECT_EQ(c.minMag, macros["MIN_MAG_FILTER"]) << c.setting;
        EXPECT_EQ(c.mip, macros["MIP_FILTER"]) << c.setting;
    }
    EXPECT_STREQ("4", CVAR(g_texturesFilter).GetDefault());
}

}  // namespace
