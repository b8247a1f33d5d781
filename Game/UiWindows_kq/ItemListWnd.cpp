/*
 * Stacks row windows from top to bottom, scrolls them with a vertical bar and keeps one selected
 * row, by index, with -1 for none. Inserting or removing a row marks the rows from there on as not
 * laid out, and UpdateLayout places them and refits the bar. Drawing, hit tests and visibility
 * subtract the scroll position from those stored places. Clicks lead to SelectItem, while the
 * wheel and keys go through StepUpDown, which moves either the selection or the view.
 */
#include "Game/UiWindows_kq/ItemListWnd.h"

#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/SchemaColours.h"
#include "Engine/ui/ScrollWnd.h"
#include "Engine/ui/WndServices.h"

#include <algorithm>

namespace {

// Compared with the low byte of the key code, so OnKey ignores any higher bits.
constexpr int kUpKey = 27, kDownKey = 28;

}  // namespace

bool ItemListWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    int flags = 0;
    // A negative value is ignored and the present flags stay. The bar is placed after this because
    // kBarOutsidePane affects its position.
    if (tkx::cmn::ReadXmlInt(flags, node, "drawFlags") && flags >= 0)
        m_drawFlags = flags;
    tkx::cmn::ReadXmlHex(m_selColor, node, "selColor");
    PlaceScrollBar();
    return true;
}

bool ItemListWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::WriteToXmlNode(file, node))
        return false;
    node->SetAttribute("drawFlags", CStr(static_cast<unsigned>(m_drawFlags)).c_str());
    WriteDialogColour(node, "selColor", m_selColor, false);
    return true;
}

bool ItemListWnd::Create(const CStr& caption, uint32_t style, const UiRect& rect, int id)
{
    if (!Wnd::Create(caption, style ? style : kListStyle, rect, id))
        return false;
    // A repeated Create keeps the bar it has.
    if (!m_vScroll)
        m_vScroll = CreateListBar(*this, m_scrollPaneName);
    PlaceScrollBar();
    return true;
}

void ItemListWnd::PlaceScrollBar()
{
    if (!m_vScroll)
        return;
    // The position depends on the rectangle, the flags and the left edge, which is why each setter
    // of these calls this method again.
    PlaceListBar(*m_vScroll, m_rect, (m_drawFlags & kBarOutsidePane) ? 0 : m_clientEdges[0]);
}

UiRect ItemListWnd::GetClientRect() const
{
    float edges[4];
    std::copy(m_clientEdges, m_clientEdges + 4, edges);
    // The third edge takes the left edge, the right edge and the bar's width together: edges of 4
    // and 6 with a bar of 16 give 26. A hidden bar still counts, and Draw allows for that.
    edges[2] = edges[0] + edges[2] + (m_vScroll ? m_vScroll->GetRect().width : 0);
    return ClientRectWithEdges(edges);
}

void ItemListWnd::SetPaneName(const CStr& name)
{
    if (name.IsEmpty())
        return;
    Wnd::SetPaneName(name);
    PlaceScrollBar();
}

void ItemListWnd::SetPaneFlags(int flags)
{
    Wnd::SetPaneFlags(flags);
    PlaceScrollBar();
}

void ItemListWnd::SetRect(const UiRect& rect, bool moveBase)
{
    Wnd::SetRect(rect, moveBase);
    PlaceScrollBar();
}

void ItemListWnd::SetClientEdges(const float edges[4])
{
    Wnd::SetClientEdges(edges);
    PlaceScrollBar();
}

void ItemListWnd::SetClientEdges(float left, float top, float right, float bottom)
{
    Wnd::SetClientEdges(left, top, right, bottom);
    PlaceScrollBar();
}

void ItemListWnd::SetScrollPaneName(const CStr& name)
{
    Wnd::SetScrollPaneName(name);
    // Create gives the bar its pane name just once, so a later change has to be passed on here.
    if (m_vScroll)
        m_vScroll->SetScrollPaneName(name);
    PlaceScrollBar();
}

int ItemListWnd::AddItem(Wnd* window) { return InsertItem(GetItemCount(), window); }

// Clamps the index and returns the one used: in a list of 3, index 9 appends at 3 and -2 goes to
// the front at 0. Rows before it keep their places.
int ItemListWnd::InsertItem(int index, Wnd* window)
{
    index = std::clamp(index, 0, GetItemCount());
    Row row;
    row.window = window;
    m_rows.insert(m_rows.begin() + index, row);
    for (size_t i = size_t(index); i < m_rows.size(); ++i)
        m_rows[i].laidOut = false;
    UpdateLayout();
    return index;
}

