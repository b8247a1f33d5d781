// Game modes: the mode requests, the main-menu level, the world holder, the pause of the game
// clock and the small game-state queries.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/timer/Timer.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/WndStation.h"
#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/World/GameWorldServices.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "sound/ISoundManager.h"

namespace {

constexpr int k3dSoundGroup = 2;
constexpr int kDifficultyParam = 15;

// The phases of the cinematic sequence in which a mode request acts.
bool IsCinematicEnding(int phase)
{
    return phase == Cinematic::CINE_END_FADE || phase == Cinematic::CINE_ENDING || phase == Cinematic::CINE_IDLE;
}

}  // namespace

// Stores both modes and announces the change with the new and the previous game mode. A control
// mode of -1 means that it takes the number of the game mode, which relies on both enumerations
// agreeing from kGameModeGame to kGameModeInitialization. Outside that range -1 is stored as it
// is.
void CTessark3d::SetGameMode(int gameMode, int controlMode)
{
    const int previous = m_gameMode;
    const bool followsGameMode = gameMode >= kGameModeGame && gameMode <= kGameModeInitialization;
    m_gameMode = gameMode;
    m_controlMode = controlMode == -1 && followsGameMode ? gameMode : controlMode;
    // Sent after both fields are set, so a receiver that asks for the modes finds the new pair.
    SendEvent(AE_GAME_MODE_CHANGED, m_gameMode, previous);
}

// Carries out a mode request. The result is false only when play was asked for from the main menu
// and StartPlayingFromMenu refused; a request that is switched off, or has no effect, still counts
// as handled.
bool CTessark3d::ChangeMode(const tkx::ImpulseRecord& request)
{
    if (!request.m_on)
        return true;
    // The steps below can unload levels and destroy the world, so the render thread is waited for
    // first.
    tkx::WaitForRenderThread();
    const int impulse = request.m_impulse;
    // Before its fade-out a cinematic only moves on; from then on the request acts.
    const bool cinematicEnding = m_cinematic && IsCinematicEnding(m_cinematic->GetState());
    // This test precedes the main-menu test, so a request for the menu during a running cinematic
    // also just advances it. Without a cinematic object the phase counts as not ending.
    if (m_gameMode == kGameModeCinematic && impulse != IM_MODE_CINEMATIC && !cinematicEnding) {
        AdvanceCinematicPhase();
        CinematicStep(0.0f);
        return true;
    }
    // A request for the menu while already in it passes this test, finds no case below and changes
    // nothing, so the menu level is not loaded twice.
    if (m_gameMode != kGameModeMainMenu && impulse == IM_MODE_MAINMENU) {
        ReturnToMainMenu();
        return true;
    }
    if (m_gameMode == kGameModeMainMenu && impulse == IM_MODE_GAME && !StartPlayingFromMenu())
        return false;
    switch (impulse) {
    case IM_MODE_GAME_MENU:
        // The picture for the saves is taken before the event that announces the game menu is
        // posted.
        CaptureGameForSaves();
        PostEvent(AE_GAME_MENU);
        break;
    case IM_MODE_CINEMATIC:
        StartCinematic();
        break;
    case IM_MODE_GAME:
        SetGameMode(kGameModeGame, CS_VEHICLE);
        if (m_rootWnd) {
            m_rootWnd->ShowCursor(true);
            m_rootWnd->SetCapture(nullptr);
        }
        break;
    default:
        break;
    }
    return true;
}

void CTessark3d::CaptureGameForSaves()
{
    // Pictures are taken only in a local game in progress, not in cinematics, the main menu or
    // network games.
    if (m_gameMode != kGameModeGame || RunningNetworkGame() || !m_uiManager)
        return;
    if (SavesManager* saves = m_uiManager->GetSavesManager())
        saves->CaptureScreenshot();
}

// Takes the game down in order: music, level, network statistics windows, network session. Only
// then does it switch the mode, load the menu level and show the menu.
void CTessark3d::ReturnToMainMenu()
{
    StopMusic();
    if (m_gameInited)
        UnloadLevel(false, true);
    if (m_uiManager)
        for (int window : {IW_WND_TEAM_DEATH_MATCH_STATS, IW_WND_DEATH_MATCH_STATS, IW_WND_TEAM_FOR_JOIN})
            m_uiManager->ShowWindow(window, false, false, false, false, nullptr);
    if (ai::INetwork* network = RunningNetworkGame())
        network->Shutdown();
    SetGameMode(kGameModeMainMenu, CS_MAINMENU);
    SetMusicIndex(kMainMenuMusicIndex);
    // A paused game has a time scale of 0, which would freeze the menu. The saved scale is reset
    // too, so that a later ResumeGame brings back normal speed and not the speed of the game that
    // was left.
    tkx::g_Kernel->GetTimer()->SetTimeScale(m_timescaleNormal);
    m_timeScaleBeforePause = m_timescaleNormal;
    EnableRender(true);
    // Without a menu level the world is not needed, so it is released. StartPlayingFromMenu
    // creates it again through GameInit.
    if (!LoadMainMenuLevel())
        GameDone();
    if (m_uiManager) {
        m_uiManager->ShowInterface(true, false);
        m_uiManager->ShowWindow(IW_MAIN_MENU, true, false, false, false, nullptr);
    }
    if (m_rootWnd) {
        m_rootWnd->ShowCursor(true);
        m_rootWnd->SetCapture(nullptr);
    }
}

