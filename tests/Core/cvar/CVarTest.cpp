/*
 * Checks how a CVar turns text into a typed value, which text it reports afterwards and when it
 * refuses a change. A table of inputs drives one parameterised test; the remaining tests call Init
 * and then the setters, apart from one variable that is set without Init. Value, current text and
 * default text are checked separately, because a set can change the first two while the default
 * stays.
 */
#include "Core/cvar/CVar.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tkx::CVar;

struct TextCase {
    int kind;
    const char* input;
    int32_t value;  // GetI; for bools 1 or 0
    const char* text;
};

class CVarText : public testing::TestWithParam<TextCase> {};

TEST_P(CVarText, ConvertsByKind)
{
    const TextCase& c = GetParam();
    CVar variable;
    variable.Init("v", "", c.kind, tkx::CVAR_NORMAL);
    EXPECT_TRUE(variable.SetFromString(c.input, false));
    if (c.kind == tkx::CVAR_BOOL)
        EXPECT_EQ(variable.GetB(), c.value != 0);
    else
        EXPECT_EQ(variable.GetI(), c.value);
    EXPECT_STREQ(variable.GetS().c_str(), c.text);
}

// For ints, text with leading digits keeps its spelling (12abc gives 12), while text without
// digits gives 0 and reads back as a quoted space. Bool words keep their spelling, but numbers
// become true or false. Colours are clamped and packed with alpha in the top byte: 300 -5 10
// becomes 255 0 10 with alpha 255, hence 0xFFFF000A.
INSTANTIATE_TEST_SUITE_P(Cases, CVarText,
    testing::Values(
        TextCase {tkx::CVAR_BOOL, "YES", 1, "YES"},
        TextCase {tkx::CVAR_BOOL, "Yeah", 1, "Yeah"},
        TextCase {tkx::CVAR_BOOL, "2", 1, "true"},
        TextCase {tkx::CVAR_BOOL, "-1", 0, "false"},
        TextCase {tkx::CVAR_BOOL, "0", 0, "false"},
        TextCase {tkx::CVAR_BOOL, "maybe", 0, "false"},
        TextCase {tkx::CVAR_BOOL, "NONE", 0, "NONE"},
        TextCase {tkx::CVAR_BOOL, "nope", 0, "nope"},
        TextCase {tkx::CVAR_BOOL, "", 0, "false"},
        TextCase {tkx::CVAR_INT, "abc", 0, "\" \""},
        TextCase {tkx::CVAR_INT, "", 0, "\" \""},
        TextCase {tkx::CVAR_INT, "12abc", 12, "12abc"},
        TextCase {tkx::CVAR_INT, "  -7", -7, "  -7"},
        TextCase {tkx::CVAR_FLOAT, "x", 0, "\" \""},
        TextCase {tkx::CVAR_COLOR, "300 -5 10", static_cast<int32_t>(0xFFFF000Au), "255 0 10 255"},
        TextCase {tkx::CVAR_COLOR, "1 2 3 4", 0x04010203, "1 2 3 4"},
        TextCase {tkx::CVAR_COLOR, "", -1, "255 255 255 255"}));

TEST(CVar, FloatKeepsItsSuffixedText)
{
    CVar variable;
    variable.Init("g_shadowMapDist0", "30.f", tkx::CVAR_FLOAT, tkx::CVAR_NORMAL);
    EXPECT_FLOAT_EQ(variable.GetF(), 30.0f);
    EXPECT_STREQ(variable.GetS().c_str(), "30.f");
    EXPECT_STREQ(variable.GetDefault(), "30.f");
}

TEST(CVar, ReadOnlyChangesOnlyWhenForcedAndKeepsItsDefault)
{
    CVar variable;
    variable.Init("r_width", "1024", tkx::CVAR_INT, tkx::CVAR_READONLY);
    EXPECT_FALSE(variable.SetFromString("800", false));
    // SetInt reports no refusal, so the unchanged value and text below are the evidence.
    variable.SetInt(640, false);
    EXPECT_EQ(variable.GetI(), 1024);
    EXPECT_STREQ(variable.GetS().c_str(), "1024");

    EXPECT_TRUE(variable.SetFromString("800", true));
    EXPECT_EQ(variable.GetI(), 800);
    EXPECT_STREQ(variable.GetS().c_str(), "800");
    EXPECT_STREQ(variable.GetDefault(), "1024");
}

TEST(CVar, NumberSettersPrintTheirText)
{
    CVar number;
    number.Init("f", "0", tkx::CVAR_FLOAT, tkx::CVAR_NORMAL);
    number.SetFloat(0.5f, false);
    // The printed text has two decimals.
    EXPECT_STREQ(number.GetS().c_str(), "0.50");
    EXPECT_FLOAT_EQ(number.GetF(), 0.5f);

    CVar flag;
    flag.Init("b", "no", tkx::CVAR_BOOL, tkx::CVAR_NORMAL);
    flag.SetBool(true, false);
    EXPECT_TRUE(flag.GetB());
    EXPECT_STREQ(flag.GetS().c_str(), "true");
    EXPECT_STREQ(flag.GetDefault(), "no");

    CVar whole;
    whole.Init("i", "0", tkx::CVAR_INT, tkx::CVAR_NORMAL);
    whole.SetInt(-5, false);
    EXPECT_STREQ(whole.GetS().c_str(), "-5");
    // An int counts as true when above zero, not when merely nonzero: -5 is false, 3 is true.
    EXPECT_FALSE(whole.GetB());
    whole.SetInt(3, false);
    EXPECT_TRUE(whole.GetB());
    whole.SetInt(500, false);
    EXPECT_FLOAT_EQ(whole.GetF(), 500.0f);
}

TEST(CVar, UnknownKindBecomesString)
{
    CVar variable;
    variable.Init("s", "hello", 9, tkx::CVAR_NORMAL);
    EXPECT_EQ(variable.GetKind(), tkx::CVAR_STRING);
    EXPECT_STREQ(variable.GetS().c_str(), "hello");

    CVar unset;
    EXPECT_EQ(unset.GetKind(), 0);
    EXPECT_EQ(unset.GetDefault(), nullptr);
    // Without Init, the first set fixes the kind as string and supplies the default; the second
    // leaves that default alone.
    unset.SetFromString("first", false);
    EXPECT_EQ(unset.GetKind(), tkx::CVAR_STRING);
    unset.SetFromString("second", false);
    EXPECT_STREQ(unset.GetDefault(), "first");
}

}  // namespace
