/*
 * Edits the lines of a list box and keeps their layout and selection in step. Inserting or
 * deleting changes the item list, clears the layout from an index on and runs UpdateLayout at
 * once. Replacing a line or setting its data just drops the item's laidOut flag, while the colour
 * and alignment setters leave that flag alone.
 */
#include "Engine/ui/FormattedStringsListBoxWnd.h"

#include "Core/Assert.h"
#include "Engine/WaitForRenderThread.h"

// The parent is given as Wnd, although the class derives from it through the ListBoxWnd template.
tkx::Class FormattedStringsListBoxWnd::s_class = {"FormattedStringsListBoxWnd", sizeof(FormattedStringsListBoxWnd),
                                                  tkx::CreateInstanceOf<FormattedStringsListBoxWnd>,
                                                  &Wnd::StaticClass};

FormattedStringsListBoxWnd::FormattedStringsListBoxWnd() { m_font = 1; }

Object* FormattedStringsListBoxWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

void FormattedStringsListBoxWnd::SetFormat(int format)
{
    Wnd::SetFormat(format);
    for (Item& item : m_items)
        item.value.alignment = format;
}

void FormattedStringsListBoxWnd::SetTextColor(uint32_t colour)
{
    Wnd::SetTextColor(colour);
    for (Item& item : m_items)
        item.value.colour = colour;
}

int FormattedStringsListBoxWnd::InsertItem(const tkx::TextLine& line, int index)
{
    if (index < 0 || index > GetCount())
        return -1;
    Item item;
    item.value = line;
    m_items.insert(m_items.begin() + index, item);
    ClearLayoutFrom(0);
    UpdateLayout();
    return index;
}

void FormattedStringsListBoxWnd::ReplaceItem(int index, const tkx::TextLine& line)
{
    if (!TKX_ASSERT(IsItem(index)))
        return;
    m_items[index].value = line;
    m_items[index].laidOut = false;
}

bool FormattedStringsListBoxWnd::DeleteItem(int index)
{
    if (!TKX_ASSERT(IsItem(index)))
        return false;
    // The render thread is waited for before the list shrinks, and OnDeleteItem runs while the
    // item is still in place.
    tkx::WaitForRenderThread();
    OnDeleteItem(index);
    // The selection test below sees the new count: of 5 items, deleting 4 selects 3, deleting a
    // sole item selects -1, and deleting 1 with 3 selected leaves 3, now the item that was 4.
    m_items.erase(m_items.begin() + index);
    // The selection is not shifted, but never left beyond the last item.
    if (index >= GetCount() || m_curSel >= GetCount())
        SetCurSel(GetCount() - 1);
    ClearLayoutFrom(index);
    UpdateLayout();
    return true;
}

int FormattedStringsListBoxWnd::GetItemData(int index) const { return IsItem(index) ? m_items[index].data : 0; }

void FormattedStringsListBoxWnd::SetItemData(int index, int data)
{
    if (!IsItem(index))
        return;
    m_items[index].data = data;
    m_items[index].laidOut = false;
}

uint32_t FormattedStringsListBoxWnd::GetItemColor(int index) const
{
    return IsItem(index) ? m_items[index].value.colour : 0xffffffffu;
}

void FormattedStringsListBoxWnd::SetItemColor(int index, uint32_t colour)
{
    if (IsItem(index))
        m_items[index].value.colour = colour;
}

int FormattedStringsListBoxWnd::GetItemFormat(int index) const
{
    return IsItem(index) ? m_items[index].value.alignment : 0;
}

void FormattedStringsListBoxWnd::SetItemFormat(int index, int format)
{
    if (IsItem(index))
        m_items[index].value.alignment = format;
}
