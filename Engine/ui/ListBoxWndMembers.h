// The list box template's members, for the source that instantiates the template over an item
// type of its own ("template class ListBoxWnd<Item>;" after including this). The list draws and
// measures texts and laid-out lines itself; an item type of another kind draws itself through its
// list's MeasureItem and DrawItem, and the text the base would draw for it is empty.
#pragma once
#include "Core/Kernel.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/ListBoxWnd.h"
#include "Engine/ui/SchemaColours.h"
#include "Engine/ui/ScrollWnd.h"
#include "Engine/ui/UiSkins.h"
#include "Engine/ui/WndServices.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

namespace listboxwnd {

constexpr int kUpKey = 27, kDownKey = 28;
constexpr float kItemMeasureWidth = 10000;

inline const CStr& TextOfValue(const CStr& value) { return value; }
inline const CStr& TextOfValue(const tkx::TextLine& line) { return line.text; }
// Overload resolution prefers the two exact functions above, so this template serves only other
// item types; it returns a temporary, which the callers use within the same expression.
template <class Value> CStr TextOfValue(const Value&) { return CStr(); }

}  // namespace listboxwnd

template <class Value> ListBoxWnd<Value>::ListBoxWnd() { Wnd::SetClientEdges(0, 0, 2, 0); }

template <class Value> int ListBoxWnd<Value>::AlignmentOf(const Item& item) const
{
    // The branch not taken is discarded at compile time, so an item type without an alignment
    // member still compiles and follows the window's format; ColourOf does the same with the
    // colour.
    if constexpr (std::is_same_v<Value, tkx::TextLine>)
        return item.value.alignment;
    else
        return m_format;
}

template <class Value> uint32_t ListBoxWnd<Value>::ColourOf(const Item& item) const
{
    if constexpr (std::is_same_v<Value, tkx::TextLine>)
        return item.value.colour;
    else
        return m_textColor;
}

template <class Value>
bool ListBoxWnd<Value>::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    // Read into a local first, so a missing or negative value leaves the current flags in place.
    int flags = 0;
    if (tkx::cmn::ReadXmlInt(flags, node, "drawFlags") && flags >= 0)
        m_drawFlags = flags;
    tkx::cmn::ReadXmlHex(m_selColor, node, "selColor");
    tkx::cmn::ReadXmlHex(m_selTextColor, node, "selTextColor");
    PlaceScrollBar();
    return true;
}

template <class Value>
bool ListBoxWnd<Value>::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::WriteToXmlNode(file, node))
        return false;
    node->SetAttribute("drawFlags", CStr(static_cast<unsigned>(m_drawFlags)).c_str());
    WriteDialogColour(node, "selColor", m_selColor, false);
    WriteDialogColour(node, "selTextColor", m_selTextColor, false);
    return true;
}

template <class Value>
bool ListBoxWnd<Value>::Create(const CStr&, uint32_t style, const UiRect& rect, int id)
{
    if (!Wnd::Create(CStr(), style ? style : kListStyle, rect, id))
        return false;
    if (!m_vScroll)
        m_vScroll = CreateListBar(*this, m_scrollPaneName);
    PlaceScrollBar();
    return true;
}

template <class Value> void ListBoxWnd<Value>::PlaceScrollBar()
{
    if (!m_vScroll)
        return;
    // A bar inside keeps the distance from the right edge that the client area keeps from the left.
    PlaceListBar(*m_vScroll, m_rect, (m_drawFlags & kBarOutsidePane) ? 0 : GetClientRect().x);
}

template <class Value> UiRect ListBoxWnd<Value>::GetClientRect() const
{
    float edges[4];
    std::copy(m_clientEdges, m_clientEdges + 4, edges);
    // The left edge is counted again on the right, as the gap PlaceScrollBar leaves beyond a bar
    // inside the pane. With edges (4, 0, 2, 0) and a bar 16 wide the right edge becomes 22: 2
    // before the bar, 16 for it and 4 after.
    edges[2] = edges[0] + edges[2] + (m_vScroll ? m_vScroll->GetRect().width : 0);
    return ClientRectWithEdges(edges);
}

