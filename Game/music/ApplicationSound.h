// The application's sound manager, which every user of sound reads from the application object;
// null without an application or while sound is not set up.
#pragma once
#include "Engine/tkxapp.h"

inline tkx::ISoundManager* ApplicationSound()
{
    return tkx::APP0 ? tkx::APP0->GetSoundManager() : nullptr;
}
