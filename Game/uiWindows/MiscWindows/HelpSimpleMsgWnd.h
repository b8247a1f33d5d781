// The help window of a help text (window 26): the help manager hands it the text's id, and the
// window shows the interface string of the id as its text and the string of the id followed by
// the manager's title suffix ("_title") as its title, with HelpWnd's check box that switches
// automatic help off when the help offers it. A text missing from the string table shows the
// table's missing-string text. Main thread only.
#pragma once
#include "Game/uiWindows/MiscWindows/HelpWnd.h"

class HelpSimpleMsgWnd : public HelpWnd {
public:
    // A fresh window: nothing is taken from this one.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // HelpWnd's controls, then "wndHelpText" and "wndTitle".
    bool Init() override;
    // The texts are emptied; 1.
    bool Done(int) override;

    // The text and title of the id (both empty for an empty id); offerDisable is the check
    // box's flag. Nothing while the window is not valid.
    void SetMessage(bool offerDisable, const CStr& textId);

private:
    Wnd* m_wndHelpText = nullptr;
    Wnd* m_wndTitle = nullptr;
};
