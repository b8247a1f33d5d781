// The game's root window: the engine's root window whose class is the game application's
// ("CTessark3d", parent "Application"), whose cursor is the crosshair, and whose once-a-frame
// preparation runs the station's deferred work and then the game's own.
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

private:
    CTessark3d& m_game;
};
