/*
 * Reads and writes time scales for scripts. The game speed goes straight to the kernel timer,
 * while the three limits are members of the application, reached through PushLimit and StoreLimit
 * with a pointer to the getter or setter wanted. Every setter refuses infinities and NaN before
 * storing.
 */
#include "Game/Natives/TimeScaleNatives.h"

#include "Core/Kernel.h"
#include "Core/script/sArgStack.h"
#include "Core/timer/Timer.h"
#include "Game/Application/CTessark3d.h"
#include "Game/Natives/NativeArguments.h"

#include <cmath>

namespace {

using GetLimit = float (CTessark3d::*)() const;
using SetLimit = void (CTessark3d::*)(float);

int PushLimit(sArgStack& stack, GetLimit get)
{
    const CTessark3d* game = GetGame();
    if (!game)
        return kNativeRefused;
    // The member pointer picks the limit, so one body with one null test serves all three getters.
    stack.PushOut().SetFloat((game->*get)());
    return kNativeRan;
}

// The timer turns a scale into whole milliseconds, so a scale (or a limit, which the application
// makes the scale) that is no finite number is refused.
int StoreLimit(sArgStack& stack, SetLimit set)
{
    NativeArguments in(stack);
    float scale = 0.0f;
    CTessark3d* game = GetGame();
    // Takes a float slot only, unlike SetGameSpeed, which also accepts an int slot. The finite
    // test must follow TakeFloat, since until then scale still holds its initial 0.
    if (!in.CountIs(1) || !in.TakeFloat(scale) || !std::isfinite(scale) || !game)
        return kNativeRefused;
    (game->*set)(scale);
    return kNativeRan;
}

}  // namespace

int n_SetGameSpeed(sArgStack& stack)
{
    NativeArguments in(stack);
    float scale = 0.0f;
    if (!in.CountIs(1) || !in.TakeNumber(scale) || !std::isfinite(scale))
        return kNativeRefused;
    tkx::g_Kernel->GetTimer()->SetTimeScale(scale);
    return kNativeRan;
}

int n_GetGameSpeed(sArgStack& stack)
{
    stack.PushOut().SetFloat(tkx::g_Kernel->GetTimer()->GetTimeScale());
    return kNativeRan;
}

int n_GetMaxTimescale(sArgStack& stack)
{
    return PushLimit(stack, &CTessark3d::GetMaxTimescale);
}

int n_GetMinTimescale(sArgStack& stack)
{
    return PushLimit(stack, &CTessark3d::GetMinTimescale);
}

int n_GetNormalTimescale(sArgStack& stack)
{
    return PushLimit(stack, &CTessark3d::GetNormalTimescale);
}

int n_SetMaxTimescale(sArgStack& stack)
{
    return StoreLimit(stack, &CTessark3d::SetMaxTimescale);
}

int n_SetMinTimescale(sArgStack& stack)
{
    return StoreLimit(stack, &CTessark3d::SetMinTimescale);
}

int n_SetNormalTimescale(sArgStack& stack)
{
    return StoreLimit(stack, &CTessark3d::SetNormalTimescale);
}
