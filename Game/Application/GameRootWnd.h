// The game's root window: the engine's root window whose class is the game application's
// ("CTessark3d", parent "Application"), whose cursor is the crosshair, whose once-a-frame
// preparation runs the station's deferred work and then the game's own, which tells the game
// when its cursor is shown or hidden and hands the events no window took to the game's
// application messages. It also decides who owns the mouse in play: its focus goes to the main
// menu while that is open, and a capture given up returns to the root window itself (with the
// cursor back in the middle unless the still or chase camera aims with it).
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
    void OnSetFocus() override;
    // The previous capture.
    Wnd* SetCapture(Wnd* window) override;

private:
    CTessark3d& m_game;
};
