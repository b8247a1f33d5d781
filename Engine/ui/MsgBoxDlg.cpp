/*
 * Builds a message box from a title, a text and a row of answer buttons, and ends it with the
 * chosen answer. Create only stores what to show; the children are made in OnBeginModal, when the
 * box is about to run. The layout depends on its order, since the text decides the box's size and
 * the place of the button row. Clicks and Escape both end in EndModal, which adapts a cancel to
 * the answers on offer.
 */
#include "Engine/ui/MsgBoxDlg.h"

#include "Engine/ui/DialogParts.h"
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/WndStation.h"

#include <algorithm>
#include <vector>

tkx::Class MsgBoxDlg::s_class = {"MsgBoxDlg", sizeof(MsgBoxDlg), tkx::CreateInstanceOf<MsgBoxDlg>,
                                 &ModalWnd::StaticClass};

namespace {

// Never a mouse target, no pane; the title centred both ways.
constexpr uint32_t kMessageStyle = WS_VISIBLE | WS_NOT_TARGET | WS_NOPANE;
constexpr uint32_t kTitleStyle = kMessageStyle | WS_CENTER_H | WS_CENTER_V;
constexpr int kTitleFont = 0, kMessageFont = 1;
constexpr float kTextMargin = 20, kTitleHeight = 30, kTitleSpace = 40;
constexpr float kButtonPadding = 20, kButtonGap = 10, kRowMargin = 10, kCrowdedRowStart = 25;

// The order here is the order of the buttons from left to right, three at most. Other flag values
// give no buttons.
std::vector<int> AnswerKinds(int flags)
{
    switch (flags & MsgBoxDlg::kAnswersMask) {
    case MsgBoxDlg::kOkAnswer:
        return {GlyphButton::KIND_OK};
    case MsgBoxDlg::kYesNoAnswers:
        return {GlyphButton::KIND_YES, GlyphButton::KIND_NO};
    case MsgBoxDlg::kYesNoCancelAnswers:
        return {GlyphButton::KIND_YES, GlyphButton::KIND_NO, GlyphButton::KIND_CANCEL};
    default:
        return {};
    }
}

float Bottom(const Wnd* window)
{
    const UiRect r = window->GetRect();
    return r.y + r.height;
}

}  // namespace

Object* MsgBoxDlg::Clone() const { return new MsgBoxDlg; }

bool MsgBoxDlg::Create(const CStr& title, const CStr& text, const UiRect& rect, int flags, float wrapWidth)
{
    // When the window cannot be created, nothing of the message is stored.
    if (!ModalWnd::Create(CStr(), kDialogStyle, rect, kDialogId))
        return false;
    m_flags = flags;
    m_wrapWidth = wrapWidth;
    m_title = title;
    m_text = text;
    return true;
}

bool MsgBoxDlg::OnBeginModal()
{
    BuildChildren(nullptr);
    return true;
}

void MsgBoxDlg::BuildChildren(Wnd* picture)
{
    const UiRect dialog = GetRect();
    const float pictureWidth = picture ? picture->GetRect().width : 0;
    // The text keeps a margin of 20 on both sides and starts to the right of the picture. In a
    // dialog 400 wide with a picture 60 wide it starts at 80 and is 300 wide.
    UiRect text {kTextMargin + pictureWidth, 0, dialog.width - 2 * kTextMargin - pictureWidth, dialog.height};
    const float wrapWidth = m_wrapWidth - pictureWidth;
    if (!m_title.IsEmpty()) {
        text.height = kTitleHeight;
        m_titleWnd = AddDialogText(this, m_title, kTitleStyle, text, kTitleFont, wrapWidth);
        // Below a title the text starts at 40 and leaves 40 free at the bottom; without one it
        // gets the full height.
        text.y = kTitleSpace;
        text.height = dialog.height - 2 * kTitleSpace;
    }
    if (!m_text.IsEmpty()) {
        m_textWnd = AddDialogText(this, m_text, kMessageStyle, text, kMessageFont, wrapWidth);
        if (m_textWnd)
            m_textWnd->SetFont(kMessageFont);
    }
    // This fit has to come before AddAnswerRow, which centres the buttons in the dialog's current
    // width. The second fit follows once the buttons stand at their final height.
    FitToChildren();
    AddAnswerRow();
    const float rowTop = AnswerRowTop(picture);
    for (GlyphButton* button : m_buttons)
        if (button) {
            UiRect r = button->GetRect();
            r.y = rowTop;
            button->SetRect(r, true);
        }
    FitToChildren();
    SetCaption(CStr());
    if (m_flags & kCentreInParent)
        CentreInParent(this);
}

void MsgBoxDlg::AddAnswerRow()
{
    const std::vector<int> kinds = AnswerKinds(m_flags);
    const UiRect dialog = GetRect();
    // All buttons share one width, computed from the whole set of answers.
    const float width = AnswerButtonWidth(kinds) + kButtonPadding, height = AnswerButtonHeight();
    const float pitch = width + kButtonGap;
    const float total = static_cast<float>(kinds.size()) * pitch - kButtonGap;
    // Two buttons 80 wide give a pitch of 90 and a total of 170, so in a dialog 300 wide the row
    // starts at 65. Three buttons 100 wide total 320, which is too wide, and the row starts at 25
    // instead of left of the edge.
    const float first = total > dialog.width ? kCrowdedRowStart : (dialog.width - total) / 2;
    // This top is provisional; BuildChildren moves the buttons to AnswerRowTop afterwards.
    const float top = dialog.height - kRowMargin - height;
    for (size_t i = 0; i < kinds.size(); ++i)
        m_buttons[i] = AddAnswerButton(this, kinds[i], {first + static_cast<float>(i) * pitch, top, width, height},
                                       static_cast<int>(i));
}

float MsgBoxDlg::AnswerRowTop(const Wnd* picture) const
{
    // The title stands in when there is no text. With neither of them nor a picture, the buttons
    // are centred vertically.
    const Wnd* text = m_textWnd ? m_textWnd : m_titleWnd;
    if (!text && !picture) {
        const float buttonHeight = m_buttons[0] ? m_buttons[0]->GetRect().height : 0;
        return (GetRect().height - buttonHeight) / 2;
    }
    // The row clears whichever reaches lower: a text ending at 120 beside a picture ending at 150
    // puts the buttons at 160.
    const float lowest = std::max(text ? Bottom(text) : 0.0f, picture ? Bottom(picture) : 0.0f);
    return lowest + kRowMargin;
}

bool MsgBoxDlg::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    // Unlike the base class, a click from any child id ends the box with that id, and events of
    // every type count as handled.
    if (type == WE_CLICK)
        if (WndStation* station = GetWndStation(); station && station->IsModal(this))
            EndModal(senderId);
    return true;
}

bool MsgBoxDlg::EndModal(int result)
{
    // Escape arrives here as cancel even when the box has no cancel button. A box with only OK
    // then ends with 1 and a yes/no box with 2; with other answer sets the result stays 3.
    if (result == kAnswerCancel) {
        const int answers = m_flags & kAnswersMask;
        if (answers == kOkAnswer)
            result = kAnswerOk;
        else if (answers == kYesNoAnswers)
            result = kAnswerNo;
    }
    return ModalWnd::EndModal(result);
}
