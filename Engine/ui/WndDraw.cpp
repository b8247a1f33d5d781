// The default drawing of a window: the drop shadow, the background pane or texture and the
// caption, through the interface server.
#include "Engine/ThreadChecks.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/SchemaColours.h"
#include "Engine/ui/Wnd.h"
#include "Engine/ui/WndServices.h"
#include "Engine/ui/WndStation.h"

#include <algorithm>

namespace {

constexpr uint32_t kShadowColour = 0x80000000u;
// Both the thickness of the shadow strips and their shift from the window's top left corner.
constexpr float kShadowSize = 15;

}  // namespace

bool Wnd::Draw(const UiDrawContext& context)
{
    // No pane means no background; the caption is drawn either way.
    if (!(m_style & WS_NOPANE))
        DrawPane(context, (m_style & (WS_DISABLED | WS_DISABLED_LOOK)) ? kDisabledColour : m_wndColor);
    // After the pane, which would otherwise cover the caption.
    DrawText(context);
    return true;
}

void Wnd::DrawPane(const UiDrawContext& context, uint32_t colour)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return;
    if (m_style & WS_SHADOW) {
        // The strips lie outside the window's own rectangle, so a copy of the context gets the
        // parent's rectangle in screen coordinates. The pane below keeps the original one.
        UiDrawContext shadow = context;
        if (const Wnd* parent = GetParentWnd()) {
            const CVector2 origin = parent->ClientToScreen({0, 0});
            const UiRect parentRect = parent->GetRect();
            shadow.visibleRect = {origin.x, origin.y, parentRect.width, parentRect.height};
        }
        // For a 200 x 100 window this strip covers x 200 to 215 and y 15 to 115, the next one x 15
        // to 200 and y 100 to 115. They meet without overlapping, so no spot is painted twice.
        gfx->FillRect(shadow, {m_rect.width, kShadowSize, kShadowSize, m_rect.height}, kShadowColour);
        gfx->FillRect(shadow, {kShadowSize, m_rect.height, m_rect.width - kShadowSize, kShadowSize}, kShadowColour);
    }
    const UiRect whole {0, 0, m_rect.width, m_rect.height};
    if (m_backTexture != -1)
        gfx->DrawTexture(context, whole, colour, m_backTexture);
    else
        gfx->DrawPane(context, whole, colour, m_paneFlags, m_paneName, m_paneState);
}

void Wnd::DrawText(const UiDrawContext& context)
{
    // Checked before the early return, so a call from the wrong side shows up even without a
    // caption.
    tkx::AssertRenderSide();
    IWndGfx* gfx = StationGfx();
    if (m_caption.IsEmpty() || !gfx)
        return;
    const bool disabled = (m_style & (WS_DISABLED | WS_DISABLED_LOOK)) != 0;
    const CStr& prefix = disabled ? m_textColorDisabledPrefix : m_textColorPrefix;
    const float width = context.clientRect.width, height = context.clientRect.height;
    const CVector2 extent = gfx->GetTextExtent(m_caption, m_font, m_wrap, width);
    const bool centred = (m_style & WS_CENTER_H) != 0;
    float anchor = 0;
    // The anchor is the text's middle for format 0, its right end for 2 and its left end
    // otherwise. With width 200 and text 80 wide, the centred anchors are 100, 140 and 60, all
    // placing the text at 60 to 140.
    switch (m_format) {
    case 0:
        anchor = width / 2;
        break;
    case 2:
        anchor = centred ? (width + extent.x) / 2 : width;
        break;
    default:
        anchor = centred ? (width - extent.x) / 2 : 0;
        break;
    }
    // Text 300 wide in 200 would give a left anchor of -50; it becomes 0. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow.
    anchor = std::clamp(anchor, 0.0f, std::max(width, 0.0f));
    const float offset = (m_style & WS_CENTER_V) ? (height - extent.y) / 2 : 0;
    gfx->DrawString(context, {anchor, offset}, prefix + m_caption, m_font, m_wrap, m_format);
}
