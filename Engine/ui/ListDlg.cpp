/*
 * Builds a modal dialog around a list of strings and records what was picked. Create only stores
 * the items and flags; the child windows are made in OnBeginModal, and OnEvent turns clicks on the
 * buttons or a double click in the list into the end of the run. The choice is stored before
 * EndModal is called, so it is ready when the run is over.
 */
#include "Engine/ui/ListDlg.h"

#include "Engine/ui/DialogParts.h"
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/MsgBoxDlg.h"
#include "Engine/ui/StringsListBoxWnd.h"

namespace {

constexpr uint32_t kListTitleStyle = WS_VISIBLE | WS_NOT_TARGET | WS_NOPANE | WS_CENTER_H | WS_CENTER_V;
constexpr int kListDialogId = 3;
constexpr float kListMargin = 20, kListTitleHeight = 30, kListTop = 50, kListTitleWrap = 500;

}  // namespace

bool ListDlg::Create(const CStr& caption, const UiRect& rect, int flags, const tkx::Vector<CStr>& items)
{
    if (!ModalWnd::Create(caption, MsgBoxDlg::kDialogStyle, rect, kListDialogId))
        return false;
    m_items = items;
    m_flags = flags;
    return true;
}

bool ListDlg::OnBeginModal()
{
    const UiRect dialog = GetRect();
    AddDialogText(this, m_caption, kListTitleStyle, {kListMargin, 0, dialog.width - 2 * kListMargin, kListTitleHeight},
                  0, kListTitleWrap);
    m_list = NewDialogPart<StringsListBoxWnd>("StringsListBoxWnd");
    if (m_list) {
        // A dialog 300 wide and 400 high gets a list 260 by 300 at (20, 50), which leaves 50 free
        // above and below.
        m_list->Create(CStr(), 0,
                       {kListMargin, kListTop, dialog.width - 2 * kListMargin, dialog.height - 2 * kListTop}, kListId);
        m_list->SetOrder(0);
        AddChild(m_list);
        for (const CStr& item : m_items)
            m_list->AddString(item);
    }
    FitToChildren();
    const UiRect list = m_list ? m_list->GetRect() : UiRect {};
    AddOkCancelRow(this, list.y + list.height + kListMargin, m_buttons);
    FitToChildren();
    // The title text was made from the caption above, so the caption can be cleared only after
    // that.
    SetCaption(CStr());
    if (m_flags & MsgBoxDlg::kCentreInParent)
        CentreInParent(this);
    return true;
}

void ListDlg::TakeSelection()
{
    m_selectedIndex = m_list ? m_list->GetCurSel() : -1;
    // Nothing selected: no item is read.
    m_selectedText = m_selectedIndex >= 0 ? m_list->GetString(m_selectedIndex) : CStr();
    EndModal(kAnswerOk);
}

bool ListDlg::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    // The list drops a double click whose two points miss or hit different items, so one that
    // arrives from it belongs to a single item.
    if ((senderId == kAnswerOk && type == WE_CLICK) || (senderId == kListId && type == WE_DBLCLICK)) {
        TakeSelection();
        return true;
    }
    if (senderId == kAnswerCancel && type == WE_CLICK) {
        m_selectedIndex = -1;
        m_selectedText = CStr();
        EndModal(kAnswerCancel);
        return true;
    }
    return false;
}
