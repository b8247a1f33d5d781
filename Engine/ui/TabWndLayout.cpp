// The tab control's layout and drawing: the style, the tab bar's height and the client edges
// below it, the tab buttons' sizes and places, the tab strip and the description line.
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/TabWnd.h"
#include "Engine/ui/WndServices.h"

#include <algorithm>

namespace {

// A bit in m_paneFlags, tested with a mask and not as a whole value.
constexpr int kFramedPane = 2;
constexpr int kDescriptionFormat = 1;
// Text measured for the height of the description line.
constexpr const char* kLineProbe = "A";

// The schema's text tabs; all zero without the interface server.
TabStyle SchemaTabStyle()
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return TabStyle();
    return TabStyle(gfx->GetTabBtnMinWidth(), gfx->GetTabBtnMaxWidth(), gfx->GetTabBtnHeight(),
                    gfx->GetTabBtnSpace(), TabStyle::FROM_LEFT, gfx->GetGlyphHeight());
}

}  // namespace

// Goes through SetStyle and not a plain assignment, so that the client edges already include the
// tab bar of the schema's style.
TabWnd::TabWnd() { SetStyle(SchemaTabStyle()); }

// Counts only while the pane is flagged as framed and the interface server exists; otherwise no
// room is kept for a frame.
float TabWnd::PaneFrameWidth() const
{
    IWndGfx* gfx = StationGfx();
    return (m_paneFlags & kFramedPane) && gfx ? gfx->GetPaneFrameSize(m_paneName) : 0;
}

// Text tabs stack the buttons, a margin, one line of text and another margin: height 24, text 12
// and margin 4 give 24 + 12 + 2 * 4 = 44. The other modes have no description line and take the
// frame width off the button height, so 24 with a frame of 2 gives 22.
float TabWnd::GetTabBarHeight() const
{
    float height = m_tabStyle.height;
    if (m_tabStyle.mode == TabStyle::TEXT_TABS) {
        IWndGfx* gfx = StationGfx();
        height += gfx ? gfx->GetTextExtent(kLineProbe, m_font, 0, kUnlimitedWidth).y : 0;
        height += 2 * m_margins[0];
    } else {
        height -= PaneFrameWidth();
    }
    return height;
}

void TabWnd::SetClientEdges(const float edges[4]) { SetClientEdges(edges[0], edges[1], edges[2], edges[3]); }

// Callers pass the top edge without the tab bar: with a bar of 44, a top of 6 is stored as 50.
// Passing a stored top back in would add the bar twice, so read it through GetUserClientEdges.
void TabWnd::SetClientEdges(float left, float top, float right, float bottom)
{
    Wnd::SetClientEdges(left, top + GetTabBarHeight(), right, bottom);
}

void TabWnd::GetUserClientEdges(float edges[4]) const
{
    std::copy(m_clientEdges, m_clientEdges + 4, edges);
    // A stored top of 0 is taken as having no bar in it and stays 0 instead of turning negative.
    if (edges[1] != 0)
        edges[1] -= GetTabBarHeight();
}

CVector2 TabWnd::TabButtonSize(int index)
{
    GlyphButton* button = GetTabButton(index);
    if (!button)
        return {0, 0};
    switch (m_tabStyle.mode) {
    case TabStyle::TEXT_TABS: {
        // Fitted with the frame of the control's pane, which draws the tab.
        const uint32_t style = button->GetStyle();
        // Fitting works on the live button, so its style and rectangle are saved and put back, and
        // only the width is used. The pane name stays changed.
        const UiRect rect = button->GetRect();
        button->SetStyle(style & ~uint32_t(WS_NOPANE));
        button->SetPaneName(m_paneName);
        button->FitToText(m_tabStyle.maxWidth);
        button->SetStyle(style);
        // The maximum is applied last and wins if the minimum is larger. Limits of 60 and 120 turn
        // 40 into 60 and 150 into 120.
        const float width = std::min(std::max(button->GetRect().width, m_tabStyle.minWidth), m_tabStyle.maxWidth);
        button->SetRect(rect, false);
        return {width, m_tabStyle.height};
    }
    case TabStyle::IMAGE_TABS:
        return {m_tabStyle.minWidth, m_tabStyle.height};
    default:
        return {0, 0};
    }
}

