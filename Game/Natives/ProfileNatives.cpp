/*
 * Connects script calls to numbered parameters of the current profile. The two on/off effects
 * share GetSwitch and SetSwitch and differ only in the parameter id; the alpha has its own pair
 * because it is a float. Setters check the arguments and the profile before they write, and
 * getters look for the profile before they push, so a refused call leaves both profile and output
 * untouched.
 */
#include "Game/Natives/ProfileNatives.h"

#include "Core/AIParam.h"
#include "Core/script/sArgStack.h"
#include "Game/Natives/NativeArguments.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

namespace {

// The profile parameters of the visual effects.
constexpr int kMotionBlurParam = 11;
constexpr int kMotionBlurAlphaParam = 12;
constexpr int kBloomParam = 13;

// The switch's text is exactly "yes" when it is on.
int GetSwitch(sArgStack& stack, int id)
{
    const ai::Profile* profile = ai::GetCurrentProfile();
    if (!profile)
        return kNativeRefused;
    tkx::AIParam value;
    profile->GetParam(id, value);
    // A parameter holding any other text than the one SetSwitch writes for on reads as false.
    stack.PushOut().SetBool(value.AsString() == "yes");
    return kNativeRan;
}

int SetSwitch(sArgStack& stack, int id)
{
    NativeArguments in(stack);
    bool on = false;
    ai::Profile* profile = ai::GetCurrentProfile();
    // Evaluated left to right: the slot is taken only once the count is right, and the write below
    // is reached only when all three hold.
    if (!in.CountIs(1) || !in.TakeBool(on) || !profile)
        return kNativeRefused;
    // These words are what GetSwitch compares with, so the two functions must change together.
    profile->SetParam(id, tkx::AIParam(CStr(on ? "yes" : "no")));
    return kNativeRan;
}

}  // namespace

int n_GetProfileMotionBlur(sArgStack& stack)
{
    return GetSwitch(stack, kMotionBlurParam);
}

int n_GetProfileMotionBlurAlpha(sArgStack& stack)
{
    const ai::Profile* profile = ai::GetCurrentProfile();
    if (!profile)
        return kNativeRefused;
    tkx::AIParam value;
    profile->GetParam(kMotionBlurAlphaParam, value);
    // Pushed only here, after the profile test, because a refused native must give no result.
    stack.PushOut().SetFloat(value.AsFloat());
    return kNativeRan;
}

int n_GetProfileBloom(sArgStack& stack)
{
    return GetSwitch(stack, kBloomParam);
}

int n_SetProfileMotionBlur(sArgStack& stack)
{
    return SetSwitch(stack, kMotionBlurParam);
}

int n_SetProfileMotionBlurAlpha(sArgStack& stack)
{
    NativeArguments in(stack);
    float alpha = 0.0f;
    ai::Profile* profile = ai::GetCurrentProfile();
    if (!in.CountIs(1) || !in.TakeFloat(alpha) || !profile)
        return kNativeRefused;
    profile->SetParam(kMotionBlurAlphaParam, tkx::AIParam(alpha));
    return kNativeRan;
}

int n_SetProfileBloom(sArgStack& stack)
{
    return SetSwitch(stack, kBloomParam);
}