bool ItemListWnd::RemoveItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    m_rows.erase(m_rows.begin() + index);
    for (size_t i = size_t(index); i < m_rows.size(); ++i)
        m_rows[i].laidOut = false;
    UpdateLayout();
    // Needed when the selection falls past the end: with 3 rows and row 2 selected, a removal
    // selects row 1; emptying the list gives -1.
    if (m_selected >= GetItemCount())
        SelectItem(GetItemCount() - 1);
    return true;
}

void ItemListWnd::RemoveAllItems()
{
    tkx::WaitForRenderThread();
    std::vector<Row> rows;
    // The list already counts as empty, with no selection, while its windows are being detached.
    // Unlike SelectItem, this sends the parent no notice of the change.
    rows.swap(m_rows);
    m_selected = -1;
    for (const Row& row : rows) {
        DetachChild(row.window);
        // Rows hold plain pointers, so a window without counted references is deleted here; one
        // held elsewhere lives on.
        if (row.window && row.window->GetRefCount() <= 0)
            delete row.window;
    }
    if (m_vScroll)
        m_vScroll->SetPos(0);
    UpdateLayout();
}

void ItemListWnd::MoveRowWindow(int index, const CVector2& position, const UiDrawContext& context)
{
    Wnd* row = GetItem(index);
    if (!row)
        return;
    UiRect rect = row->GetRect();
    // The position is relative to the client area, the child's rectangle to this window, so the
    // offset between them is added: client top 110, window top 100 and position 40 give 50.
    rect.y = context.clientRect.y - context.rect.y + position.y;
    row->SetRect(rect, true);
}

Wnd* ItemListWnd::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_rows[static_cast<size_t>(index)].window : nullptr;
}

void ItemListWnd::UpdateLayout()
{
    tkx::WaitForRenderThread();
    float y = 0, maxWidth = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        Row& row = m_rows[static_cast<size_t>(i)];
        // A row laid out earlier keeps its place but still counts in the totals. Rows 20, 30 and
        // 20 high land at 0, 20 and 50, and y ends at 70.
        if (!row.laidOut) {
            row.rect = GetItemRect(i);
            row.layoutX = 0;
            row.layoutY = y;
            row.laidOut = true;
        }
        y += row.rect.height;
        maxWidth = std::max(maxWidth, row.rect.width);
    }
    if (!m_vScroll)
        return;
    // The content in the bar's terms: the bar is as tall as the list, the view as its client area.
    const float content = m_rect.height - GetClientRect().height + y;
    // With a list 200 high, a client area of 180 and rows totalling 300, the content is 320: it
    // exceeds the bar by 120, just as the rows exceed the client area.
    FitListBar(*m_vScroll, maxWidth, content, (m_drawFlags & kHideUnneededBar) != 0);
}

// Relative to the corner of the client area, with the scrolling taken off; HitTest and Draw add
// the client position themselves.
UiRect ItemListWnd::GetItemScreenRect(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return {};
    const Row& row = m_rows[static_cast<size_t>(index)];
    const CVector2 scroll = GetScrollPos();
    return {row.layoutX - scroll.x + row.rect.x, row.layoutY - scroll.y + row.rect.y, row.rect.width,
            row.rect.height};
}

int ItemListWnd::HitTest(const CVector2& point)
{
    UpdateLayout();
    const UiRect client = GetClientRect();
    const CVector2 scroll = GetScrollPos();
    for (int i = 0; i < GetItemCount(); ++i) {
        const Row& row = m_rows[static_cast<size_t>(i)];
        const float x = client.x + row.layoutX - scroll.x + row.rect.x;
        const float y = client.y + row.layoutY - scroll.y + row.rect.y;
        // As wide as the client area, not the row, so a click to the right of a short row still
        // hits it.
        if (UiRect {x, y, client.width, row.rect.height}.Contains(point))
            return i;
    }
    return -1;
}

int ItemListWnd::FirstVisibleRow() const
{
    const UiRect view = UiRect::SizeOnly(GetClientRect());
    for (int i = 0; i < GetItemCount(); ++i)
        if (!IsRectEmpty(IntersectRects(GetItemScreenRect(i), view)))
            return i;
    return -1;
}

int ItemListWnd::LastVisibleRow() const
{
    const UiRect view = UiRect::SizeOnly(GetClientRect());
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (!IsRectEmpty(IntersectRects(GetItemScreenRect(i), view)))
            return i;
    return -1;
}

