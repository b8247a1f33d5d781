/*
 * Plays window sounds through the interface server, answering -1 without one, and looks the sound
 * manager up afresh at each stop, which does nothing while there is none.
 */
#include "Engine/ui/GfxServerWndSounds.h"

#include "Engine/tkxapp.h"
#include "Engine/ui/GfxServer.h"
#include "sound/ISoundManager.h"

int GfxServerWndSounds::PlaySound(const CStr& name, const bool* looped)
{
    return m_server ? m_server->PlaySound(name, looped) : -1;
}

void GfxServerWndSounds::StopSound(int handle)
{
    if (tkx::ISoundManager* manager = tkx::APP0 ? tkx::APP0->GetSoundManager() : nullptr)
        manager->StopChannel(handle);
}
