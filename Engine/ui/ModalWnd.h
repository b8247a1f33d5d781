// ModalWnd is the base of every dialog that runs modally: message boxes, menus and the game's
// dialogs. WndStation::DoModal runs it in a nested application loop until it ends; the dialog
// handles Tab (next tab stop, Shift+Tab the previous one), Enter (presses its default button)
// and Escape (ends with 3) itself, and ends with the id of a child 1, 2 or 3 that reports a
// click (1 ok or yes, 2 no, 3 cancel).
#pragma once
#include "Engine/ui/Wnd.h"

class ModalWnd : public Wnd {
public:
    // Answer ids: the results a dialog ends with.
    static constexpr int kAnswerOk = 1;
    static constexpr int kAnswerNo = 2;
    static constexpr int kAnswerCancel = 3;

    ModalWnd();
    // Ends the modal state with 0 while the station still holds the window as modal.
    ~ModalWnd() override;

    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool OnKey(int keyCode, int scanCode, bool down) override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;

    // Called by WndStation::DoModal before the window is activated.
    virtual bool OnBeginModal() { return true; }
    // Posts event 39; the station ends the modal state when it dispatches it.
    virtual bool EndModal(int result);
    // Called by WndStation::EndModalNow before the window leaves the modal stack.
    virtual void OnEndModal(int) {}
    // False makes the station ignore event 39.
    virtual bool CanEndModal() { return true; }
};
