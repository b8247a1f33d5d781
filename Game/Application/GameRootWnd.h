// The game's root window: the engine's root window whose class is the game application's
// ("CTessark3d", parent "Application"), whose cursor is the crosshair, whose once-a-frame
// preparation runs the station's deferred work and then the game's own, which tells the game
// when its cursor is shown or hidden and hands the events no window took to the game's
// application messages.
#pragma once
#include "Engine/ui/ApplicationRootWnd.h"

class CTessark3d;

class GameRootWnd final : public ApplicationRootWnd {
public:
    explicit GameRootWnd(CTessark3d& game);

    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;

    tkx::Cursor* GetCursor() const override;
    void ProcessDeferred() override;
    void ShowCursor(bool show) override;
    int OnUnhandledEvent(const tkx::ApplicationEvent& event) override;

private:
    CTessark3d& m_game;
};
