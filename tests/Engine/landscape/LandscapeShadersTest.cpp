/*
 * Constructs whole worlds under different settings and checks which shaders, shores effect and
 * occlusion queries their landscape ends up with. The landscape is inspected straight after
 * construction, so overrides, file removals and the AssertRecorder all have to be in place before
 * the World is. The device belongs to the environment and outlives the worlds, so what one world
 * leaves on it can show up in the checks of the next.
 */
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Engine/landscape/Landscape.h"
#include "support/CVarOverride.h"
#include "dxrender9/CDevice.h"
#include "support/world/WorldTest.h"

namespace {

bool HasMacro(const tkx::CDevice* device, const char* name)
{
    for (const tkx::ShaderMacro& macro : device->GetShaderMacros())
        if (macro.name == name)
            return true;
    return false;
}

class LandscapeShadersTest : public test::WorldTest {
protected:
    void SetUp() override
    {
        if (!environment.HasShaders())
            GTEST_SKIP() << "SKIDRAIL_SOURCE_DIR names no repository with the landscape's shaders";
    }
};

TEST_F(LandscapeShadersTest, ConstructionLoadsTheSetOfTheChosenPathWithoutAssertion)
{
    const struct {
        const char* allowPs20;
        const char* shadowMap;
        bool combined;
        bool shadowVariants;
    } cases[] = {
        {"yes", "no", true, false},
        {"no", "no", false, false},
        {"yes", "yes", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("r_allowPS20 ") + c.allowPs20 + ", g_shadowMap " + c.shadowMap);
        // The overrides are declared before the world and so are destroyed after it: the world
        // lives its whole life under the chosen settings.
        test::CVarOverride allowPs20(CVAR(r_allowPS20), c.allowPs20);
        test::CVarOverride shadowMap(CVAR(g_shadowMap), c.shadowMap);
        test::AssertRecorder asserts;
        World other(doubles.Services());
        const Landscape& landscape = other.GetLandscape();
        // The streamed operand is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(asserts.texts().empty()) << asserts.texts().front();
        const Landscape::Shaders& s = landscape.GetShaders();
        EXPECT_TRUE(s.solidVs[0] && s.solidPs[0] && s.zPassVs && s.zPassPs);
        // The separate detail pair belongs to the path without combined shaders; with r_allowPS20
        // on, at least one of the two must be null.
        EXPECT_EQ(!c.combined, s.detailVs && s.detailPs);
        // A pixel stage for one, two and three land types.
        const auto combined = [&](int variant) {
            return s.combinedVs[variant] && s.combinedPs[0][variant] && s.combinedPs[1][variant] &&
                   s.combinedPs[2][variant];
        };
        EXPECT_EQ(c.combined, combined(0));
        EXPECT_EQ(c.shadowVariants, s.solidVs[1] && s.solidPs[1]);
        EXPECT_EQ(c.shadowVariants && c.combined, combined(1));
        EXPECT_EQ(c.combined, landscape.UsesPs20());
        EXPECT_NE(nullptr, landscape.GetShoresShader());
        for (int i = 0; i < Landscape::kOcclusionQueries; ++i)
            EXPECT_NE(nullptr, landscape.GetOcclusionQuery(i)) << i;
    }
}

TEST_F(LandscapeShadersTest, MissingFilesAssertTheirMembersAndStayNull)
{
    // The device shares what it loaded by file name: nothing may hold the files any more.
    world.reset();
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    files->RemoveFile("data/shaders/landscapeZpass.ps");
    files->RemoveFile("data/shaders/surf.fx");
    test::AssertRecorder asserts;
    World other(doubles.Services());
    // The whole list is compared, so the order counts too: the shores effect asserts before the
    // z-pass pixel shader.
    EXPECT_EQ((std::vector<std::string>{"m_shoresShader", "m_zPassPs"}), asserts.texts());
    EXPECT_EQ(nullptr, other.GetLandscape().GetShaders().zPassPs);
    EXPECT_NE(nullptr, other.GetLandscape().GetShaders().zPassVs);
    EXPECT_EQ(nullptr, other.GetLandscape().GetShoresShader());
}

TEST_F(LandscapeShadersTest, LightCalculationDefinesItsMacroForTheSet)
{
    tkx::CDevice* device = environment.Device();
    {
        test::CVarOverride light(CVAR(g_calcLsLight), "yes");
        World lit(doubles.Services());
        EXPECT_TRUE(lit.GetLandscape().CalculatesLight());
        EXPECT_TRUE(HasMacro(device, "CALCULATE_LANDSCAPE_LIGHT"));
    }
    // The lit world and its override are gone by now. A macro they left on the shared device would
    // still be found by the last check.
    World unlit(doubles.Services());
    EXPECT_FALSE(unlit.GetLandscape().CalculatesLight());
    EXPECT_FALSE(HasMacro(device, "CALCULATE_LANDSCAPE_LIGHT"));
}

}  // namespace
