// ListDlg: a modal dialog choosing one string of a list: a title, a list box of the items and
// ok and cancel. Ok, or a double click on an item, ends with 1 and keeps the chosen index and
// text (-1 and empty when nothing is selected); cancel ends with 3, -1 and empty. Not a
// registered class: ShowListDlg (ShowDialogs.h) runs one and returns only the result; a caller
// that needs the choice runs a ListDlg itself and reads it before destroying the dialog.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/ui/ModalWnd.h"

class GlyphButton;
class StringsListBoxWnd;

class ListDlg : public ModalWnd {
public:
    static constexpr int kListId = 4;

    ListDlg() = default;

    // Creates the window with the caption (the title), the message box's style and id 3, and
    // keeps a copy of the items; only the centring flag (8) is used.
    virtual bool Create(const CStr& caption, const UiRect& rect, int flags, const tkx::Vector<CStr>& items);
    using ModalWnd::Create;

    // The title, the list with the items, ok and cancel below it, the fit and the centring.
    bool OnBeginModal() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;

    int GetSelectedIndex() const { return m_selectedIndex; }
    const CStr& GetSelectedText() const { return m_selectedText; }
    StringsListBoxWnd* GetList() const { return m_list; }
    // 0 ok, 1 cancel; null before the run.
    GlyphButton* GetButton(int i) const { return i == 0 || i == 1 ? m_buttons[i] : nullptr; }
    const tkx::Vector<CStr>& GetItems() const { return m_items; }

private:
    // Takes the list's selection (nothing when none is selected) and ends with 1.
    void TakeSelection();

    CStr m_selectedText;
    int m_flags = 0;
    int m_selectedIndex = -1;
    StringsListBoxWnd* m_list = nullptr;
    GlyphButton* m_buttons[2] = {nullptr, nullptr};
    tkx::Vector<CStr> m_items;
};
