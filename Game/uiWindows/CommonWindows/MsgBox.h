// The game's message box: a modal window with an optional title, an optional message and none
// to three buttons (window ids 1, 2, 3), sized to its texts and centred on the interface
// screen. Its look comes from one template box in the interface's window items (window 28):
// the first box that initialises copies its own window tree into a pattern that every box
// shares, and each box the interface manager shows (IUiManager::ShowMsgBox) is rebuilt from that
// pattern with its texts and button set, so the dialog fixes the gaps and margins of every box.
// The pattern goes with the last box.
//
// The result of a box is the id of the button clicked; Enter clicks the default button; Escape
// answers 1 in a one-button box, 2 in a two-button box and 3 otherwise. Main thread only.
#pragma once
#include "Engine/ui/ModalWnd.h"

class ButtonWnd;
class LineWnd;

class MsgBox : public ModalWnd {
public:
    static constexpr int kButtonCount = 3;
    // The button sets (the style's low two bits).
    static constexpr int kNoButtons = 0, kOneButton = 1, kTwoButtons = 2, kThreeButtons = 3;

    MsgBox();
    // Destroys the bound controls, attached or not, and the pattern with the last box.
    ~MsgBox() override;

    // A fresh box: nothing is taken from this one.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Binds the controls, makes the shared pattern from this box the first time and lays the
    // empty box out (only the frame and the background stay attached).
    bool Init() override;
    // A cancel (3) becomes 1 in a one-button box and 2 in a two-button box.
    bool EndModal(int result) override;
    // Builds a fresh box from the pattern with the texts and the button set; false for a box
    // already made or set up, and without a pattern. A test double of the box overrides it.
    virtual bool Setup(const CStr& message, const CStr& title, int style);

    // The live boxes, and the pattern they share (null before the first box initialised).
    static int GetInstanceCount() { return s_instanceCount; }
    static const Wnd* GetPattern() { return s_pattern; }

private:
    bool BindControls();
    bool MakePattern();
    int ButtonSet() const { return m_style & 3; }
    // The layout's steps (MsgBoxLayout.cpp).
    void Layout();
    void AttachControls();
    CVector2 MeasureText(const CStr& text, const Wnd* control, const char* patternName) const;
    CVector2 MeasureButtonRow(float gap) const;
    void PlaceControls(float width, const CVector2& title, const CVector2& message, const CVector2& buttons,
                       float gap);
    float BoxHeight() const;
    void MoveToScreen(float width, float height);
    void Attach(Wnd* control);
    bool IsAttached(const Wnd* control) const;
    void DestroyControls();

    Wnd* m_wndTitle = nullptr;
    Wnd* m_wndMsg = nullptr;
    LineWnd* m_wndUpLine = nullptr;
    LineWnd* m_wndDownLine = nullptr;
    ButtonWnd* m_buttons[kButtonCount] = {};
    Wnd* m_wndFrame = nullptr;
    Wnd* m_wndBg = nullptr;
    int m_style = kNoButtons;
    CStr m_message;
    CStr m_title;

    static Wnd* s_pattern;
    static int s_instanceCount;
};
