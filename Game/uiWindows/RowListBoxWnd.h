// A list box whose items are windows of their own, one row each and a child of the list: a row is
// measured by its rectangle, moved to its item's place (scroll applied) as the list draws and
// then draws itself as a child; it is destroyed with its item. A list of rows derives from
// RowListBoxWnd<Row>, adds each row as a child beside its item and instantiates
// ListBoxWnd<Row*> in its source (ListBoxWndTemplate.h).
#pragma once
#include "Engine/ui/ListBoxWnd.h"

template <class Row> class RowListBoxWnd : public ListBoxWnd<Row*> {
public:
    UiRect MeasureItem(int index) const override
    {
        const Row* row = RowAt(index);
        return row ? UiRect {0, 0, row->GetRect().width, row->GetRect().height} : UiRect {};
    }
    void DrawItem(int index, const CVector2& position, const UiDrawContext&) override
    {
        Row* row = RowAt(index);
        if (!row)
            return;
        const UiRect client = this->GetClientRect();
        const UiRect rect = row->GetRect();
        row->SetRect({client.x + position.x, client.y + position.y, rect.width, rect.height}, true);
    }
    bool OnDeleteItem(int index) override
    {
        Row* row = RowAt(index);
        if (!row)
            return true;
        this->DetachChild(row);
        delete row;
        this->m_items[index].value = nullptr;
        return true;
    }

protected:
    // The row of the index; null outside the items.
    Row* RowAt(int index) const { return index >= 0 && index < this->GetCount() ? this->m_items[index].value : nullptr; }
};
