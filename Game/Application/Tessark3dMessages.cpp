// The game's application messages, which the root window hands over, and the settings that the
// current profile keeps: mouse sensitivity, the axis flips and the keyboard layout.
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/GfxServer.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/music/BlockMusicManager.h"
#include "Game/music/RadioEngine.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/PassageData.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "input_di8/IInput.h"

#include <cmath>

namespace {

// OnAppMessage compares these numbers with event.m_type in one switch. Two equal case labels would
// not compile, but the ids used only in kMessageSounds have no such guard: if one of them equalled
// a case label, its sound would silently stop playing.
enum GameMessage : int {
    AE_MESSAGE_BOX_CALLED = 66550,
    AE_MUSIC_TYPE = 66554,
    AE_PLAYER_MONEY_ADDED = 66559,
    AE_RADIO_MESSAGE = 66560,
    AE_PROFILE_SETTINGS = 66572,
    AE_TELEPORTED = 66577,
    AE_GUN_IN_SLOT = 66578,
    AE_NETWORK_GAME_OVER = 66579,
    AE_FUEL_ADDED = 66580,
    AE_HEALTH_ADDED = 66581,
    AE_DURABILITY_ADDED = 66582,
};

// The profile parameters of the settings.
enum SettingParam : int {
    // ReloadProfileSettings reads under these ids and the setters below write under them. A
    // changed number would leave the settings of existing profiles behind under the old id.
    kMouseSensitivityParam = 4,
    kMouseYFlipParam = 5,
    kMouseXFlipParam = 6,
    kInputLanguageParam = 8,
};

struct MessageSound {
    int message;
    const char* sound;
};

// Messages whose whole effect here is one sound. OnAppMessage looks here only in its default
// branch, so a row for a message that has its own case would never be reached.
constexpr MessageSound kMessageSounds[] = {
    {AE_TELEPORTED, "SOUND_TELEPORTATION"},   {AE_GUN_IN_SLOT, "SOUND_GUN_IN_SLOT"},
    {AE_FUEL_ADDED, "SOUND_ADD_FUEL"},        {AE_HEALTH_ADDED, "SOUND_ADD_HEALTH"},
    {AE_DURABILITY_ADDED, "SOUND_ADD_DURABILITY"},
};

// Input reaches the interface through the station, never through this hook.
bool IsInputEvent(int type)
{
    switch (type) {
    case tkx::AE_KEY_DOWN:
    case tkx::AE_KEY_UP:
    case tkx::AE_MOUSE_MOVE:
    case tkx::AE_LBUTTON:
    case tkx::AE_RBUTTON:
    case tkx::AE_MBUTTON:
    case tkx::AE_MOUSE_WHEEL:
    case tkx::AE_MOUSE_MOVE_ON_UI:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The interface manager gets the first look at each message that is not input, and a nonzero
// answer from it ends the handling. Otherwise the message is acted on here and the result is 0,
// whether or not anything was done.
int CTessark3d::OnAppMessage(const tkx::ApplicationEvent& event)
{
    if (m_uiManager && !IsInputEvent(event.m_type))
        if (const int taken = m_uiManager->OnAppMessage(&event))
            return taken;
    // The meaning of the two numbers depends on the message: p1 is a music type for AE_MUSIC_TYPE
    // and an amount for AE_PLAYER_MONEY_ADDED.
    const int p1 = event.m_payload.i[0], p2 = event.m_payload.i[1];
    switch (event.m_type) {
    case AE_MAIN_MENU:
    case AE_BACK_TO_MAIN_MENU:
        if (m_uiManager)
            for (int window : {IW_ESC_MENU, IW_DEATH_MENU})
                m_uiManager->ShowWindow(window, false, false, false, false, nullptr);
        // While a cinematic runs that has not reached its ending, this request only moves the
        // cinematic on, so one message need not lead to the menu. The result is not used.
        ChangeMode(tkx::ImpulseRecord(IM_MODE_MAINMENU, true, -1, uint32_t(0), uint32_t(0)));
        break;
    case ai::AE_NEXT_MAP:
        if (ai::g_PassageData && m_console)
            m_console->ExecuteCommand(CStr("/nextmap ") + ai::g_PassageData->GetMapName());
        break;
    case AE_MESSAGE_BOX_CALLED:
        tkx::LogLine(tkx::LOG_INFO, "MessageBox called");
        break;
    case AE_MUSIC_TYPE:
        // The manager refuses a type it does not know, with its assertion.
        if (m_blockMusic)
            m_blockMusic->SetMusicType(p1);
        break;
    case AE_PLAYER_MONEY_ADDED:
        // Only a gain is heard: 50 plays the sound, while 0 or -50 stays silent.
        if (p1 > 0)
            PlayInterfaceSound("SOUND_ADD_PLAYER_MONEY");
        break;
    case AE_RADIO_MESSAGE:
        if (m_radio)
            m_radio->PostMessage(p1, p2, event.m_text);
        break;
    case AE_PROFILE_SETTINGS:
        ReloadProfileSettings();
        break;
    case AE_NETWORK_GAME_OVER:
        OnNetworkGameOver();
        break;
    default:
        for (const MessageSound& sound : kMessageSounds)
            if (sound.message == event.m_type)
                PlayInterfaceSound(sound.sound);
        break;
    }
    return 0;
}

void CTessark3d::PlayInterfaceSound(const char* name)
{
    if (m_uiServer)
        m_uiServer->PlaySound(name, nullptr);
}

void CTessark3d::OnNetworkGameOver()
{
    // The mode changes even without an interface manager; only the windows depend on one.
    SetGameMode(kGameModeGame, CS_NET_GAME_OVER);
    if (!m_uiManager)
        return;
    // Hiding comes first, since it would otherwise take the statistics window away again.
    m_uiManager->HideAllWindows();
    const ai::INetwork* network = ai::g_GameLogic ? ai::g_GameLogic->GetNetwork() : nullptr;
    // With no network, or with 0 or 1 teams, the plain statistics are shown; from 2 teams on, the
    // team statistics.
    const bool teams = network && network->GetTeamCount() > 1;
    m_uiManager->ShowWindow(teams ? IW_WND_TEAM_DEATH_MATCH_STATS : IW_WND_DEATH_MATCH_STATS, true, false, true, false,
                            nullptr);
}

// The setters store the values again in the profile they came from.
void CTessark3d::ReloadProfileSettings()
{
    const ai::Profile* profile = ai::GetCurrentProfile();
    if (!profile)
        return;
    if (m_impulses)
        m_impulses->LoadFromProfile();
    // One value serves all the reads below, so it may be used only after a GetParam that returned
    // true; otherwise it could still hold the previous setting.
    tkx::AIParam value;
    // A stored NaN or infinity is passed over and the current sensitivity stays.
    if (profile->GetParam(kMouseSensitivityParam, value) && std::isfinite(value.AsFloat()))
        SetMouseSensitivity(value.AsFloat());
    if (profile->GetParam(kMouseYFlipParam, value))
        SetMouseYAxisFlip(value.AsInt() != 0);
    if (profile->GetParam(kMouseXFlipParam, value))
        SetMouseXAxisFlip(value.AsInt() != 0);
    if (profile->GetParam(kInputLanguageParam, value) && m_input) {
        // Other numbers, such as 2, leave the layout as it is. The layout is set on the input
        // directly, so unlike the settings above it is not stored again.
        const int language = value.AsInt();
        if (language == 0 || language == 1)
            m_input->SetInputLanguage(language);
    }
}

// Without a current profile nothing is stored, and the setting lasts only as long as the
// application holds it.
void CTessark3d::StoreProfileParam(int id, const tkx::AIParam& value)
{
    if (ai::Profile* profile = ai::GetCurrentProfile())
        profile->SetParam(id, value);
}

void CTessark3d::SetMouseSensitivity(float sensitivity)
{
    // The qualified name is needed, as a plain call would call this method again without end. The
    // value is then read back, so the profile gets the setting in force, not the argument.
    tkxApplication::SetMouseSensitivity(sensitivity);
    StoreProfileParam(kMouseSensitivityParam, tkx::AIParam(GetMouseSensitivity()));
}

void CTessark3d::SetMouseYAxisFlip(bool flip)
{
    tkxApplication::SetMouseYAxisFlip(flip);
    StoreProfileParam(kMouseYFlipParam, tkx::AIParam(GetMouseYAxisFlip() ? 1 : 0));
}

void CTessark3d::SetMouseXAxisFlip(bool flip)
{
    tkxApplication::SetMouseXAxisFlip(flip);
    StoreProfileParam(kMouseXFlipParam, tkx::AIParam(GetMouseXAxisFlip() ? 1 : 0));
}

void CTessark3d::SwitchInputLanguage()
{
    tkxApplication::SwitchInputLanguage();
    // The layout to store is known only after the switch, and only the input can tell it.
    if (m_input)
        StoreProfileParam(kInputLanguageParam, tkx::AIParam(m_input->GetInputLanguage()));
}