template <class Value> void ListBoxWnd<Value>::SetPaneName(const CStr& name)
{
    Wnd::SetPaneName(name);
    PlaceScrollBar();
}

template <class Value> void ListBoxWnd<Value>::SetPaneFlags(int flags)
{
    Wnd::SetPaneFlags(flags);
    PlaceScrollBar();
}

template <class Value> void ListBoxWnd<Value>::SetRect(const UiRect& rect, bool moveBase)
{
    Wnd::SetRect(rect, moveBase);
    PlaceScrollBar();
}

template <class Value> void ListBoxWnd<Value>::SetClientEdges(const float edges[4])
{
    Wnd::SetClientEdges(edges);
    PlaceScrollBar();
}

template <class Value> void ListBoxWnd<Value>::SetClientEdges(float left, float top, float right, float bottom)
{
    Wnd::SetClientEdges(left, top, right, bottom);
    PlaceScrollBar();
}

template <class Value> void ListBoxWnd<Value>::SetScrollPaneName(const CStr& name)
{
    Wnd::SetScrollPaneName(name);
    PlaceScrollBar();
}

template <class Value> int ListBoxWnd<Value>::Append(const Value& value)
{
    Item item;
    item.value = value;
    m_items.push_back(item);
    // When the other items are laid out only the new one is measured, but the layout still walks
    // the whole list to sum the heights, so the cost of an append grows with the list.
    UpdateLayout();
    return GetCount() - 1;
}

// An item's origin depends on the heights above it, and UpdateLayout leaves the origin of a
// laid-out item alone, so after a change of one height everything from that index on has to be
// cleared. A negative index clears the whole list.
template <class Value> void ListBoxWnd<Value>::ClearLayoutFrom(int index)
{
    for (int i = std::max(index, 0); i < GetCount(); ++i)
        m_items[i].laidOut = false;
}

template <class Value> bool ListBoxWnd<Value>::ResetContent()
{
    if (m_items.empty())
        return true;
    tkx::WaitForRenderThread();
    // OnDeleteItem runs while the items are still in place, so an override can read the one at its
    // index.
    for (int i = 0; i < GetCount(); ++i)
        OnDeleteItem(i);
    // The items go before the selection is cleared, so the parent is notified with the list
    // already empty, while the range still carries the old index.
    m_items.clear();
    SetCurSel(-1);
    UpdateLayout();
    return true;
}

template <class Value> bool ListBoxWnd<Value>::OnDeleteItem(int) { return true; }

template <class Value> UiRect ListBoxWnd<Value>::MeasureItem(int index) const
{
    IWndGfx* gfx = StationGfx();
    if (!gfx || index < 0 || index >= GetCount())
        return {};
    const CVector2 size = gfx->GetTextExtent(listboxwnd::TextOfValue(m_items[index].value), m_font, tkx::kWrapNone,
                                             listboxwnd::kItemMeasureWidth);
    return {0, 0, size.x, size.y};
}

template <class Value> void ListBoxWnd<Value>::UpdateLayout()
{
    tkx::WaitForRenderThread();
    float y = 0, maxWidth = 0;
    for (int i = 0; i < GetCount(); ++i) {
        Item& item = m_items[i];
        if (!item.laidOut) {
            item.extent = MeasureItem(i);
            item.origin = {0, y};
            item.laidOut = true;
        }
        // Laid-out items count too, since the sum is the origin of the next item: heights 12, 12
        // and 14 give origins 0, 12 and 24 and a total of 38.
        y += item.extent.height;
        maxWidth = std::max(maxWidth, item.extent.width);
    }
    if (!m_vScroll)
        return;
    // The content in the bar's terms: the bar is as tall as the list, the view as its client area.
    const float content = m_rect.height - GetClientRect().height + y;
    // In a list 100 high with a client area 90 high and items totalling 200, content is 210: it
    // exceeds the bar's height by 110, just as the items exceed the client area.
    FitListBar(*m_vScroll, maxWidth, content, (m_drawFlags & kHideUnneededBar) != 0);
}

