#include "Engine/landscape/Landscape.h"
#include "Engine/world/World.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/StandaloneDevice.h"
#include "Core/cvar/EngineConfig.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/GlTestEnvironment.h"
#include "support/TestLog.h"
#include "support/world/WorldEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The demo shaders and the shore effect compile and link on the OpenGL device.
TEST(LandscapeOnGl, ConstructionLoadsEveryDemoShaderWithoutAssertion)
{
    testlog::Open();
    tkx::StandaloneDevice standalone(64, 64, "landscape test");
    REQUIRE_GL(standalone.Get(), standalone.Error());
    testsupport::PinLoadedLibraries();
    test::WorldEnvironment environment(standalone.Get());
    ASSERT_TRUE(environment.HasShaders()) << "SKIDRAIL_SOURCE_DIR";
    test::AssertRecorder asserts;
    {
        // Every variant: the light computed by the vertex stage, and the shadow-map pairs.
        test::CVarOverride light(CVAR(g_calcLsLight), "yes");
        test::CVarOverride shadows(CVAR(g_shadowMap), "yes");
        World world{WorldServices()};
        const Landscape::Shaders& s = world.GetLandscape().GetShaders();
        const bool ps20 = world.GetLandscape().UsesPs20();
        EXPECT_TRUE(s.solidVs[0] && s.solidPs[0] && s.zPassVs && s.zPassPs);
        EXPECT_EQ(!ps20, s.detailVs && s.detailPs);
        for (int variant = 0; variant < 2; ++variant)
            EXPECT_EQ(ps20, s.combinedVs[variant] && s.combinedPs[0][variant] && s.combinedPs[1][variant] &&
                                s.combinedPs[2][variant])
                << variant;
        EXPECT_NE(nullptr, world.GetLandscape().GetShoresShader());
        EXPECT_TRUE(s.solidVs[1] && s.solidPs[1]);
    }
    // The light from the lightmap, without shadow maps.
    World unlit{WorldServices()};
    EXPECT_TRUE(asserts.texts().empty()) << asserts.texts().front();
}

}  // namespace
