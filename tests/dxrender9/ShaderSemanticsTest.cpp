/*
 * Checks the tables that map effect parameter names to ids and back, and the separate table of
 * compile switch names. No render device is brought up. The first test walks the whole parameter
 * table; the others pin single entries and failed lookups.
 */
#include "dxrender9/shaders/ShaderSemantics.h"

#include "dxrender9/shaders/EffectParams.h"

#include <gtest/gtest.h>

#include <string>

using namespace tkx;

TEST(ShaderSemantics, EveryNameRoundTripsAndEndsAreFixed)
{
    // The names are compared, not the ids, so a name listed twice in the table would still pass
    // this loop.
    for (int id = 0; id < kEffectParamCount; ++id)
        EXPECT_STREQ(g_EffectParamNames[id], GetEffectParamName(GetEffectParamId(g_EffectParamNames[id])));
    EXPECT_EQ(0, GetEffectParamId("WORLD_MATRIX"));
    EXPECT_EQ(48, GetEffectParamId("USER_FLOAT4x4_PARAM2"));
}

TEST(ShaderSemantics, NamesOutsideTheTablesGiveTheNotFoundValues)
{
    // Case and a trailing space count, and a compile switch is no effect parameter.
    for (const char* name : {"world_matrix", "", "WORLD_MATRIX ", "COMPILE_SUPPORT_SHADOWMAP"})
        EXPECT_EQ(kNoEffectParam, GetEffectParamId(name)) << '"' << name << '"';
    EXPECT_EQ(0, GetCompileSwitchId("COMPILE_INSTANCING_VERSION"));
    EXPECT_EQ(1, GetCompileSwitchId("COMPILE_SUPPORT_SHADOWMAP"));
    EXPECT_EQ(kNoCompileSwitch, GetCompileSwitchId("WORLD_MATRIX"));
}

TEST(ShaderSemantics, TheNamedIdsAreThePositionsOfTheirNames)
{
    const std::pair<int, const char*> cases[] = {
        {TOTAL_MATRIX, "TOTAL_MATRIX"},       {DIFFUSE_MAP_0, "DIFFUSE_MAP_0"},
        {GLOBAL_LIGHTMAP, "GLOBAL_LIGHTMAP"}, {SHADOWMAP1, "SHADOWMAP1"},
        {LIGHT_AMBIENT, "LIGHT_AMBIENT"},     {FOG_PLANE, "FOG_PLANE"},
        {VIEW_PLANE, "VIEW_PLANE"},           {TMP_LIGHT0_DIR, "TMP_LIGHT0_DIR"},
        {USER_FLOAT_PARAM, "USER_FLOAT_PARAM"}, {USER_FLOAT4x4_PARAM2, "USER_FLOAT4x4_PARAM2"},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(id, GetEffectParamId(name)) << name;
}
