/*
 * Turns a caption into list items, one for each laid-out line. Both Create forms and SetCaption
 * end in Rebuild, which has the interface server break m_caption into lines and replaces the items
 * with them. The items hold the width, format and colours of that moment, so a later change to
 * these needs another Rebuild.
 */
#include "Engine/ui/TextBoxWnd.h"

#include "Core/Assert.h"
#include "Engine/ui/ScrollWnd.h"
#include "Engine/ui/WndServices.h"

#include <algorithm>

tkx::Class TextBoxWnd::s_class = {"TextBoxWnd", sizeof(TextBoxWnd), tkx::CreateInstanceOf<TextBoxWnd>,
                                  &FormattedStringsListBoxWnd::StaticClass};

TextBoxWnd::TextBoxWnd() { m_format = tkx::kAlignJustify; }

Object* TextBoxWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

bool TextBoxWnd::Create(const CStr& caption, uint32_t style, const UiRect& rect, int id)
{
    // The creation empties the caption, which the argument may be.
    const CStr text = caption;
    if (!Create(rect, style, id))
        return false;
    SetCaption(text);
    return true;
}

bool TextBoxWnd::Create(const UiRect& rect, uint32_t style, int id)
{
    if (!FormattedStringsListBoxWnd::Create(CStr(), style, rect, id))
        return false;
    m_drawFlags |= kNoSelectionBar | kStepScrollsView;
    Rebuild();
    return true;
}

bool TextBoxWnd::SetCaption(const CStr& text)
{
    // The base call comes first because Rebuild reads m_caption; the layout is redone whatever the
    // result.
    const bool result = Wnd::SetCaption(text);
    Rebuild();
    return result;
}

void TextBoxWnd::Rebuild()
{
    const UiRect client = GetClientRect();
    const UiRect area {0, 0, client.width, client.height};
    // The pen's x follows the alignment: in a window 200 wide it is 100 for centred, 200 for
    // right-aligned and 0 for other text.
    float anchor = 0;
    if (m_format == tkx::kAlignCentre)
        anchor = m_rect.width / 2;
    else if (m_format == tkx::kAlignRight)
        anchor = m_rect.width;
    tkx::Vector<tkx::TextLine> lines;
    if (IWndGfx* gfx = StationGfx())
        gfx->BuildTextLines(lines, {anchor, 0}, m_caption, area, m_font, tkx::kWrapWords, m_format);
    // Runs even without the interface server, which leaves the box empty.
    ResetContent();
    const bool disabled = IsDisabled();
    const bool ownColours = (m_style & WS_KEEP_TEXT_COLOURS) && !(m_style & WS_DISABLED);
    const uint32_t colour = disabled ? m_textColorDisabled : m_textColor;
    for (tkx::TextLine& line : lines) {
        if (!ownColours)
            line.colour = colour;
        AddItem(line);
    }
}

bool TextBoxWnd::SetScrollPercent(unsigned percent)
{
    if (!m_vScroll)
        return false;
    // Percentages above 100 count as 100; with a range of 40, 25 percent gives position 10.
    m_vScroll->SetPos(m_vScroll->GetRange() * static_cast<float>(std::min(percent, 100u)) * 0.01f);
    return true;
}
