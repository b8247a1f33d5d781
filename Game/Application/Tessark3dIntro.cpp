// The intro videos, the start of the game after them, and the game's video entry.
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/WndStation.h"
#include "Engine/video/VideoPlayer.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiWindows_kq/MainMenu.h"
#include "GameLogic/ProfileManager.h"
#include "dxrender9/IDevice.h"
#include "sound/ISoundManager.h"

namespace {

// The switch is tested with HasSwitch and its value read with GetSwitch in StartGame, where it
// replaces the change to the main menu.
constexpr const char* kMapSwitch = "-map";

}  // namespace

void CTessark3d::PostInit()
{
    IntroStep();
}

// PlayVideo runs this as a bare callback, without an object, so the game is fetched through
// GetGame, and nothing happens when there is none.
void CTessark3d::IntroStep()
{
    if (CTessark3d* game = GetGame())
        game->PlayNextIntro();
}

// Each video's end runs the next step, so the videos play in order and the game starts after the
// last one; a path that does not play ends its step at once.
void CTessark3d::PlayNextIntro()
{
    // Both conditions are read anew at every step, so turning autoPlayVideo off during a video
    // skips the remaining ones and starts the game.
    if (CVAR(autoPlayVideo).GetB() && m_introCount < kIntroVideoCount) {
        if (m_device)
            m_device->EnableThreadSafeGuard(true);
        tkx::WaitForRenderThread();
        if (m_device && IsSystemCursor())
            m_device->ShowCursor(false);
        if (m_rootWnd)
            m_rootWnd->ShowCursor(false);
        const CStr path = CVAR(video0)[m_introCount].GetS();
        // The count must go up before PlayVideo. An empty or failing path runs IntroStep inside
        // that call and re-enters this method; with the old count it would try the same path again
        // without end. If video 0 fails, the nested call sees a count of 1 and starts video 1, and
        // this outer call then just returns.
        ++m_introCount;
        PlayVideo(path, &CTessark3d::IntroStep);
        return;
    }
    if (m_device)
        m_device->EnableThreadSafeGuard(false);
    SetSystemCursor(CVAR(r_dxcursor).GetB());
    if (m_rootWnd)
        m_rootWnd->ShowCursor(false);
    StartGame();
    // StartGame has several early returns, and the guard comes back on here after each of them.
    if (m_device)
        m_device->EnableThreadSafeGuard(true);
}

void CTessark3d::StartGame()
{
    ai::ProfileManager* profiles = ai::GetProfileManager();
    if (!profiles) {
        tkx::LogLine(tkx::LOG_ERROR, "CTessark3d::InitMedia error - cannot instantiate ProfileManager object");
        return;
    }
    profiles->Init();
    tkx::Vector<CStr> names;
    profiles->GetProfileNames(names);
    // An empty profile list opens the new-profile window whatever ui_requestProfileOnLaunch says;
    // the setting matters only when there are profiles to choose from.
    if (m_uiManager) {
        if (names.empty())
            m_uiManager->ShowWindow(IW_WND_NEW_PROFILE, true, true, true, true, nullptr);
        else if (CVAR(ui_requestProfileOnLaunch).GetB())
            m_uiManager->ShowWindow(IW_WND_CHANGE_PROFILE, true, true, true, true, nullptr);
    }
    // The level is started through the console's own map command: a switch value of town runs
    // "/map town". The return keeps the main menu mode from being set on top of that level.
    if (m_commandLine.HasSwitch(kMapSwitch)) {
        if (m_console)
            m_console->ExecuteCommand(CStr("/map ") + m_commandLine.GetSwitch(kMapSwitch));
        return;
    }
    ChangeMode(tkx::ImpulseRecord(IM_MODE_MAINMENU, true, -1, uint32_t(0), uint32_t(0)));
}

// The callback runs exactly once at the end of the step: later, through SetVideoPlaying, when the
// video starts, and otherwise before this method returns. A caller must therefore be ready for it
// to run inside the call. It may be null.
int CTessark3d::PlayVideo(const CStr& path, VideoCallback callback)
{
    if (m_sound && !path.IsEmpty())
        m_sound->PauseAll(true);
    int result = kVideoNoPath;
    // This test comes before the one for the path, so an empty path during a running video gives
    // kVideoAlreadyPlaying and not kVideoNoPath.
    if (m_videoPlayer && m_videoPlayer->Poll()) {
        tkx::LogLine(tkx::LOG_INFO, "Warning: video is already playing");
        result = kVideoAlreadyPlaying;
    } else if (!path.IsEmpty()) {
        // The guard stays off while a started video runs, because the successful branch returns
        // early. The step that follows the video turns it on again; a failed start falls through
        // to the line below that does so.
        if (m_device)
            m_device->EnableThreadSafeGuard(false);
        ClearScreen();
        if (m_videoPlayer && m_videoPlayer->Play(path.c_str())) {
            SetVideoPlaying(callback);
            return kVideoStarted;
        }
        tkx::LogLine(tkx::LOG_INFO, CStr("Error: couldn't load video '") + path + "'");
        result = kVideoNotLoaded;
    }
    if (m_device)
        m_device->EnableThreadSafeGuard(true);
    if (callback)
        callback();
    return result;
}

// Undoes for a script's video what PlayVideo set up: the guard goes back on and the paused sounds
// resume. Both happen before the interface is looked at, so they do not depend on a manager or a
// main menu being there.
void CTessark3d::OnScriptVideoEnd()
{
    CTessark3d* game = GetGame();
    if (!game)
        return;
    if (game->m_device)
        game->m_device->EnableThreadSafeGuard(true);
    if (game->m_sound)
        game->m_sound->PauseAll(false);
    IUiManager* manager = game->m_uiManager;
    if (!manager)
        return;
    // The main menu gives the mouse back, which the video took.
    ref_ptr<Wnd> menu;
    manager->GetWindow(menu, IW_MAIN_MENU);
    if (auto* mainMenu = dynamic_cast<MainMenu*>(menu.get()))
        mainMenu->RestoreCursor();
}
