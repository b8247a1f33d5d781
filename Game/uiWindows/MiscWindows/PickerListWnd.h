// PickerListWnd: what the drop-down lists of the colour and the paint-scheme pickers share, a
// list of items (a colour, a scheme) each with the owner's value and its laid-out place, and the
// selection. Layout is lazy: an item keeps its place until an insertion, a removal or a change of
// its content or value flags it again. Indices outside the list give the defaults and change
// nothing; a removal leaves the selection within the list. A press on an item selects it; a
// double click passes on only when both points hit one item. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector2.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/UiDrawContext.h"
#include "Engine/ui/Wnd.h"

#include <cstdint>

template <class Content> struct PickerItem {
    Content content {};
    // The owner's data; 0 when added.
    int32_t value = 0;
    UiRect rect;
    bool laidOut = false;
    // The place in the list's client area, before scrolling.
    CVector2 pos {0, 0};
};

template <class Content> class PickerListWnd : public Wnd {
public:
    using Item = PickerItem<Content>;
    static constexpr uint32_t kListStyle =
        WS_NOTIFY | WS_DBLCLICKS | WS_TABSTOP | WS_FOCUS_ON_ACTIVATE | WS_VISIBLE | WS_NOPANE;

    PickerListWnd() { m_clientEdges[2] = 2; }

    // The caption is not used; style 0 gives kListStyle.
    bool Create(const CStr&, uint32_t style, const UiRect& rect, int id) override
    {
        return Wnd::Create(CStr(), style ? style : kListStyle, rect, id);
    }
    bool OnLeftButton(int state, const CVector2& point) override
    {
        if (state != 0)
            if (const int hit = ItemFromPoint(point); hit >= 0)
                SetSelected(hit);
        return Wnd::OnLeftButton(state, point);
    }
    bool OnDoubleClick(const CVector2& first, const CVector2& point) override
    {
        const int hit = ItemFromPoint(point);
        if (hit < 0 || hit != ItemFromPoint(first))
            return false;
        return Wnd::OnDoubleClick(first, point);
    }

    int AddItem(const Content& content)
    {
        Item item;
        item.content = content;
        m_items.push_back(item);
        Layout();
        return GetCount() - 1;
    }
    // -1 for an index outside 0..count; every item is placed again.
    int InsertItem(const Content& content, int index)
    {
        if (index < 0 || index > GetCount())
            return -1;
        Item item;
        item.content = content;
        m_items.insert(m_items.begin() + index, item);
        for (Item& each : m_items)
            each.laidOut = false;
        Layout();
        return index;
    }
    // False for an index outside the list. A selection past the new end moves onto the new last
    // item, so that the next choice never reads a removed one.
    bool RemoveItem(int index)
    {
        if (!ValidIndex(index))
            return false;
        tkx::WaitForRenderThread();
        m_items.erase(m_items.begin() + index);
        if (m_selected >= GetCount())
            SetSelected(GetCount() - 1);
        for (int i = index; i < GetCount(); ++i)
            m_items[i].laidOut = false;
        Layout();
        return true;
    }
    // The selection becomes -1 (with its notification).
    bool Clear()
    {
        if (m_items.empty())
            return true;
        tkx::WaitForRenderThread();
        m_items.clear();
        SetSelected(-1);
        Layout();
        return true;
    }
    int GetCount() const { return int(m_items.size()); }
    int GetSelected() const { return m_selected; }
    // -1 clears; an index outside -1..count-1 changes nothing.
    virtual void SetSelected(int index) = 0;
    // The item under the point of the list's coordinates; -1 when none.
    virtual int ItemFromPoint(const CVector2& point) = 0;
    // The default content outside the list.
    Content GetContent(int index, const Content& outside) const
    {
        return ValidIndex(index) ? m_items[index].content : outside;
    }
    void SetContent(int index, const Content& content)
    {
        if (!ValidIndex(index))
            return;
        m_items[index].content = content;
        m_items[index].laidOut = false;
    }
    // -1 outside the list.
    int GetValue(int index) const { return ValidIndex(index) ? m_items[index].value : -1; }
    void SetValue(int index, int value)
    {
        if (!ValidIndex(index))
            return;
        m_items[index].value = value;
        m_items[index].laidOut = false;
    }

protected:
    bool ValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    // Places the items flagged for it (waiting for the render thread first).
    virtual void Layout() = 0;

    tkx::Vector<Item> m_items;
    int m_selected = -1;
};
