// The UI server's drawing primitives: every rectangle is one screen quad drawn at once through
// the application (tkxApplication::DrawUiRect), clipped to the window's visible part with its
// texture coordinates cut in proportion; states are set around each primitive and restored.
#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/GfxServer.h"
#include "dxrender9/IDevice.h"

#include <algorithm>

namespace tkx {

namespace {

// Draws the toolkit's rectangles, pictures, panes and tab strips, with DrawQuad as the common last
// step that clips and resolves the colour. FillRect, DrawTextureEx and DrawPane set up the device
// around it, and DrawTabImages is built from the last two. DrawPanePieces only binds textures, so
// it relies on DrawPane having called BeginTexturedDraw. These draws turn depth off, so the order
// of calls decides what lies on top.
constexpr int kDepthOff = 0;

// The rectangle is relative to the window. A first coordinate greater than the second, such as u0
// = 1 and u1 = 0, mirrors the texture.
struct Piece {
    UiRect rect;
    int texture;
    float u0, v0, u1, v1;
};

}  // namespace

void GfxServer::DrawQuad(const UiDrawContext& context, const UiRect& r, uint32_t colour, float u0, float v0, float u1,
                         float v1)
{
    // Only a rectangle empty in both directions stops here; one with a single zero side goes on,
    // hence the zero tests before the divisions below.
    if (r.width == 0 && r.height == 0)
        return;
    const float left = context.rect.x + r.x, top = context.rect.y + r.y;
    const float right = left + r.width, bottom = top + r.height;
    const UiRect& clip = context.visibleRect;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The comparisons are strict, so a rectangle that merely touches the clip area isn't outside.
    // One that is outside still reaches the application, as a quad with all corners at 0, 0.
    const bool outside = clip.x > right || left > clip.x + clip.width || clip.y > bottom || top > clip.y + clip.height;
    if (!outside) {
        x0 = std::max(left, clip.x);
        x1 = std::min(right, clip.x + clip.width);
        y0 = std::max(top, clip.y);
        y1 = std::min(bottom, clip.y + clip.height);
        // The full spans are taken before u0 and v0 move, so the cuts on opposite sides don't
        // affect each other. With left 100, width 200, u from 0 to 1 and a clip area from 150 to
        // 250, u0 becomes 1 / 200 * 50 = 0.25 and u1 becomes 0.75.
        const float du = u1 - u0, dv = v1 - v0;
        if (x0 > left && r.width != 0)
            u0 += du / r.width * (x0 - left);
        if (x1 < right && r.width != 0)
            u1 -= du / r.width * (right - x1);
        if (y0 > top && r.height != 0)
            v0 += dv / r.height * (y0 - top);
        if (y1 < bottom && r.height != 0)
            v1 -= dv / r.height * (bottom - y1);
    }
    if (APP0)
        APP0->DrawUiRect(x0, y0, u0, v0, x1, y1, u1, v1, GetColor(colour));
}

// Stage 0 is left without a texture, so the colour alone shows. Alpha is tested after GetColor:
// scheme index 0 with its fallback 0x90808080 blends, while 0x00ff0000 has alpha 0 and is drawn
// with blending off.
void GfxServer::FillRect(const UiDrawContext& context, const UiRect& rect, uint32_t colour)
{
    m_device->PushBlendMode();
    m_device->PushAndSetDepthMode(kDepthOff);
    m_device->ResetTexture(0);
    m_device->DisableTextureStage(1);
    m_device->SetTextureOp(0, kColourChannel, kModulate);
    m_device->SetTextureOp(0, kAlphaChannel, kModulate);
    // A colour without alpha draws opaque.
    m_device->SetBlendMode((GetColor(colour) >> 24) == 0 ? kBlendOff : kBlendAlpha, false);
    DrawQuad(context, rect, colour, 0, 0, 1, 1);
    m_device->PopDepthMode();
    m_device->PopBlendMode();
}

// Pushes one blend mode and one depth mode, so each call needs its EndTexturedDraw or the device's
// stacks go out of balance.
void GfxServer::BeginTexturedDraw()
{
    m_device->SetTextureOp(0, kColourChannel, kModulate);
    m_device->SetTextureOp(0, kAlphaChannel, kModulate);
    m_device->PushAndSetBlendMode(kBlendAlpha);
    m_device->SetAlphaTest(CVAR(alphaTestInterface).GetI(), false);
    m_device->PushAndSetDepthMode(kDepthOff);
}

void GfxServer::EndTexturedDraw()
{
    m_device->PopBlendMode();
    m_device->PopDepthMode();
    // The alpha test isn't pushed like the other two states: it is set to 0 here, whatever it was
    // before.
    m_device->SetAlphaTest(0, false);
}

void GfxServer::DrawTextureEx(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture, float u0,
                              float v0, float u1, float v1)
{
    BeginTexturedDraw();
    m_device->SetTexture(0, texture, -1.0);
    DrawQuad(context, rect, colour, u0, v0, u1, v1);
    EndTexturedDraw();
}

void GfxServer::DrawTexture(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture)
{
    DrawTextureEx(context, rect, colour, texture, 0, 0, 1, 1);
}

void GfxServer::TextureSize(int texture, float& width, float& height)
{
    int w = 0, h = 0;
    m_device->GetTextureSize(texture, &w, &h);
    width = float(w);
    height = float(h);
    // ScreenToVirtual converts a point, which may include an offset, so the converted origin is
    // subtracted to leave a pure size. If x became x * 0.5 + 10, a 64 pixel width would give 42 -
    // 10 = 32.
    float originX = 0, originY = 0;
    m_device->ScreenToVirtual(width, height);
    m_device->ScreenToVirtual(originX, originY);
    width -= originX;
    height -= originY;
}

void GfxServer::DrawPane(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int flags,
                         const CStr& paneName, int state)
{
    PaneSkin* pane = nullptr;
    // An unknown name falls back to the pane "defaultWnd"; if that is missing too, nothing is
    // drawn and no state is touched.
    if (!FindPane(paneName, &pane) && !FindPane("defaultWnd", &pane))
        return;
    BeginTexturedDraw();
    DrawPanePieces(context, rect, colour, flags, *pane, state);
    EndTexturedDraw();
}

void GfxServer::DrawPanePieces(const UiDrawContext& context, const UiRect& r, uint32_t colour, int flags,
                               const PaneSkin& pane, int state)
{
    // A state out of range counts as state 0, and a state without a frame of its own uses the
    // frame of state 0, which may also be null.
    const int s = state >= 0 && state < PaneSkin::kStates ? state : 0;
    const FrameSkin* frame = pane.frames[s] ? pane.frames[s] : pane.frames[0];
    float corner = frame ? float(frame->cornerSize) : 0.0f;
    // Corners need the flag and a rectangle larger than one corner both ways. Without them corner
    // becomes 0 and the edges run the full length: in a pane 100 high with corner size 32, the
    // side bars are 36 high with corners and 100 without.
    const bool corners = r.width > corner && r.height > corner && (flags & kPaneCorners) != 0;
    if (!corners)
        corner = 0;
    const auto draw = [&](const Piece& piece) {
        m_device->SetTexture(0, piece.texture, -1.0);
        DrawQuad(context, piece.rect, colour, piece.u0, piece.v0, piece.u1, piece.v1);
    };

    // The background goes first so that edges and corners cover it.
    if (flags & kPaneBackground) {
        const BackgroundSkin* background = pane.backgrounds[s];
        if (!background || background->texture < 0)
            background = pane.backgrounds[0];
        if (background && background->texture >= 0) {
            float tw = 0, th = 0;
            TextureSize(background->texture, tw, th);
            UiRect area = r;
            // With innerBg the background is pulled in by the bar's thickness on all four sides,
            // but only if edges or corners are requested.
            if (pane.innerBg && frame && (flags & (kPaneEdges | kPaneCorners))) {
                const float b = float(frame->barTexWidth);
                area = {r.x + b, r.y + b, r.width - 2 * b, r.height - 2 * b};
            }
            // A repeating texture keeps its own size: a pane 256 wide with a texture 64 wide gives
            // u1 = 4. Otherwise one copy is stretched over the area.
            const float u1 = background->repeatU && tw > 0 ? r.width / tw : 1.0f;
            const float v1 = background->repeatV && th > 0 ? r.height / th : 1.0f;
            draw({area, background->texture, 0, 0, u1, v1});
        }
    }
    if (!frame)
        return;
    const float b = float(frame->barTexWidth);
    if (flags & kPaneEdges) {
        // The left texture decides for both sides: without it neither bar is drawn, even if bar_r
        // exists.
        if (frame->bar_l >= 0) {
            const float height = r.height - 2 * corner;
            float tw = 0, th = 0;
            TextureSize(frame->bar_l, tw, th);
            const float v = frame->barRepeat && th > 0 ? height / th : 1.0f;
            draw({{r.x, r.y + corner, b, height}, frame->bar_l, 0, 0, 1, v});
            const UiRect right{r.x + r.width - b, r.y + corner, b, height};
            // A missing right texture is replaced by the left one with u running from 1 to 0, a
            // mirror image.
            if (frame->bar_r >= 0)
                draw({right, frame->bar_r, 0, 0, 1, v});
            else
                draw({right, frame->bar_l, 1, 0, 0, v});
        }
        // Top and bottom follow the same rule: bar_t is required, and a missing bar_b is bar_t
        // flipped by swapping v.
        if (frame->bar_t >= 0) {
            const float width = r.width - 2 * corner;
            float tw = 0, th = 0;
            TextureSize(frame->bar_t, tw, th);
            const float u = frame->barRepeat && tw > 0 ? width / tw : 1.0f;
            draw({{r.x + corner, r.y, width, b}, frame->bar_t, 0, 0, u, 1});
            const UiRect bottom{r.x + corner, r.y + r.height - b, width, b};
            if (frame->bar_b >= 0)
                draw({bottom, frame->bar_b, 0, 0, u, 1});
            else
                draw({bottom, frame->bar_t, 0, 1, u, 0});
        }
    }
    // The top left texture is required for any corner. Other missing corners reuse it, flipped
    // across for the top right, down for the bottom left and both ways for the bottom right.
    if (corners && frame->corner_tl >= 0) {
        const float c = corner;
        const int tl = frame->corner_tl;
        draw({{r.x, r.y, c, c}, tl, 0, 0, 1, 1});
        const UiRect tr{r.x + r.width - c, r.y, c, c};
        frame->corner_tr >= 0 ? draw({tr, frame->corner_tr, 0, 0, 1, 1}) : draw({tr, tl, 1, 0, 0, 1});
        const UiRect bl{r.x, r.y + r.height - c, c, c};
        frame->corner_bl >= 0 ? draw({bl, frame->corner_bl, 0, 0, 1, 1}) : draw({bl, tl, 0, 1, 1, 0});
        const UiRect br{r.x + r.width - c, r.y + r.height - c, c, c};
        frame->corner_br >= 0 ? draw({br, frame->corner_br, 0, 0, 1, 1}) : draw({br, tl, 1, 1, 0, 0});
    }
}

void GfxServer::DrawTabImages(const UiDrawContext& context, const UiRect& r, uint32_t colour, float rowHeight,
                              const Vector<UiRect>& tabs, const Vector<int>& textures, int selected, int flags,
                              const CStr& paneName, int state)
{
    // Each tab needs its own texture and selected must be a valid index, otherwise nothing is
    // drawn.
    if (tabs.size() != textures.size() || selected < 0 || size_t(selected) >= tabs.size())
        return;
    for (size_t i = 0; i < tabs.size(); ++i)
        if (int(i) != selected)
            DrawTextureEx(context, tabs[i], colour, textures[i], 0, 0, 1, 1);
    // Without kPaneEdges the pane is left out entirely, background included.
    if (flags & kPaneEdges) {
        const PaneSkin* pane = GetPane(paneName);
        // The pane moves up under the tab row by the used part of its bar, and its bottom stays
        // put. With r.y 100, height 300, rowHeight 30 and used 4, it starts at 126 and is 274
        // high, still ending at 400.
        const float used = pane && pane->frames[0] ? float(pane->frames[0]->barUsedWidth) : 0.0f;
        DrawPane(context, {r.x, r.y + rowHeight - used, r.width, r.height - rowHeight + used}, colour, flags, paneName,
                 state);
    }
    // The selected tab comes last so that it covers the pane's top edge where they overlap.
    DrawTextureEx(context, tabs[size_t(selected)], colour, textures[size_t(selected)], 0, 0, 1, 1);
}

}  // namespace tkx
