/*
 * Answers the music code from the game logic, the world and the interface manager at the moment of
 * each call. Where a source is absent the answer is false, null or an empty name.
 */
#include "Game/Application/MusicServices.h"

#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

bool ApplicationMusicServices::IsNetworkGame() const
{
    return ai::g_GameLogic && ai::g_GameLogic->IsNetworkGame();
}

IProfileParams* ApplicationMusicServices::GetCurProfile() const
{
    const ai::ProfileManager* profiles = ai::GetProfileManager();
    // One adapter serves all requests, so a pointer returned earlier follows the latest binding.
    // It is mutable because this const method rebinds it.
    m_profile.profile = profiles ? profiles->GetCurProfile() : nullptr;
    return m_profile.profile ? &m_profile : nullptr;
}

CStr ApplicationMusicServices::GetCurrentLevelName() const
{
    const WorldHolder* holder = m_game.GetWorldHolder();
    const World* world = holder ? holder->GetWorld() : nullptr;
    return world ? world->GetLevel().m_levelName : CStr();
}

const ILevelInfoManager* ApplicationMusicServices::GetLevelInfoManager() const
{
    IUiManager* manager = m_game.GetUiManager();
    return manager ? manager->GetLevelInfoManager() : nullptr;
}

bool ApplicationMusicServices::ProfileParams::GetParam(int id, tkx::AIParam& value) const
{
    // With no profile bound this is false and leaves the value untouched.
    return profile && profile->GetParam(id, value);
}

void ApplicationMusicServices::ProfileParams::SetParam(int id, const tkx::AIParam& value)
{
    if (profile)
        profile->SetParam(id, value);
}
