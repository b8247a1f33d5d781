#include "dxrender9/shaders/ShaderSemantics.h"

#include <gtest/gtest.h>

#include <string>

using namespace tkx;

TEST(ShaderSemantics, EveryNameRoundTripsAndEndsAreFixed)
{
    for (int id = 0; id < kEffectParamCount; ++id)
        EXPECT_STREQ(g_EffectParamNames[id], GetEffectParamName(GetEffectParamId(g_EffectParamNames[id])));
    EXPECT_EQ(0, GetEffectParamId("WORLD_MATRIX"));
    EXPECT_EQ(48, GetEffectParamId("USER_FLOAT4x4_PARAM2"));
}

TEST(ShaderSemantics, NamesOutsideTheTablesGiveTheNotFoundValues)
{
    for (const char* name : {"world_matrix", "", "WORLD_MATRIX ", "COMPILE_SUPPORT_SHADOWMAP"})
        EXPECT_EQ(kNoEffectParam, GetEffectParamId(name)) << '"' << name << '"';
    EXPECT_EQ(0, GetCompileSwitchId("COMPILE_INSTANCING_VERSION"));
    EXPECT_EQ(1, GetCompileSwitchId("COMPILE_SUPPORT_SHADOWMAP"));
    EXPECT_EQ(kNoCompileSwitch, GetCompileSwitchId("WORLD_MATRIX"));
}