// The menu's level goes only once a level to play is known: without one the menu stays.
bool CTessark3d::StartPlayingFromMenu()
{
    const CStr level = CVAR(levFileName).GetS();
    if (level.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "No level to play: levFileName is empty, the main menu stays");
        return false;
    }
    if (m_uiManager)
        m_uiManager->ShowWindow(IW_MAIN_MENU, false, false, false, false, nullptr);
    UnloadMainMenuLevel();
    // The world still exists if the menu had a level; if the menu ran without one, GameDone has
    // removed it.
    if (!m_gameInited)
        GameInit();
    BeginLoadingScreen();
    if (!LoadLevel(level, false, true, false, nullptr, nullptr, 0))
        return false;
    if (m_rootWnd)
        m_rootWnd->SetCapture(nullptr);
    SetGameMode(kGameModeGame, CS_VEHICLE);
    return true;
}

// DoNotLoadMainmenuLevel keeps the menu without its level (and black).
int CTessark3d::LoadMainMenuLevel()
{
    // m_noMainMenuLevel is also set below when the level is not found or fails to load, so later
    // returns to the menu do not try again. UnloadMainMenuLevel reads the same flag to know that
    // there is nothing to unload.
    if (m_noMainMenuLevel || m_blackMainMenu)
        return 0;
    const CStr path = CVAR(mainMenuLevelName).GetS();
    if (!tkx::g_Kernel->GetFileServer()->FileExists(path.c_str())) {
        tkx::LogLine(tkx::LOG_INFO, "Could not find main menu level...");
        m_noMainMenuLevel = true;
        return 0;
    }
    if (!m_gameInited)
        GameInit();
    BeginLoadingScreen();
    if (!LoadLevel(path, false, true, false, nullptr, nullptr, 0)) {
        tkx::LogLine(tkx::LOG_INFO, "Could not load main menu level...");
        m_noMainMenuLevel = true;
        return 0;
    }
    // Forced: the variable is read-only, and the menu itself must never be saved.
    CVAR(levFileName).SetFromString("", true);
    return 1;
}

void CTessark3d::UnloadMainMenuLevel()
{
    if (!m_noMainMenuLevel)
        UnloadLevel(false, true);
}

// Callers check m_gameInited first. A second call would replace the services while the existing
// world holder, which was built with them, is still alive.
bool CTessark3d::GameInit()
{
    m_worldServices = std::make_unique<GameWorldServices>(*this);
    auto holder = std::make_unique<WorldHolder>(m_worldServices->Get());
    holder->CreateWorld();
    // The holder becomes visible to the application only once its world has been created.
    m_worldHolder = std::move(holder);
    m_gameInited = true;
    return true;
}

int CTessark3d::GameDone()
{
    m_gameInited = false;
    // The holder goes before the services it was given, the reverse of the order in GameInit.
    m_worldHolder.reset();
    m_worldServices.reset();
    CVAR(levFileName).SetFromString("Empty", true);
    return 1;
}

void CTessark3d::PauseGame()
{
    // A second pause must not get through: it would save the scale 0 set by the first, and
    // ResumeGame would then leave the clock stopped. With a scale of 1, the first call saves 1 and
    // sets 0, and ResumeGame sets 1 again.
    if (m_paused || m_gameMode == kGameModeMainMenu)
        return;
    if (CVAR(snd_Enable).GetB() && m_sound)
        m_sound->PauseGroup(k3dSoundGroup, true);
    tkx::Timer* timer = tkx::g_Kernel->GetTimer();
    m_timeScaleBeforePause = timer->GetTimeScale();
    timer->SetTimeScale(0.0f);
    m_paused = true;
}

void CTessark3d::ResumeGame()
{
    if (!m_paused)
        return;
    tkx::g_Kernel->GetTimer()->SetTimeScale(m_timeScaleBeforePause);
    if (CVAR(snd_Enable).GetB() && m_sound)
        m_sound->PauseGroup(k3dSoundGroup, false);
    m_paused = false;
}

int CTessark3d::GetDifficultyLevel()
{
    const ai::ProfileManager* profiles = ai::GetProfileManager();
    const ai::Profile* profile = profiles ? profiles->GetCurProfile() : nullptr;
    tkx::AIParam value;
    // Without a profile manager, a current profile or a stored value the difficulty is 0.
    return profile && profile->GetParam(kDifficultyParam, value) ? value.AsInt() : 0;
}

bool CTessark3d::IsCameraAiming()
{
    return m_gameMode == kGameModeGame && !m_gameCamera.lookingBack;
}

int CTessark3d::ShowModalMessage(const CStr& caption, const CStr& text, int flags, bool pauseGame)
{
    if (!m_uiManager)
        return ShowMsgBox(caption, text, flags, pauseGame);
    return m_uiManager->ShowMsgBox(caption, text, flags, pauseGame);
}

void CTessark3d::OnCursorShown(bool shown)
{
    // The interface manager decides which modes count as playing. Without one they are the game
    // and the cinematic; in other modes the cursor change is not announced.
    const bool playing = m_uiManager ? m_uiManager->IsMenuGameMode(m_gameMode)
                                     : m_gameMode == kGameModeGame || m_gameMode == kGameModeCinematic;
    if (playing)
        SendEvent(AE_CURSOR_SHOWN, shown ? 1 : 0);
}
