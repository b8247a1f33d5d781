// The combo box's items: kept by its list, made as lines in the box's text colour and format.
#include "Core/Assert.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/FormattedStringsListBoxWnd.h"

tkx::TextLine ComboBoxWnd::LineOf(const CStr& text) const
{
    tkx::TextLine line;
    line.colour = m_textColor;
    line.text = text;
    line.alignment = m_format;
    return line;
}

int ComboBoxWnd::AddString(const CStr& text) { return HasParts() ? m_list->AddItem(LineOf(text)) : -1; }

CStr ComboBoxWnd::GetString(int index) const
{
    if (!HasParts() || !TKX_ASSERT(index >= 0 && index < m_list->GetCount()))
        return CStr();
    return m_list->GetItems()[index].value.text;
}

void ComboBoxWnd::SetString(int index, const CStr& text)
{
    if (HasParts())
        m_list->ReplaceItem(index, LineOf(text));
}

int ComboBoxWnd::InsertString(const CStr& text, int index)
{
    return HasParts() ? m_list->InsertItem(LineOf(text), index) : -1;
}

void ComboBoxWnd::DeleteString(int index)
{
    if (HasParts())
        m_list->DeleteItem(index);
}

void ComboBoxWnd::ResetContent()
{
    if (HasParts())
        m_list->ResetContent();
}

int ComboBoxWnd::GetCount() const { return HasParts() ? m_list->GetCount() : 0; }

int ComboBoxWnd::GetItemData(int index) const { return HasParts() ? m_list->GetItemData(index) : -1; }

void ComboBoxWnd::SetItemData(int index, int data)
{
    if (HasParts())
        m_list->SetItemData(index, data);
}

int ComboBoxWnd::GetCurSel() const { return HasParts() ? m_list->GetCurSel() : -1; }

void ComboBoxWnd::SetCurSel(int index)
{
    if (HasParts())
        m_list->SetCurSel(index);
}

int ComboBoxWnd::HitTest(const CVector2& point) const
{
    if (!HasParts())
        return -1;
    const UiRect list = m_list->GetRect();
    return m_list->HitTest({point.x - list.x, point.y - list.y});
}

void ComboBoxWnd::SetListDrawFlags(int flags)
{
    if (HasParts())
        m_list->SetDrawFlags(flags);
}

int ComboBoxWnd::GetListDrawFlags() const { return HasParts() ? m_list->GetDrawFlags() : 0; }

uint32_t ComboBoxWnd::GetItemColor(int index) const
{
    return HasParts() ? m_list->GetItemColor(index) : 0xffffffffu;
}

void ComboBoxWnd::SetItemColor(int index, uint32_t colour)
{
    if (HasParts())
        m_list->SetItemColor(index, colour);
}

int ComboBoxWnd::GetItemFormat(int index) const { return HasParts() ? m_list->GetItemFormat(index) : 0; }

void ComboBoxWnd::SetItemFormat(int index, int format)
{
    if (HasParts())
        m_list->SetItemFormat(index, format);
}
