#include "Game/Natives/SoundNatives.h"

#include "Core/script/sArgStack.h"
#include "Game/Application/CTessark3d.h"
#include "Game/Natives/NativeArguments.h"

// The radio natives act on the radio manager that the local player holds as a child; no player of
// this build holds one, and without it they refuse.
int n_PauseRadio(sArgStack&)
{
    return kNativeRefused;
}

int n_ResumeRadio(sArgStack&)
{
    return kNativeRefused;
}

int n_PlayRadioSoundById(sArgStack&)
{
    return kNativeRefused;
}

int n_PlayCustomMusic(sArgStack& stack)
{
    NativeArguments in(stack);
    const char* name = nullptr;
    CTessark3d* game = GetGame();
    if (!in.CountIs(1) || !in.TakeString(name) || !game || !game->PlayMusic(CStr(name), true, false))
        return kNativeRefused;
    game->SetMusicIndex(CTessark3d::kCustomMusicIndex);
    return kNativeRan;
}

int n_StopPlayingCustomMusic(sArgStack& stack)
{
    NativeArguments in(stack);
    CTessark3d* game = GetGame();
    if (!in.CountIs(0) || !game)
        return kNativeRefused;
    game->SetMusicIndex(CTessark3d::kBlockMusicIndex);
    return kNativeRan;
}

int n_PlayVideo(sArgStack& stack)
{
    NativeArguments in(stack);
    const char* name = nullptr;
    CTessark3d* game = GetGame();
    if (!in.CountIs(1) || !in.TakeString(name) || !game)
        return kNativeRefused;
    game->PlayVideo(CStr(name), &CTessark3d::OnScriptVideoEnd);
    return kNativeRan;
}
