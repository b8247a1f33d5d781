// InputDlg: a modal dialog asking for one line of text: its caption (a string table id, shown
// as the string), one edit box holding the initial text, and ok and cancel. Ok copies the edit
// box's caption into the dialog's text and ends with 1; cancel and Escape end with 3 and leave
// the text as it was. Not a registered class: ShowInputDlg (ShowDialogs.h) makes and runs one.
#pragma once
#include "Engine/ui/ModalWnd.h"

class EditWnd;
class GlyphButton;

class InputDlg : public ModalWnd {
public:
    // As the message box's style, without the drop shadow.
    static constexpr uint32_t kDialogStyle = WS_MODAL | WS_DRAGGABLE | WS_VISIBLE | WS_CENTER_H | WS_CENTER_V;

    InputDlg() = default;

    // Creates the window with the caption (a string id), kDialogStyle and id 3.
    virtual bool Create(const CStr& caption, const UiRect& rect);
    using ModalWnd::Create;

    // The caption's string, the ok and cancel buttons and the edit box with the text.
    bool OnBeginModal() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;

    // The initial text before the run; the edited text after ok.
    const CStr& GetText() const { return m_text; }
    void SetText(const CStr& text) { m_text = text; }
    EditWnd* GetEdit() const { return m_edit; }
    // 0 ok, 1 cancel; null before the run.
    GlyphButton* GetButton(int i) const { return i == 0 || i == 1 ? m_buttons[i] : nullptr; }

private:
    CStr m_text;
    EditWnd* m_edit = nullptr;
    GlyphButton* m_buttons[2] = {nullptr, nullptr};
};