void ItemListWnd::SelectItem(int index)
{
    if (index < -1 || index >= GetItemCount())
        return;
    tkx::AIParam range;
    // Both notices carry the old and the new index. The first goes out while m_selected still has
    // the old value, the second after the change and the scrolling; selecting the same row again
    // sends them too.
    range.SetRange(static_cast<float>(m_selected), static_cast<float>(index));
    NotifyParent(WE_CHANGING, &range, true);
    m_selected = index;
    if (m_vScroll && index == -1) {
        m_vScroll->SetPos(0);
    } else if (m_vScroll) {
        const Row& row = m_rows[static_cast<size_t>(index)];
        const float height = GetClientRect().height;
        const float top = row.layoutY + row.rect.y - m_vScroll->GetPos();
        // A row ending above the top quarter of the view or starting below the third is brought to
        // the middle. With a view 200 high at position 0, a row at 300 is past 150, so position
        // 200 is asked for, which puts its top at 100.
        if (top + row.rect.height < height / 4 || top > height * 3 / 4)
            m_vScroll->SetPos(row.layoutY - height / 2);
    }
    NotifyParent(WE_CHANGED, &range, false);
}

void ItemListWnd::StepUpDown(bool up)
{
    if (m_drawFlags & kStepScrollsView)
        ScrollByRow(up);
    else
        MoveSelection(up);
}

void ItemListWnd::MoveSelection(bool up)
{
    if (m_rows.empty())
        return;
    // With nothing selected, a step either way selects row 0: down gives 0, and up gives -2,
    // clamped to 0.
    SelectItem(std::clamp(m_selected + (up ? -1 : 1), 0, GetItemCount() - 1));
}

void ItemListWnd::ScrollByRow(bool up)
{
    if (!m_vScroll)
        return;
    // The step is the height of the row about to leave the view: the last visible one going up,
    // the first going down.
    const float height = GetItemScreenRect(up ? LastVisibleRow() : FirstVisibleRow()).height;
    m_vScroll->SetPos(m_vScroll->GetPos() + (up ? -height : height));
}

bool ItemListWnd::Draw(const UiDrawContext& context)
{
    UpdateLayout();
    const bool barShown = m_vScroll && m_vScroll->IsVisible();
    if (!(m_style & WS_NOPANE)) {
        const UiRect saved = m_rect;
        // Narrowed to end at the bar for the pane alone. It has to be restored before
        // GetClientRect below, which depends on the full rectangle.
        if ((m_drawFlags & kBarOutsidePane) && barShown)
            m_rect.width = m_vScroll->GetRect().x;
        DrawPane(context, IsDisabled() ? kDisabledColour : m_wndColor);
        m_rect = saved;
    }
    IWndGfx* gfx = StationGfx();
    const CVector2 scroll = GetScrollPos();
    const UiRect client = GetClientRect();
    for (int i = 0; i < GetItemCount(); ++i) {
        const Row& row = m_rows[static_cast<size_t>(i)];
        if (gfx && i == m_selected && !(m_drawFlags & kNoSelectionHighlight)) {
            UiRect highlight {row.layoutX - scroll.x + client.x + row.rect.x,
                              row.layoutY - scroll.y + client.y + row.rect.y, client.width, row.rect.height};
            // A hidden bar leaves its room to the highlight.
            if (m_vScroll && !barShown)
                highlight.width += m_vScroll->GetRect().width + m_clientEdges[2];
            gfx->FillRect(context, highlight, m_selColor);
        }
        PlaceItem(i, {row.layoutX - scroll.x, row.layoutY - scroll.y}, context);
    }
    return true;
}

bool ItemListWnd::OnLeftButton(int state, const CVector2& point)
{
    if (state & 1)
        if (const int hit = HitTest(point); hit >= 0)
            SelectItem(hit);
    return Wnd::OnLeftButton(state, point);
}

bool ItemListWnd::OnDoubleClick(const CVector2& first, const CVector2& point)
{
    const int hit = HitTest(first);
    // Both clicks must land on one row, so quick clicks on two different rows don't count as a
    // double click.
    if (hit < 0 || hit != HitTest(point))
        return false;
    return Wnd::OnDoubleClick(first, point);
}

bool ItemListWnd::OnWheel(int notches, const CVector2& point)
{
    if (notches != 0)
        StepUpDown(notches > 0);
    // The parent gets the same notches as well, with the point in its own coordinates.
    if (m_style & WS_MOUSE_TO_PARENT)
        if (Wnd* parent = GetParentWnd())
            parent->OnWheel(notches, PointInParent(point));
    return true;
}

bool ItemListWnd::OnKey(int keyCode, int, bool down)
{
    const int key = keyCode & 0xff;
    if (key != kUpKey && key != kDownKey)
        return false;
    if (down)
        StepUpDown(key == kUpKey);
    // The release of either key is reported as handled too, though just the press moves anything.
    return true;
}
