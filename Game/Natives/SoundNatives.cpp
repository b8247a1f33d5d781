/*
 * Lets scripts steer the player's radio, the music and videos. The radio natives reach their
 * manager through LocalRadio on each call, while the music and video natives go to the game
 * application. Custom music is tracked by the application's music index: starting a piece sets the
 * custom index, and stopping it only sets the block index back.
 */
#include "Game/Natives/SoundNatives.h"

#include "Core/script/sArgStack.h"
#include "Game/Application/CTessark3d.h"
#include "Game/Natives/NativeArguments.h"
#include "Game/Natives/NativeTargets.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/RadioManager.h"

namespace {

// The radio manager that the local player holds as a child; without it the radio natives refuse.
ai::RadioManager* LocalRadio()
{
    ai::Obj* player = GetLocalPlayer();
    // The object container is needed for the lookup below, and the kind test is what permits the
    // cast to Player.
    if (!ai::theObjects || !player || !player->IsKindOf(ai::Player::StaticClass()))
        return nullptr;
    ai::Obj* radio = ai::theObjects->GetEntityByObjId(static_cast<ai::Player*>(player)->GetRadioManagerId());
    // The id may lead to no object or to one of another kind, so both are tested before the cast.
    return radio && radio->IsKindOf(ai::RadioManager::StaticClass()) ? static_cast<ai::RadioManager*>(radio) : nullptr;
}

}  // namespace

int n_PauseRadio(sArgStack&)
{
    ai::RadioManager* radio = LocalRadio();
    if (!radio)
        return kNativeRefused;
    radio->SetEnabled(false);
    return kNativeRan;
}

int n_ResumeRadio(sArgStack&)
{
    ai::RadioManager* radio = LocalRadio();
    if (!radio)
        return kNativeRefused;
    radio->SetEnabled(true);
    return kNativeRan;
}

int n_PlayRadioSoundById(sArgStack& stack)
{
    NativeArguments in(stack);
    int id = 0;
    ai::RadioManager* radio = LocalRadio();
    if (!radio || !in.CountIs(1) || !in.TakeInteger(id))
        return kNativeRefused;
    radio->PlaySample(id);
    return kNativeRan;
}

int n_PlayCustomMusic(sArgStack& stack)
{
    NativeArguments in(stack);
    const char* name = nullptr;
    CTessark3d* game = GetGame();
    // PlayMusic stands last in the chain, so it runs only once everything else fits, and its
    // failure refuses the call too.
    if (!in.CountIs(1) || !in.TakeString(name) || !game || !game->PlayMusic(CStr(name), true, false))
        return kNativeRefused;
    // Set only after the music has started, so a piece that can't be played leaves the previous
    // index in force.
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
