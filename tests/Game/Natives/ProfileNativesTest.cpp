// The visual-effect settings of the current profile and the time scale with its limits, from
// scripts.
#include "NativesFixture.h"

#include "Core/AIParam.h"
#include "Game/Natives/ProfileNatives.h"
#include "Game/Natives/TimeScaleNatives.h"

#include <limits>

namespace nativestest {
namespace {

// The tests use these ids to reach the profile's parameters directly, beside the natives. They
// have to match the ids the natives use, or a value written here would not show up in
// GetProfileBloom and its like.
constexpr int kMotionBlurParam = 11;
constexpr int kMotionBlurAlphaParam = 12;
constexpr int kBloomParam = 13;

class ProfileNatives : public PlayerNativesTest {
protected:
    // The base constructor has already made the game logic and its local player, so there is
    // something to select a profile in.
    ProfileNatives() { logic.SelectNewProfile("tester"); }

    // Dereferenced without a check, so it may be used only once a profile is selected, as the
    // constructor does.
    ai::Profile& Profile() { return *ai::GetCurrentProfile(); }
    // Reads a parameter past the natives, so a setter is not checked through its own getter. The
    // text is copied into the result before the local value goes out of scope.
    std::string Text(int id)
    {
        tkx::AIParam value;
        Profile().GetParam(id, value);
        return value.AsString().c_str();
    }
};

TEST_F(ProfileNatives, TheSwitchesAreOnOnlyForTheExactTextYes)
{
    const struct {
        const char* text;
        bool on;
    } cases[] = {{"yes", true}, {"Yes", false}, {"no", false}, {"1", false}};
    for (const auto& c : cases) {
        Profile().SetParam(kBloomParam, tkx::AIParam(CStr(c.text)));
        Profile().SetParam(kMotionBlurParam, tkx::AIParam(CStr(c.text)));
        // For "yes" the script becomes assert(GetProfileBloom() == 1), for the other texts it
        // compares with nil. Lua also turns a call without results into nil here, so both forms of
        // "off" pass.
        EXPECT_TRUE(Runs(std::string("assert(GetProfileBloom() == ") + (c.on ? "1" : "nil") + ")")) << c.text;
        EXPECT_TRUE(Runs(std::string("assert(GetProfileMotionBlur() == ") + (c.on ? "1" : "nil") + ")")) << c.text;
    }
    // 0.25 has an exact binary form, so the script can compare with == and needs no tolerance.
    Profile().SetParam(kMotionBlurAlphaParam, tkx::AIParam(0.25f));
    EXPECT_TRUE(Runs("assert(GetProfileMotionBlurAlpha() == 0.25)"));
}

TEST_F(ProfileNatives, TheSwitchesAreSetByBooleansOnly)
{
    EXPECT_TRUE(Runs("SetProfileBloom(true) SetProfileMotionBlur(false) SetProfileMotionBlurAlpha(0.5)"));
    EXPECT_EQ(Text(kBloomParam), "yes");
    EXPECT_EQ(Text(kMotionBlurParam), "no");
    tkx::AIParam alpha;
    Profile().GetParam(kMotionBlurAlphaParam, alpha);
    EXPECT_FLOAT_EQ(alpha.AsFloat(), 0.5f);
    // select('#', ...) counts the returned values: a refused call gives back none, and since Runs
    // succeeds it raises no Lua error either.
    EXPECT_TRUE(Runs("assert(select('#', SetProfileMotionBlur(1)) == 0)"));
    EXPECT_TRUE(Runs("assert(select('#', SetProfileBloom('no')) == 0)"));
    EXPECT_TRUE(Runs("assert(select('#', SetProfileMotionBlurAlpha(true)) == 0)"));
    // The values set at the start of the test are still there, so the three refused calls wrote
    // nothing.
    EXPECT_EQ(Text(kMotionBlurParam), "no");
    EXPECT_EQ(Text(kBloomParam), "yes");
}

// Uses the base fixture on purpose: the game logic and its player exist but no profile is
// selected, so -1 comes from the missing profile and not from the arguments.
TEST_F(PlayerNativesTest, WithoutAProfileTheSettingsAreRefused)
{
    EXPECT_EQ(Call(n_GetProfileBloom), -1);
    EXPECT_EQ(Call(n_GetProfileMotionBlurAlpha), -1);
    EXPECT_EQ(Call(n_SetProfileMotionBlur, true), -1);
    EXPECT_EQ(Call(n_SetProfileMotionBlurAlpha, 0.5f), -1);
}

TEST_F(NativesTest, TheTimeScaleAndItsLimits)
{
    EXPECT_TRUE(Runs("assert(GetMaxTimescale() == 2 and GetMinTimescale() == 0 and GetNormalTimescale() == 1)"));
    EXPECT_TRUE(Runs("SetMaxTimescale(4) SetMinTimescale(0.5) SetNormalTimescale(1.5) SetGameSpeed(0.75)"));
    EXPECT_FLOAT_EQ(game.GetMaxTimescale(), 4.0f);
    EXPECT_FLOAT_EQ(game.GetMinTimescale(), 0.5f);
    EXPECT_FLOAT_EQ(game.GetNormalTimescale(), 1.5f);
    EXPECT_FLOAT_EQ(tkx::g_Kernel->GetTimer()->GetTimeScale(), 0.75f) << "the limits bind nothing by themselves";
    // The getter takes no notice of surplus arguments, whatever their type.
    EXPECT_TRUE(Runs("assert(GetGameSpeed('any', 2) == 0.75)"));
    // The int 4 goes through the int overload of Push and is refused, while the 4 in the script
    // above is a Lua number and was accepted.
    EXPECT_EQ(Call(n_SetMaxTimescale, 4), -1) << "a float only";
}

// The timer turns the scale into whole milliseconds: a scale that is no number is refused.
TEST_F(NativesTest, ATimeScaleThatIsNoFiniteNumberIsRefused)
{
    // A known start value, so that the check after the loop can tell an untouched scale from a
    // changed one.
    tkx::g_Kernel->GetTimer()->SetTimeScale(1.0f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(Call(n_SetGameSpeed, bad), -1);
        EXPECT_EQ(Call(n_SetNormalTimescale, bad), -1);
        // The sign adds negative infinity to the cases; a negated NaN is still NaN.
        EXPECT_EQ(Call(n_SetMaxTimescale, -bad), -1);
    }
    // In Lua 0/0 gives NaN and 1/0 infinity without an error, so the bad values really reach the
    // natives.
    EXPECT_TRUE(Runs("SetGameSpeed(0/0) SetNormalTimescale(1/0)"));
    EXPECT_FLOAT_EQ(tkx::g_Kernel->GetTimer()->GetTimeScale(), 1.0f);
    // 1 and 2 are the values the game starts with, as the test above shows, so none of the refused
    // calls stored anything.
    EXPECT_FLOAT_EQ(game.GetNormalTimescale(), 1.0f);
    EXPECT_FLOAT_EQ(game.GetMaxTimescale(), 2.0f);
}

}  // namespace
}  // namespace nativestest