template <class Value> UiRect ListBoxWnd<Value>::GetItemRect(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    const UiRect measured = MeasureItem(index);
    const CVector2 scroll = GetScrollPos();
    const Item& item = m_items[index];
    return {item.origin.x - scroll.x + measured.x, item.origin.y - scroll.y + measured.y, measured.width,
            measured.height};
}

template <class Value> int ListBoxWnd<Value>::HitTest(const CVector2& point)
{
    UpdateLayout();
    const UiRect client = GetClientRect();
    const CVector2 scroll = GetScrollPos();
    for (int i = 0; i < GetCount(); ++i) {
        const Item& item = m_items[i];
        const float x = client.x + item.origin.x + item.extent.x - scroll.x;
        const float y = client.y + item.origin.y + item.extent.y - scroll.y;
        // A row spans the client width, not just its text, and its lower edge is excluded: with
        // two rows 12 high from y 0, y 12 belongs to the second alone.
        if (x <= point.x && point.x < x + client.width && y <= point.y && point.y < y + item.extent.height)
            return i;
    }
    return -1;
}

template <class Value> int ListBoxWnd<Value>::GetFirstVisible() const
{
    const UiRect client = GetClientRect();
    for (int i = 0; i < GetCount(); ++i)
        if (!IsRectEmpty(IntersectRects(GetItemRect(i), client)))
            return i;
    return -1;
}

template <class Value> int ListBoxWnd<Value>::GetLastVisible() const
{
    const UiRect client = GetClientRect();
    for (int i = GetCount() - 1; i >= 0; --i)
        if (!IsRectEmpty(IntersectRects(GetItemRect(i), client)))
            return i;
    return -1;
}

template <class Value> void ListBoxWnd<Value>::SetCurSel(int index)
{
    if (index < -1 || index >= GetCount())
        return;
    tkx::AIParam range;
    range.SetRange(static_cast<float>(m_curSel), static_cast<float>(index));
    // Sent while m_curSel still holds the old index; WE_CHANGED follows once the selection and the
    // bar have been set. Selecting the current index again sends both as well.
    NotifyParent(WE_CHANGING, &range, true);
    m_curSel = index;
    if (m_vScroll && index == -1) {
        m_vScroll->SetPos(0);
    } else if (m_vScroll) {
        // An item wholly outside the middle half of the view moves its top to the middle.
        const Item& item = m_items[index];
        const float height = GetClientRect().height;
        const float top = item.origin.y + item.extent.y - m_vScroll->GetPos();
        const float bottom = top + item.extent.height;
        // In a view 100 high the middle half runs from 25 to 75. With the bar at 0, an item at
        // content y 200 lies below it, so the bar is set to 150 and the item's top comes to 50.
        if (bottom < height / 4 || top > height * 3 / 4)
            m_vScroll->SetPos(item.origin.y - height / 2);
    }
    NotifyParent(WE_CHANGED, &range, false);
}

template <class Value> void ListBoxWnd<Value>::Step(bool up)
{
    if (m_drawFlags & kStepScrollsView)
        ScrollByItem(up);
    else
        MoveSelection(up);
}

template <class Value> void ListBoxWnd<Value>::MoveSelection(bool up)
{
    // std::clamp needs an upper bound not below the lower one, and an empty list would give -1
    // against 0.
    if (m_items.empty())
        return;
    // With nothing selected both directions select item 0, since -2 and 0 both clamp to 0; a step
    // past either end selects the same item again, with its notifications.
    SetCurSel(std::clamp(m_curSel + (up ? -1 : 1), 0, GetCount() - 1));
}

template <class Value> void ListBoxWnd<Value>::ScrollByItem(bool up)
{
    if (!m_vScroll)
        return;
    // Up moves by the height of the last visible item and down by that of the first, the one at
    // the edge where the content leaves the view. With none visible the rectangle is empty and the
    // position stays.
    const float height = GetItemRect(up ? GetLastVisible() : GetFirstVisible()).height;
    m_vScroll->SetPos(m_vScroll->GetPos() + (up ? -height : height));
}

