// MenuWnd is the cascading menu: a tree of items (MenuItem, the caller's) whose top level shows
// as one column at the window's top-left corner. A press on the menu runs it modally; while it
// runs the item under the mouse is highlighted and, when it has sub-items, their column opens to
// the right of its column at its height. The release of the opening press is ignored: a second
// press and release ends the menu, and when the item under the mouse at that release is a leaf
// the menu posts an application event whose type is the leaf's id, so whoever handles
// application events reacts to the choice. Escape ends it without a choice. Captions are ids of
// the interface string table; an id it lacks gives an item of no size that can't be chosen.
//
// Give the menu its items (SetItems) before it is shown: without them it draws nothing and
// refuses to run.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/ui/ModalWnd.h"

// A node of the caller's item tree: the items of one column are linked by next, a column's
// first item names the item that opens it (parent).
struct MenuItem : public tkx::KernelHeap {
    // The first child's parent becomes this item.
    MenuItem(const CStr& key, int id, MenuItem* firstChild, MenuItem* next);

    MenuItem* next = nullptr;
    MenuItem* firstChild = nullptr;
    MenuItem* parent = nullptr;
    CStr key;   // the caption's string id
    CStr text;  // the caption, filled by the layout
    int id = 0;  // the application event posted when the leaf is chosen
    // Filled by the layout, in the menu window's coordinates.
    float x = 0, y = 0, width = 0, height = 0;

    bool IsLeaf() const { return firstChild == nullptr; }
    bool Contains(const CVector2& point) const;
};

class MenuWnd : public ModalWnd {
public:
    static constexpr uint32_t kMenuStyle = WS_VISIBLE | WS_FOCUS_ON_ACTIVATE;

    MenuWnd();
    // Frees the root item; the caller's items stay.
    ~MenuWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool Draw(const UiDrawContext& context) override;
    bool OnMouseLeave() override;
    bool OnMouseMove(const CVector2& point, const CVector2& delta) override;
    bool OnLeftButton(int state, const CVector2& point) override;
    // Opens the top level; ends the run at once without items.
    bool OnBeginModal() override;
    // Closes every column but the top level.
    bool CanEndModal() override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The top level, starting with first (the caller keeps the items), laid out.
    void SetItems(MenuItem* first);
    // Only the top-level column open, laid out, nothing hovered.
    void Open();

    // The item under the mouse while the menu runs, or null.
    const MenuItem* GetHoveredItem() const { return m_hoveredItem; }
    // The open columns: the root item first, then each item whose sub-items form the next column.
    const tkx::Vector<MenuItem*>& GetColumns() const { return m_columns; }
    const MenuItem* GetRoot() const { return m_root; }

private:
    bool IsRunning() const;
    // Lays out the column starting with first and fits the window to the open columns.
    void LayoutColumn(MenuItem* first);
    // Opens the columns on the way to target below the column starting with first; false when
    // target is not below it.
    bool ExpandPath(MenuItem* first, const MenuItem* target);
    MenuItem* FindItemAt(const CVector2& point) const;
    void HoverAt(const CVector2& point);

    bool m_pressed = false;
    tkx::Vector<MenuItem*> m_columns;
    MenuItem* m_hoveredItem = nullptr;
    MenuItem* m_root = nullptr;
};
