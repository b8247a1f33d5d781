/*
 * Runs a cascading menu that shows its top-level items while closed and, on a press, becomes modal
 * and opens a column of children for each entry on the path to the pointer. The items form a tree
 * under m_root, and m_columns holds the entries whose children are shown, beginning with the root.
 * Pointer moves rebuild that path and lay out the newly opened column. The release of a later
 * press ends the run and posts the id of the leaf under the pointer to the host. Layout, hit test
 * and drawing share the positions stored in the items.
 */
#include "Engine/ui/MenuWnd.h"

#include "Core/Assert.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/WndServices.h"

#include <algorithm>

tkx::Class MenuWnd::s_class = {"MenuWnd", sizeof(MenuWnd), tkx::CreateInstanceOf<MenuWnd>, &ModalWnd::StaticClass};

namespace {

constexpr uint32_t kClosedColour = 0xff505050u, kClosedHoverColour = 0xff8f4f00u;
constexpr uint32_t kItemColour = 0xff7f7f7fu, kHoveredItemColour = 0xff008f00u;
constexpr int kItemFont = 0, kTextFormat = 1;
// Room around an item's caption.
constexpr float kTextPadX = 8, kTextPadY = 2, kTextInset = 2;

}  // namespace

MenuItem::MenuItem(const CStr& key, int id, MenuItem* firstChild, MenuItem* next)
    : next(next), firstChild(firstChild), key(key), id(id)
{
    // Only the first child learns its parent, which is enough for LayoutColumn, as it reads the
    // parent of a column's first item alone.
    if (firstChild)
        firstChild->parent = this;
}

bool MenuItem::Contains(const CVector2& point) const
{
    // The right and lower edges are excluded, so adjoining items never both match and a collapsed
    // item of height 0 cannot be hit.
    return x <= point.x && point.x < x + width && y <= point.y && point.y < y + height;
}

MenuWnd::MenuWnd()
{
    Wnd::Create(CStr(), 0, UiRect {}, 0);
    m_paneFlags = 0;
    m_style = kMenuStyle;
}

MenuWnd::~MenuWnd() { delete m_root; }

Object* MenuWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

bool MenuWnd::IsRunning() const
{
    WndStation* station = GetWndStation();
    return station && station->IsModal(this);
}

void MenuWnd::SetItems(MenuItem* first)
{
    tkx::WaitForRenderThread();
    delete m_root;
    m_root = new MenuItem(CStr(), 0, nullptr, nullptr);
    m_root->firstChild = first;
    Open();
}

void MenuWnd::Open()
{
    tkx::WaitForRenderThread();
    m_columns.clear();
    m_hoveredItem = nullptr;
    if (!m_root)
        return;
    m_columns.push_back(m_root);
    LayoutColumn(m_root);
    LayoutColumn(m_root->firstChild);
}

void MenuWnd::LayoutColumn(MenuItem* first)
{
    WndStation* station = GetWndStation();
    IWndGfx* gfx = StationGfx();
    float y = 0, widest = 0;
    for (MenuItem* item = first; item; item = item->next) {
        CStr text;
        float w = 0, h = 0;
        if (station && station->GetString(item->key, text)) {
            const CVector2 extent = gfx ? gfx->GetTextExtent(text, kItemFont, 0, kUnlimitedWidth) : CVector2 {0, 0};
            w = extent.x + kTextPadX;
            h = extent.y + kTextPadY;
        } else {
            // A caption the table lacks collapses the item.
            text = CStr();
        }
        item->text = text;
        item->x = 0;
        item->y = y;
        // Cleared before the path widths are summed below: when the root itself is laid out it is
        // also on the path, and its old width would push it to the right.
        item->width = 0;
        item->height = h;
        y += h;
        widest = std::max(widest, w);
    }
    // A column starts where the columns on its path end and level with the entry that opened it:
    // path widths of 0, 60 and 80 put it at x 140, and an entry at y 24 makes its first child
    // start at y 24.
    float columnX = 0;
    for (const MenuItem* entry : m_columns)
        columnX += entry->width;
    const float parentY = first && first->parent ? first->parent->y : 0;
    for (MenuItem* item = first; item; item = item->next) {
        item->x = columnX;
        item->width = widest;
        item->y += parentY;
    }
    float right = 0, bottom = 0;
    for (const MenuItem* entry : m_columns)
        for (const MenuItem* item = entry->firstChild; item; item = item->next) {
            right = std::max(right, item->x + item->width);
            bottom = std::max(bottom, item->y + item->height);
        }
    // The window grows or shrinks to cover the children of every entry on the path.
    SetRect({0, 0, right, bottom}, true);
}

