// The combo box's items: kept by its list, made as lines in the box's text colour and format.
#include "Core/Assert.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/FormattedStringsListBoxWnd.h"

// The line takes the colour and format the box has at the time of the call, so set those before
// adding items that should use them.
tkx::TextLine ComboBoxWnd::LineOf(const CStr& text) const
{
    tkx::TextLine line;
    line.colour = m_textColor;
    line.text = text;
    line.alignment = m_format;
    return line;
}

int ComboBoxWnd::AddString(const CStr& text) { return HasParts() ? GetList()->AddItem(LineOf(text)) : -1; }

// The parts are checked before the assertion, which calls GetCount on the list and would otherwise
// do so through a null pointer.
CStr ComboBoxWnd::GetString(int index) const
{
    if (!HasParts() || !TKX_ASSERT(index >= 0 && index < GetList()->GetCount()))
        return CStr();
    return GetList()->GetItems()[index].value.text;
}

// The new line is built from the box's own colour and format, so values given to this item through
// SetItemColor or SetItemFormat are not carried into it.
void ComboBoxWnd::SetString(int index, const CStr& text)
{
    if (HasParts())
        GetList()->ReplaceItem(index, LineOf(text));
}

int ComboBoxWnd::InsertString(const CStr& text, int index)
{
    return HasParts() ? GetList()->InsertItem(LineOf(text), index) : -1;
}

void ComboBoxWnd::DeleteString(int index)
{
    if (HasParts())
        GetList()->DeleteItem(index);
}

// The text row is not touched here; OnListSelect is what rewrites it from the list.
void ComboBoxWnd::ResetContent()
{
    if (HasParts())
        GetList()->ResetContent();
}

int ComboBoxWnd::GetCount() const { return HasParts() ? GetList()->GetCount() : 0; }

// An item may itself hold -1, so the result alone doesn't tell whether the box has its parts.
int ComboBoxWnd::GetItemData(int index) const { return HasParts() ? GetList()->GetItemData(index) : -1; }

void ComboBoxWnd::SetItemData(int index, int data)
{
    if (HasParts())
        GetList()->SetItemData(index, data);
}

int ComboBoxWnd::GetCurSel() const { return HasParts() ? GetList()->GetCurSel() : -1; }

void ComboBoxWnd::SetCurSel(int index)
{
    if (HasParts())
        GetList()->SetCurSel(index);
}

int ComboBoxWnd::HitTest(const CVector2& point) const
{
    if (!HasParts())
        return -1;
    const UiRect list = GetList()->GetRect();
    // The list expects coordinates relative to its own corner. With the list at {0, 30}, the point
    // {10, 45} of the box becomes {10, 15}.
    return GetList()->HitTest({point.x - list.x, point.y - list.y});
}

void ComboBoxWnd::SetListDrawFlags(int flags)
{
    if (HasParts())
        GetList()->SetDrawFlags(flags);
}

int ComboBoxWnd::GetListDrawFlags() const { return HasParts() ? GetList()->GetDrawFlags() : 0; }

uint32_t ComboBoxWnd::GetItemColor(int index) const
{
    return HasParts() ? GetList()->GetItemColor(index) : 0xffffffffu;
}

void ComboBoxWnd::SetItemColor(int index, uint32_t colour)
{
    if (HasParts())
        GetList()->SetItemColor(index, colour);
}

int ComboBoxWnd::GetItemFormat(int index) const { return HasParts() ? GetList()->GetItemFormat(index) : 0; }

void ComboBoxWnd::SetItemFormat(int index, int format)
{
    if (HasParts())
        GetList()->SetItemFormat(index, format);
}
