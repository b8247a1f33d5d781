#include "Game/Application/GameRootWnd.h"

#include "Game/Application/CTessark3d.h"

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