// Sums the present widths, so the buttons must be sized first and index must be valid. With frame
// 2, space 4, widths 50 and 60 and a window 300 wide, tabs 0 and 1 lie at 2 and 56 from the left,
// or at 300 - 52 = 248 and 300 - 116 = 184 from the right.
float TabWnd::TabButtonX(int index) const
{
    const float x0 = PaneFrameWidth();
    float x = x0;
    switch (m_tabStyle.alignment) {
    case TabStyle::FROM_LEFT:
        for (int i = 0; i < index; ++i)
            x += m_buttons[size_t(i)]->GetRect().width + m_tabStyle.space;
        return x;
    case TabStyle::FROM_RIGHT:
        for (int i = 0; i <= index; ++i)
            x += m_buttons[size_t(i)]->GetRect().width + (i > 0 ? m_tabStyle.space : 0);
        return m_rect.width - x;
    default:
        return 0;
    }
}

void TabWnd::LayOutButtons()
{
    for (GlyphButton* button : m_buttons)
        button->SetGlyphSize(m_tabStyle.glyphHeight);
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        const CVector2 size = TabButtonSize(i);
        const UiRect rect = m_buttons[size_t(i)]->GetRect();
        m_buttons[size_t(i)]->SetRect({rect.x, rect.y, size.x, size.y}, true);
    }
    // A second pass, because TabButtonX reads the widths that the first one set.
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        const UiRect rect = m_buttons[size_t(i)]->GetRect();
        m_buttons[size_t(i)]->SetRect({TabButtonX(i), 0, rect.width, rect.height}, true);
    }
}

void TabWnd::SetStyle(const TabStyle& style)
{
    float edges[4];
    // Must run while the old style still gives the bar height that was added; SetClientEdges below
    // then adds the height of the new style.
    GetUserClientEdges(edges);
    m_tabStyle = style;
    LayOutButtons();
    SetClientEdges(edges[0], edges[1], edges[2], edges[3]);
}

void TabWnd::DrawPane(const UiDrawContext& context, uint32_t colour)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return;
    tkx::Vector<UiRect> tabs;
    for (const GlyphButton* button : m_buttons)
        tabs.push_back(button->GetRect());
    const UiRect whole {0, 0, m_rect.width, m_rect.height};
    if (m_tabStyle.mode == TabStyle::TEXT_TABS) {
        gfx->DrawTabButtons(context, whole, colour, m_tabStyle.height, tabs, m_current, m_paneFlags, m_paneName,
                            m_paneState);
    } else if (m_tabStyle.mode == TabStyle::IMAGE_TABS) {
        tkx::Vector<int> textures;
        // One texture for each button, in the order of tabs; the current tab shows its normal
        // glyph and the others their disabled one.
        for (int i = 0; i < int(m_buttons.size()); ++i)
            textures.push_back(i == m_current ? m_buttons[size_t(i)]->GetGlyph()
                                              : m_buttons[size_t(i)]->GetDisabledGlyph());
        gfx->DrawTabImages(context, whole, colour, m_tabStyle.height, tabs, textures, m_current, m_paneFlags,
                           m_paneName, m_paneState);
    }
}

void TabWnd::DrawText(const UiDrawContext& context)
{
    const TabPage* page = GetPage(m_current);
    IWndGfx* gfx = StationGfx();
    if (m_tabStyle.mode != TabStyle::TEXT_TABS || !page || page->GetInfo().text.IsEmpty() || !gfx)
        return;
    // The line lies in the tab bar, above the client area: placed from the window's corner.
    UiDrawContext line = context;
    line.clientRect = context.rect;
    line.visibleClientRect = context.visibleRect;
    // One margin below the buttons, in the room GetTabBarHeight keeps for it.
    gfx->DrawString(line, {GetClientRect().x, m_margins[0] + m_tabStyle.height}, page->GetInfo().text, m_font, 0,
                    kDescriptionFormat);
}
