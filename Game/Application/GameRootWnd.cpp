/*
 * Routes the root window's focus, capture, cursor and per-frame work through the application
 * object, which it holds by reference. ProcessDeferred and ShowCursor run the engine's version
 * first and then tell the game, while OnSetFocus and SetCapture first choose which window gets the
 * focus or the mouse.
 */
#include "Game/Application/GameRootWnd.h"

#include "Core/ref_ptr.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"

// The application object is made by the entry point, never by its class name.
tkx::Class GameRootWnd::s_class = {"CTessark3d", sizeof(CTessark3d), nullptr, &ApplicationRootWnd::GetApplicationClass};

GameRootWnd::GameRootWnd(CTessark3d& game) : ApplicationRootWnd(game), m_game(game) {}

tkx::Cursor* GameRootWnd::GetCursor() const
{
    return m_game.GetCrosshair();
}

void GameRootWnd::ProcessDeferred()
{
    ApplicationRootWnd::ProcessDeferred();
    WndStation::ProcessDeferred();
    m_game.PrepareGameDataForRender();
}

void GameRootWnd::ShowCursor(bool show)
{
    ApplicationRootWnd::ShowCursor(show);
    m_game.OnCursorShown(show);
}

int GameRootWnd::OnUnhandledEvent(const tkx::ApplicationEvent& event)
{
    return m_game.OnAppMessage(event);
}

void GameRootWnd::OnSetFocus()
{
    IUiManager* manager = m_game.GetUiManager();
    ref_ptr<Wnd> menu;
    if (manager && manager->IsWindowOpen(IW_MAIN_MENU))
        manager->GetWindow(menu, IW_MAIN_MENU);
    // The comparison with this window keeps it from handing the focus to itself; without an open
    // menu the engine's own handling runs.
    if (menu && menu.get() != this)
        WndStation::SetFocus(menu.get());
    else
        ApplicationRootWnd::OnSetFocus();
}

Wnd* GameRootWnd::SetCapture(Wnd* window)
{
    IUiManager* manager = m_game.GetUiManager();
    const bool playing = m_game.GetGameMode() == CTessark3d::kGameModeGame;
    Wnd* previous = nullptr;
    // A null window means the capture is given up; unless a modal window is shown, the root takes
    // it.
    if (!window && !(manager && manager->IsModalShown())) {
        const GameCameraState& camera = m_game.GetGameCamera();
        const bool aimsWithCursor =
            camera.cameraMode == GameCameraState::kStillMode || camera.cameraMode == GameCameraState::kFollowMode;
        tkx::GameImpulse* impulses = m_game.GetImpulses();
        const bool lookingBack = playing && impulses && impulses->IsImpulseOn(IM_GAME_LOOK_BACK);
        if (!aimsWithCursor || lookingBack)
            m_game.WarpCursorToCentre();
        previous = ApplicationRootWnd::SetCapture(this);
    } else {
        previous = ApplicationRootWnd::SetCapture(window);
    }
    const Wnd* capture = GetCapture();
    // OnLookBackImpulse acts on its cursor only when the flag changes. Setting the flag first
    // makes the "off" record count as a change, so the cursor is shown again even if the view was
    // already forward.
    if ((!capture || capture == this) && playing) {
        m_game.GetGameCamera().lookingBack = true;
        m_game.OnLookBackImpulse(tkx::ImpulseRecord(IM_GAME_LOOK_BACK, false, -1, 0, 0, 0, 0));
    }
    m_game.UpdateCursorMode();
    return previous;
}
