// The splash dialog (window 25, opened from the main menu's "About"): a modal window whose
// buttons 300100 to 300102 open one of the project's web addresses (the interface strings
// "Dustrover URL", "Pell URL" and "Orlet URL") in the system's browser and close it; 300110 only
// closes it. Becoming active stops the music and, with sound on, every playing sound. An
// address opens only when its string exists and is an http or https address. Main thread only.
#pragma once
#include "Engine/ui/ModalWnd.h"

class ButtonWnd;

class DemoSplashWnd : public ModalWnd {
public:
    static constexpr int kCloseButton = 300110;

    DemoSplashWnd() = default;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Binds "btnVostel"; without it the window is invalid (an error line), its buttons still work.
    bool Init() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    bool OnActivate(bool active) override;

    // The address of the button's string; empty for another button or a missing string.
    static CStr AddressOfButton(int controlId);

private:
    DemoSplashWnd(const DemoSplashWnd&) = delete;

    ButtonWnd* m_btnVostel = nullptr;
};
