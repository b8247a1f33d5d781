// The help of the main game interface (window 27): a help window whose title and text are those
// of its dialog, with HelpWnd's check box that switches automatic help off. The help manager
// shows it for the help "HELP_ID_MAIN_GAME_INTERFACE". Main thread only.
#pragma once
#include "Game/uiWindows/MiscWindows/HelpWnd.h"

class HelpInMainGameInterfaceWnd : public HelpWnd {
public:
    // A fresh window: nothing is taken from this one.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // HelpWnd's controls, then "wndHelpText" and "wndTitle"; false at once without HelpWnd's.
    bool Init() override;
    // Everything is the modal window's.
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override
    {
        return ModalWnd::OnEvent(sender, senderId, type, param);
    }

private:
    Wnd* m_wndHelpText = nullptr;
    Wnd* m_wndTitle = nullptr;
};
