// The base of the help windows (26 and 27): a modal window that may offer, beside its text, a
// check box ("checkDisableAutoHelp", with its frame "checkDisableAutoHelp_emboss" and its label
// "lblDisableAutoHelp") that switches automatic help off. The box shows only while automatic
// help is on and the help was shown with allowDisable; closing the window with the box ticked
// switches automatic help off (HelpManager). A dialog that lacks one of the three controls gives
// a window without the box.
#pragma once
#include "Engine/ui/ModalWnd.h"

class CheckWnd;

class HelpWnd : public ModalWnd {
public:
    HelpWnd();
    ~HelpWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The box and its companions show the current setting.
    bool OnAttach() override;
    // The box's choice is written back.
    bool OnDetach() override;
    // Binds the three controls once; false when one is missing.
    bool Init() override;

    // Whether this showing may offer the box; a window on screen updates it at once.
    void SetAllowDisableAutoHelp(bool allow);
    bool IsDisableAutoHelpAllowed() const { return m_allowDisable; }
    void UpdateAutoHelpControls();
    void ApplyDisableAutoHelp(bool disable);

private:
    HelpWnd(const HelpWnd&) = delete;
    bool IsValid() const { return HasStateFlag(kStateValid); }

    CheckWnd* m_check = nullptr;
    Wnd* m_emboss = nullptr;
    Wnd* m_label = nullptr;
    bool m_allowDisable = false;
};
