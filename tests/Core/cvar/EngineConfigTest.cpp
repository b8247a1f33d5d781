/*
 * Checks that the engine configuration holds its full set of uniquely named variables with the
 * expected defaults. Tests that count or change variables build their own EngineConfig, while the
 * defaults are read through the CVAR macro from the kernel's configuration. One value is also read
 * before main, to show that the kernel's configuration can be used that early.
 */
#include "Core/cvar/EngineConfig.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using tkx::CVar;
using tkx::EngineConfig;

// Read during static initialisation, before main: the kernel's configuration already exists.
const int g_widthBeforeMain = CVAR(r_width).GetI();

// The set drops repeated names while count does not, so the two agree only when no name occurs
// twice. The three arrays are walked separately because GetVariables does not list their elements.
std::set<std::string> AllNames(const EngineConfig& config, int& count)
{
    std::set<std::string> names;
    count = 0;
    auto add = [&](const CVar& variable) {
        names.insert(variable.GetName().c_str());
        ++count;
    };
    for (const CVar* variable : config.GetVariables())
        add(*variable);
    for (const CVar& variable : config.video0)
        add(variable);
    for (const CVar& variable : config.markerColor)
        add(variable);
    for (const CVar& variable : config.shaderMacro)
        add(variable);
    return names;
}

TEST(EngineConfig, HoldsEveryVariableOnce)
{
    const EngineConfig config;
    // The arrays supply the other 28 variables: 305 + 28 = 333.
    EXPECT_EQ(config.GetVariables().size(), 305u);
    int count = 0;
    const std::set<std::string> names = AllNames(config, count);
    EXPECT_EQ(count, 333);
    EXPECT_EQ(names.size(), 333u);
    EXPECT_EQ(names.count("video00"), 1u);
    EXPECT_EQ(names.count("shaderMacro7"), 1u);
    EXPECT_EQ(names.count("markerColor15"), 1u);
    EXPECT_EQ(names.count("mt_render_in_separate_thread"), 1u);
}

TEST(EngineConfig, DefaultsAfterKernelConstruction)
{
    EXPECT_EQ(g_widthBeforeMain, 1024);
    EXPECT_EQ(CVAR(r_width).GetI(), 1024);
    EXPECT_TRUE(CVAR(r_width).IsReadOnly());
    EXPECT_TRUE(CVAR(mt_render_in_separate_thread).GetB());
    EXPECT_FALSE(CVAR(mt_allow_render_in_separate_thread).GetB());
    EXPECT_FALSE(CVAR(timer_fixedtimestep).GetB());
    EXPECT_EQ(CVAR(timer_timestepvalue).GetI(), 40);
    EXPECT_EQ(CVAR(r_fullScreen).GetKind(), tkx::CVAR_BOOL);
    EXPECT_FALSE(CVAR(r_depthBias).IsReadOnly());

    // The cast avoids comparing a negative int: with alpha 255 on top, the packed colour has its
    // sign bit set. The text order is red, green, blue, alpha.
    EXPECT_EQ(static_cast<uint32_t>(CVAR(g_contourColor).GetI()), 0xFFFF0000u);
    EXPECT_STREQ(CVAR(g_contourColor).GetS().c_str(), "255 0 0 255");
    EXPECT_EQ(static_cast<uint32_t>(CVAR(markerColor1).GetI()), 0x00000080u);
    EXPECT_STREQ(CVAR(markerColor1).GetS().c_str(), "0 0 128 0");
    // markerColor1 is another name for element 1 of the array, not a copy, so a change through
    // either is seen by both.
    EXPECT_EQ(&CVAR(markerColor1), &CVAR(markerColor)[1]);
    EXPECT_STREQ(CVAR(video00).GetS().c_str(), "data/video/logovostel.wmv");
    EXPECT_STREQ(CVAR(video03).GetS().c_str(), "");
    EXPECT_STREQ(CVAR(shaderMacro3).GetName().c_str(), "shaderMacro3");

    EXPECT_FLOAT_EQ(CVAR(g_overlaySlopeScale).GetF(), -0.1f);
    EXPECT_STREQ(CVAR(g_overlaySlopeScale).GetS().c_str(), "-0.1f");
    EXPECT_STREQ(CVAR(g_overlaySlopeScale).GetDefault(), "-0.1f");
    EXPECT_FLOAT_EQ(CVAR(fadingTimeBeforeNextMap).GetF(), 2.0f);
    EXPECT_STREQ(CVAR(weather_PathToTextures).GetS().c_str(), "data\\weatherTexs\\");
    EXPECT_STREQ(CVAR(mainMenuLevelName).GetS().c_str(), "data\\maps\\MainMenu.ssl");
}

TEST(EngineConfig, ForcedSetChangesValueAndTextButNotTheDefault)
{
    // A local configuration keeps the forced 800 away from the kernel's r_width, which the
    // defaults test expects to be 1024.
    EngineConfig config;
    EXPECT_FALSE(config.r_width.SetFromString("800", false));
    EXPECT_EQ(config.r_width.GetI(), 1024);
    EXPECT_TRUE(config.r_width.SetFromString("800", true));
    EXPECT_EQ(config.r_width.GetI(), 800);
    EXPECT_STREQ(config.r_width.GetS().c_str(), "800");
    EXPECT_STREQ(config.r_width.GetDefault(), "1024");
}

}  // namespace