template <class Value> bool ListBoxWnd<Value>::Draw(const UiDrawContext& context)
{
    UpdateLayout();
    IWndGfx* gfx = StationGfx();
    const bool barShown = m_vScroll && m_vScroll->IsVisible();
    if (!(m_style & WS_NOPANE)) {
        // m_rect is narrowed to end at the bar for the DrawPane call alone; GetClientRect below
        // needs the full width back, because it makes room for the bar itself.
        const UiRect saved = m_rect;
        if ((m_drawFlags & kBarOutsidePane) && barShown)
            m_rect.width = m_vScroll->GetRect().x;
        DrawPane(context, IsDisabled() ? kDisabledColour : m_wndColor);
        m_rect = saved;
    }
    const CVector2 scroll = GetScrollPos();
    const UiRect client = GetClientRect();
    for (int i = 0; i < GetCount(); ++i) {
        const Item& item = m_items[i];
        if (gfx && i == m_curSel && !(m_drawFlags & kNoSelectionBar)) {
            // The row is as wide as the client area. In a list 100 wide with edges (0, 0, 2, 0)
            // and a bar 16 wide that is 82, or the full 100 when the bar is hidden.
            UiRect bar {client.x + item.origin.x - scroll.x + item.extent.x,
                        client.y + item.origin.y - scroll.y + item.extent.y, client.width, item.extent.height};
            // A hidden bar leaves its room to the selection.
            if (m_vScroll && !barShown)
                bar.width += m_vScroll->GetRect().width + m_clientEdges[2];
            gfx->FillRect(context, bar, m_selColor);
        }
        DrawItem(i, {item.origin.x - scroll.x, item.origin.y - scroll.y}, context);
    }
    return true;
}

template <class Value>
void ListBoxWnd<Value>::DrawItem(int index, const CVector2& position, const UiDrawContext& context)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx || index < 0 || index >= GetCount())
        return;
    const Item& item = m_items[index];
    const int alignment = AlignmentOf(item);
    const float width = GetClientRect().width;
    float x = position.x;
    // For centred and right-aligned text x is an anchor, 41 or 82 in a width of 82, and the
    // horizontal scroll is not applied. The inner max keeps the bounds of clamp in order when the
    // width is negative.
    if (alignment == tkx::kAlignCentre)
        x = std::clamp(width / 2, 0.0f, std::max(width, 0.0f));
    else if (alignment == tkx::kAlignRight)
        x = width;
    uint32_t colour = ColourOf(item);
    if (IsDisabled())
        colour = m_textColorDisabled;
    else if (index == m_curSel)
        colour = m_selTextColor;
    char code[16];
    // DrawString is passed no colour argument, so the colour goes in front of the text as a code
    // such as @ff00ff00, which takes 10 of the 16 chars with its terminator. MeasureItem measures
    // the text without it.
    std::snprintf(code, sizeof code, "@%08x", StationColour(colour));
    gfx->DrawString(context, {x, position.y}, CStr(code) + listboxwnd::TextOfValue(item.value), m_font,
                    tkx::kWrapNone, alignment);
}

template <class Value> bool ListBoxWnd<Value>::OnLeftButton(int state, const CVector2& point)
{
    // A press that hits no item keeps the selection; the base gets the event either way, after the
    // selection has changed.
    if (state & 1)
        if (const int hit = HitTest(point); hit >= 0)
            SetCurSel(hit);
    return Wnd::OnLeftButton(state, point);
}

template <class Value> bool ListBoxWnd<Value>::OnDoubleClick(const CVector2& first, const CVector2& point)
{
    const int hit = HitTest(first);
    if (hit < 0 || hit != HitTest(point))
        return false;
    return Wnd::OnDoubleClick(first, point);
}

template <class Value> bool ListBoxWnd<Value>::OnWheel(int notches, const CVector2& point)
{
    // Only the sign counts: 3 notches move one step, the same as 1.
    if (notches != 0)
        Step(notches > 0);
    return Wnd::OnWheel(notches, point);
}

template <class Value> bool ListBoxWnd<Value>::OnKey(int keyCode, int, bool down)
{
    const int key = keyCode & 0xff;
    if (key != listboxwnd::kUpKey && key != listboxwnd::kDownKey)
        return false;
    if (down)
        Step(key == listboxwnd::kUpKey);
    return true;
}

