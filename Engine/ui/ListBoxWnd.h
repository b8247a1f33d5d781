// ListBoxWnd: the list box, a vertical list of one-line items with one selected (or none),
// chosen with the mouse, the arrow keys or the wheel, and a vertical ScrollWnd that the list
// creates and places at its right edge. The template is written over the item value: plain
// texts (StringsListBoxWnd) or laid-out lines with their own colour and alignment
// (FormattedStringsListBoxWnd, and TextBoxWnd on it), instantiated here for those two; a list
// over items that draw themselves instantiates it in its own source (ListBoxWndMembers.h).
//
// Layout is lazy: every item keeps its measured extent and its origin in the content until an
// operation clears its laidOut flag; UpdateLayout, run after every change of the items and before
// every draw and hit test, measures what is not laid out and sets the bar's range. Every item is
// drawn each frame, relying on the clipping of the drawing primitives. A change of the selection
// notifies the parent with 6 (at once) before and 5 after it, both with the range (old, new).
// Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/Wnd.h"

template <class Value> struct ListBoxItem {
    Value value;
    // The caller's value.
    int data = 0;
    // (0, 0, text width, text height).
    UiRect extent;
    bool laidOut = false;
    // Top-left corner in the content: x 0, y the heights of the items before it.
    CVector2 origin {0, 0};
};

template <class Value> class ListBoxWnd : public Wnd {
public:
    using Item = ListBoxItem<Value>;

    // drawFlags bits.
    static constexpr int kNoSelectionBar = 1;
    static constexpr int kHideUnneededBar = 2;
    static constexpr int kStepScrollsView = 4;
    static constexpr int kBarOutsidePane = 8;
    static constexpr uint32_t kListStyle =
        WS_NOTIFY | WS_DBLCLICKS | WS_TABSTOP | WS_FOCUS_ON_ACTIVATE | WS_VISIBLE | WS_NOPANE;

    // Client edges (0, 0, 2, 0).
    ListBoxWnd();

    // "drawFlags" and "selColor" after the window keys; the bar is placed again.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The caption is not used; style 0 gives kListStyle. Makes the scroll bar once.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    // Leaves room at the right for the bar, shown or not.
    UiRect GetClientRect() const override;
    // These place the bar again.
    void SetPaneName(const CStr& name) override;
    void SetPaneFlags(int flags) override;
    void SetRect(const UiRect& rect, bool moveBase) override;
    void SetClientEdges(const float edges[4]) override;
    void SetClientEdges(float left, float top, float right, float bottom) override;
    void SetScrollPaneName(const CStr& name) override;
    bool Draw(const UiDrawContext& context) override;
    // A press selects the item under the point.
    bool OnLeftButton(int state, const CVector2& point) override;
    // Notified only when both points hit the same item.
    bool OnDoubleClick(const CVector2& first, const CVector2& point) override;
    bool OnWheel(int notches, const CVector2& point) override;
    // Up and Down step on a press; both are handled on press and release.
    bool OnKey(int keyCode, int scanCode, bool down) override;

    // -1 clears the selection and scrolls to the top; other indexes outside the items are ignored.
    virtual void SetCurSel(int index);
    // One step: the view with drawFlags 4, else the selection.
    virtual void Step(bool up);
    virtual void MoveSelection(bool up);
    virtual void ScrollByItem(bool up);
    // The first and last item overlapping the client rectangle, -1 when none.
    virtual int GetFirstVisible() const;
    virtual int GetLastVisible() const;
    // (0, 0, width, height) of the item's text in the list's font.
    virtual UiRect MeasureItem(int index) const;
    // position: the item's corner relative to the client area, scroll applied.
    virtual void DrawItem(int index, const CVector2& position, const UiDrawContext& context);
    // Before an item goes; true.
    virtual bool OnDeleteItem(int index);

    // Clears the items (notifying the cleared selection); nothing without items.
    bool ResetContent();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetCurSel() const { return m_curSel; }
    const tkx::Vector<Item>& GetItems() const { return m_items; }
    int GetDrawFlags() const { return m_drawFlags; }
    void SetDrawFlags(int flags) { m_drawFlags = flags; }
    uint32_t GetSelColor() const { return m_selColor; }
    void SetSelColor(uint32_t colour) { m_selColor = colour; }
    // The text colour of the selected item.
    uint32_t GetSelTextColor() const { return m_selTextColor; }
    void SetSelTextColor(uint32_t colour) { m_selTextColor = colour; }
    // The item's rectangle relative to the client area, scroll applied; empty outside the items.
    UiRect GetItemRect(int index) const;
    // The item whose row holds the point (window coordinates), -1 when none.
    int HitTest(const CVector2& point);
    void UpdateLayout();
    void PlaceScrollBar();

protected:
    // The window's format and text colour for plain texts, the line's own for laid-out lines.
    int AlignmentOf(const Item& item) const;
    uint32_t ColourOf(const Item& item) const;
    // Appends the item (not laid out) and lays the list out; its index.
    int Append(const Value& value);
    void ClearLayoutFrom(int index);

    tkx::Vector<Item> m_items;
    int m_curSel = -1;
    int m_drawFlags = 0;
    uint32_t m_selColor = 1;
    uint32_t m_selTextColor = 0xffffffffu;
};

extern template class ListBoxWnd<CStr>;
extern template class ListBoxWnd<tkx::TextLine>;
