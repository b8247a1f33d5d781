// ItemListWnd: the base of the game's scrolling lists, whose rows are child windows. A concrete
// list makes each row window, adds it as a child and appends it with AddItem; the base lays the
// rows out once each, one below the other (a row keeps the place it got when first laid out),
// keeps a selection, scrolls with a vertical ScrollWnd it creates at its right edge, steps with
// the up and down keys and the wheel, and answers hit tests. The concrete list answers a row's
// size (GetItemRect) and moves the row window to its scrolled place before every draw
// (PlaceItem); the row windows live as the list's children, which the toolkit draws.
//
// A change of the selection notifies the parent (style WS_NOTIFY) with 6 at once before and 5
// after it, both with the range (old, new). Main thread only; layout waits for the render thread.
#pragma once
#include "Engine/ui/Wnd.h"

#include <vector>

class ItemListWnd : public Wnd {
public:
    // drawFlags bits.
    static constexpr int kNoSelectionHighlight = 1;
    static constexpr int kHideUnneededBar = 2;
    static constexpr int kStepScrollsView = 4;
    static constexpr int kBarOutsidePane = 8;
    static constexpr uint32_t kListStyle =
        WS_NOTIFY | WS_DBLCLICKS | WS_TABSTOP | WS_FOCUS_ON_ACTIVATE | WS_VISIBLE | WS_NOPANE;

    struct Row {
        Wnd* window = nullptr;
        UiRect rect;
        bool laidOut = false;
        // The row's corner in the scrolled content.
        float layoutX = 0, layoutY = 0;
    };

    // "drawFlags" (taken when not negative) and "selColor" after the window keys.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // Style 0 gives kListStyle. Makes the vertical bar once.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    // Leaves room at the right for the bar, shown or not.
    UiRect GetClientRect() const override;
    // These place the bar again; an empty pane name is not taken.
    void SetPaneName(const CStr& name) override;
    void SetPaneFlags(int flags) override;
    void SetRect(const UiRect& rect, bool moveBase) override;
    void SetClientEdges(const float edges[4]) override;
    void SetClientEdges(float left, float top, float right, float bottom) override;
    void SetScrollPaneName(const CStr& name) override;
    // The pane, the selection highlight, then every row window moved to its scrolled place.
    bool Draw(const UiDrawContext& context) override;
    // A press selects the row under the point.
    bool OnLeftButton(int state, const CVector2& point) override;
    // Passed on only when both points lie on the same row.
    bool OnDoubleClick(const CVector2& first, const CVector2& point) override;
    // With WS_MOUSE_TO_PARENT the parent gets the wheel too.
    bool OnWheel(int notches, const CVector2& point) override;
    // Up and down step on a press.
    bool OnKey(int keyCode, int scanCode, bool down) override;

    // -1 clears the selection and scrolls to the top; other indexes outside the rows are ignored.
    // A row wholly outside the middle half of the view is scrolled to the middle.
    virtual void SelectItem(int index);
    // One step: the view with drawFlags 4, else the selection.
    virtual void StepUpDown(bool up);
    virtual void MoveSelection(bool up);
    virtual void ScrollByRow(bool up);
    // The first and last row overlapping the client rectangle, -1 when none.
    virtual int FirstVisibleRow() const;
    virtual int LastVisibleRow() const;

    // Appends the row (its window already a child of the list), lays out; its index.
    int AddItem(Wnd* window);
    // The row before the index (appended for an index past the rows); the rows from there are laid
    // out again. Its index.
    int InsertItem(int index, Wnd* window);
    // The row's entry taken out (its window stays the list's child), the rows after it laid out
    // again; a selection past the rows moves to the new last row. False outside the rows.
    bool RemoveItem(int index);
    // Every row's window removed from the list and deleted; no selection, the view at the top.
    void RemoveAllItems();
    // Null outside the rows.
    Wnd* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(m_rows.size()); }
    const Row& GetRow(int index) const { return m_rows[static_cast<size_t>(index)]; }
    int GetSelected() const { return m_selected; }
    int GetDrawFlags() const { return m_drawFlags; }
    void SetDrawFlags(int flags) { m_drawFlags = flags; }
    uint32_t GetSelColor() const { return m_selColor; }
    // The row under the point (window coordinates), -1 when none.
    int HitTest(const CVector2& point);
    // The row's rectangle relative to the client area, scroll applied; zero outside the rows.
    UiRect GetItemScreenRect(int index) const;
    void UpdateLayout();

protected:
    // The row's size, {0, 0, width, height}.
    virtual UiRect GetItemRect(int index) const = 0;
    // position: the row's corner relative to the client area, scroll applied.
    virtual void PlaceItem(int index, const CVector2& position, const UiDrawContext& context) = 0;
    // For lists whose row windows keep their x, width and height: the row's window moves to the
    // scrolled y below the list's client top. Nothing outside the rows.
    void MoveRowWindow(int index, const CVector2& position, const UiDrawContext& context);

private:
    void PlaceScrollBar();

    std::vector<Row> m_rows;
    int m_selected = -1;
    int m_drawFlags = 0;
    uint32_t m_selColor = 0;
};
