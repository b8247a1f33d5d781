/*
 * Runs a one-line text prompt: Create makes only the window, and OnBeginModal adds the buttons and
 * the edit box when the run starts. OnEvent turns clicks into the dialog's result.
 */
#include "Engine/ui/InputDlg.h"

#include "Engine/ui/DialogParts.h"
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/WndStation.h"

namespace {

constexpr int kInputDialogId = 3;
constexpr float kInputRowMargin = 20, kEditInset = 16, kEditTop = 30, kEditHeight = 30;

}  // namespace

bool InputDlg::Create(const CStr& caption, const UiRect& rect)
{
    return ModalWnd::Create(caption, kDialogStyle, rect, kInputDialogId);
}

bool InputDlg::OnBeginModal()
{
    if (WndStation* station = GetWndStation())
        SetCaption(station->GetStringValue(m_caption));
    const UiRect dialog = GetRect();
    // The row's top leaves 20 units below the buttons: a height of 200 with buttons of 24 gives
    // 156.
    AddOkCancelRow(this, dialog.height - kInputRowMargin - AnswerButtonHeight(), m_buttons);
    m_edit = NewDialogPart<EditWnd>("EditWnd");
    if (m_edit) {
        // A dialog 300 wide gets an edit box of 268, inset by 16 on both sides.
        m_edit->Create(m_text, 0, {kEditInset, kEditTop, dialog.width - 2 * kEditInset, kEditHeight}, 0);
        m_edit->SetOrder(0);
        AddChild(m_edit);
    }
    return true;
}

bool InputDlg::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    // The edit box was created with id 0, so clicking it must not end the dialog.
    if (type != WE_CLICK || senderId == 0)
        return true;
    if (senderId == kAnswerOk) {
        if (m_edit)
            m_text = m_edit->GetCaption();
        EndModal(kAnswerOk);
        return true;
    }
    EndModal(senderId);
    return true;
}