bool MenuWnd::ExpandPath(MenuItem* first, const MenuItem* target)
{
    for (MenuItem* item = first; item; item = item->next) {
        if (item == target)
            return true;
        // The item is on the path only while its children are searched, and is taken off when the
        // target is not among them. Success leaves the ancestors of the target but not the target
        // itself, which HoverAt adds if it has children.
        m_columns.push_back(item);
        if (ExpandPath(item->firstChild, target))
            return true;
        m_columns.pop_back();
    }
    return false;
}

MenuItem* MenuWnd::FindItemAt(const CVector2& point) const
{
    for (const MenuItem* entry : m_columns)
        for (MenuItem* item = entry->firstChild; item; item = item->next)
            if (item->Contains(point))
                return item;
    return nullptr;
}

void MenuWnd::HoverAt(const CVector2& point)
{
    MenuItem* found = FindItemAt(point);
    if (found != m_hoveredItem) {
        tkx::WaitForRenderThread();
        // Over no item the path shrinks to the root, which closes the submenus; over a leaf its
        // own column stays open. An entry must be on the path before its children are laid out,
        // because its width is part of their x.
        m_columns.clear();
        m_columns.push_back(m_root);
        if (found) {
            ExpandPath(m_root->firstChild, found);
            if (!found->IsLeaf()) {
                m_columns.push_back(found);
                LayoutColumn(found->firstChild);
            }
        }
    }
    m_hoveredItem = found;
}

bool MenuWnd::OnMouseMove(const CVector2& point, const CVector2& delta)
{
    if (m_root && IsRunning())
        HoverAt(point);
    return Wnd::OnMouseMove(point, delta);
}

bool MenuWnd::OnLeftButton(int state, const CVector2& point)
{
    WndStation* station = GetWndStation();
    if (!m_root || !station)
        return Wnd::OnLeftButton(state, point);
    if (state == 1 && !IsRunning()) {
        // Taken before the run, as the members cannot be read afterwards until the menu is known
        // to be alive.
        const int serial = GetSerial();
        station->DoModal(this);
        // What the run did may have destroyed the menu.
        if (!station->IsAlive(this, serial))
            return true;
        // The run ended with the release of a later press: the button is up, and the release of
        // the next opening press is ignored again.
        m_pressed = false;
        return Wnd::OnLeftButton(state, point);
    }
    // The release of the opening press finds m_pressed false and is ignored, so the menu stays
    // open. A later release looks up the item again at its own point, and ends the run even over
    // nothing or over an entry with children, which post no event.
    if (state == 0 && m_pressed) {
        HoverAt(point);
        EndModal(0);
        if (m_hoveredItem && m_hoveredItem->IsLeaf() && station->GetHost())
            station->GetHost()->PostEvent(m_hoveredItem->id, 0, 0, 0, 0, CStr(), tkx::AIParam());
    }
    m_pressed = state != 0;
    return Wnd::OnLeftButton(state, point);
}

bool MenuWnd::OnMouseLeave()
{
    // A press is forgotten once the pointer leaves, so its release no longer picks an item.
    m_pressed = false;
    return ModalWnd::OnMouseLeave();
}

bool MenuWnd::OnBeginModal()
{
    if (!m_root) {
        EndModal(0);
        return false;
    }
    Open();
    return true;
}

bool MenuWnd::CanEndModal()
{
    if (m_root) {
        tkx::WaitForRenderThread();
        m_columns.clear();
        // Back to the closed look: the top-level items keep their positions, and laying out the
        // root shrinks the window to them. m_hoveredItem is left alone.
        m_columns.push_back(m_root);
        LayoutColumn(m_root);
    }
    return true;
}

bool MenuWnd::Draw(const UiDrawContext& context)
{
    IWndGfx* gfx = StationGfx();
    if (!m_root || !gfx)
        return true;
    const auto drawItem = [&](const MenuItem& item, uint32_t colour) {
        gfx->FillRect(context, {item.x, item.y, item.width, item.height}, colour);
        gfx->DrawString(context, {item.x + kTextInset, item.y}, item.text, kItemFont, 0, kTextFormat);
    };
    // The closed menu is coloured as a whole by whether the window is hovered, not item by item.
    if (!IsRunning()) {
        for (const MenuItem* item = m_root->firstChild; item; item = item->next)
            drawItem(*item, m_hovered ? kClosedHoverColour : kClosedColour);
        return true;
    }
    for (const MenuItem* entry : m_columns)
        for (const MenuItem* item = entry->firstChild; item; item = item->next)
            drawItem(*item, item == m_hoveredItem ? kHoveredItemColour : kItemColour);
    return true;
}
