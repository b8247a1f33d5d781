// MsgBoxDlg: the toolkit's message box, a modal dialog with a title line, a message and up to
// three answer buttons (ok; yes and no; yes, no and cancel). Create stores the texts; the child
// windows are built when the window station runs it (WndStation::DoModal calls OnBeginModal),
// laid out around the measured texts, and the dialog ends with the answer id clicked. Escape
// ends an ok box with 1 and a yes/no box with 2. ShowMsgBoxDlg (ShowDialogs.h) makes, runs and
// deletes one. ArtDlg adds a picture and a sound.
#pragma once
#include "Engine/ui/ModalWnd.h"

class GlyphButton;

class MsgBoxDlg : public ModalWnd {
public:
    // Dialog flags: the answer set in the low two bits, centring in the parent, a looped sound.
    static constexpr int kAnswersMask = 3;
    static constexpr int kNoAnswers = 0, kOkAnswer = 1, kYesNoAnswers = 2, kYesNoCancelAnswers = 3;
    static constexpr int kCentreInParent = 8;
    static constexpr int kLoopSound = 16;
    // Modal, drop shadow, draggable, visible, caption centred both ways.
    static constexpr uint32_t kDialogStyle =
        WS_MODAL | WS_SHADOW | WS_DRAGGABLE | WS_VISIBLE | WS_CENTER_H | WS_CENTER_V;
    static constexpr int kDialogId = 3;
    static constexpr float kDefaultWrapWidth = 1000;

    MsgBoxDlg() = default;

    // A new empty dialog: nothing is copied.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Creates the window with an empty caption, kDialogStyle and id 3, and stores the rest.
    virtual bool Create(const CStr& title, const CStr& text, const UiRect& rect, int flags, float wrapWidth);
    using ModalWnd::Create;

    bool OnBeginModal() override;
    // A click ends the dialog with the sender's id while it runs modally.
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // Cancel (3, Escape) becomes 1 in an ok box and 2 in a yes/no box.
    bool EndModal(int result) override;

    int GetFlags() const { return m_flags; }
    const CStr& GetTitle() const { return m_title; }
    const CStr& GetText() const { return m_text; }
    float GetWrapWidth() const { return m_wrapWidth; }
    Wnd* GetTitleWnd() const { return m_titleWnd; }
    Wnd* GetTextWnd() const { return m_textWnd; }
    // Button i of the answer row from the left; null when not used.
    GlyphButton* GetButton(int i) const { return i >= 0 && i < kMaxButtons ? m_buttons[i] : nullptr; }

protected:
    // The layout of OnBeginModal with a picture on the left (null for none): the title and the
    // message beside it, the answer row below the lowest of the three, the fit, the centring.
    void BuildChildren(Wnd* picture);

private:
    static constexpr int kMaxButtons = 3;

    void AddAnswerRow();
    // The answer row's top edge: 10 below the message (or the title) and the picture.
    float AnswerRowTop(const Wnd* picture) const;

    GlyphButton* m_buttons[kMaxButtons] = {nullptr, nullptr, nullptr};
    int m_flags = 0;
    CStr m_text;
    CStr m_title;
    float m_wrapWidth = kDefaultWrapWidth;
    Wnd* m_titleWnd = nullptr;
    Wnd* m_textWnd = nullptr;
};
