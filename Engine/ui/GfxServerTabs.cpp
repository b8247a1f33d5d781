// The tab strip drawn as panes: the content area with its frame, the tabs above it (unselected
// tabs in the pane's pressed-state look where it has one) and the joints of the selected tab
// with the content's top edge. Textures give colour and alpha alone.
#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/ui/GfxServer.h"
#include "dxrender9/IDevice.h"

namespace tkx {

// Draws back to front: backgrounds first, then the frame's bars, then the corners and the joints
// of the selected tab, so later pieces blend over earlier ones. The flags choose the layers. An
// unknown pane name falls back to "defaultTab"; with neither found it returns before
// BeginTexturedDraw, so there is no draw to end.
void GfxServer::DrawTabButtons(const UiDrawContext& context, const UiRect& r, uint32_t colour, float rowHeight,
                               const Vector<UiRect>& tabs, int selected, int flags, const CStr& paneName, int state)
{
    PaneSkin* pane = nullptr;
    if (!FindPane(paneName, &pane) && !FindPane("defaultTab", &pane))
        return;
    BeginTexturedDraw();
    m_device->SetTextureOp(0, kColourChannel, kSelectTexture);
    m_device->SetTextureOp(0, kAlphaChannel, kSelectTexture);
    // A state outside the table counts as 0. The frame then falls back to state 0's, and may still
    // be null: sizes are zero in that case and only the background is drawn.
    const int s = state >= 0 && state < PaneSkin::kStates ? state : 0;
    const FrameSkin* f = pane->frames[s] ? pane->frames[s] : pane->frames[0];
    const FrameSkin* d = pane->frames[1];
    const float H = rowHeight;
    float c = f ? float(f->cornerSize) : 0.0f, rc = f ? float(f->roundCornerSize) : 0.0f;
    const float u = f ? float(f->barUsedWidth) : 0.0f, b = f ? float(f->barTexWidth) : 0.0f;
    if (!(flags & kPaneCorners))
        c = rc = 0;
    // The distance a joint reaches beyond the tab's side. A corner size of 16 with a used bar
    // width of 4 gives 12, so the joint covers 12 outside the tab and 4 inside. Without corners c
    // is 0 and j becomes -u, which makes the bars overlap by the used width instead of leaving a
    // gap for a joint.
    const float j = c - u;
    const bool hasSelected = selected >= 0 && size_t(selected) < tabs.size();

    // A piece with a missing texture is left out.
    const auto draw = [&](const UiRect& rect, int texture, float u0, float v0, float u1, float v1) {
        if (texture < 0)
            return;
        m_device->SetTexture(0, texture, -1.0);
        DrawQuad(context, rect, colour, u0, v0, u1, v1);
    };
    // A repeating bar gets one texture copy per texture width: 128 wide over a 32 wide texture
    // gives u up to 4. Otherwise, or when the size is unknown, one copy is stretched. Mirroring
    // swaps v, so a top bar can serve as a bottom one. It reads f, so it must not be called before
    // the null check on the frame.
    const auto horizontal = [&](const UiRect& rect, int texture, bool mirrored) {
        float tw = 0, th = 0;
        TextureSize(texture, tw, th);
        const float ur = f->barRepeat && tw > 0 ? rect.width / tw : 1.0f;
        draw(rect, texture, 0, mirrored ? 1.0f : 0.0f, ur, mirrored ? 0.0f : 1.0f);
    };
    const auto vertical = [&](const UiRect& rect, int texture, bool mirrored) {
        float tw = 0, th = 0;
        TextureSize(texture, tw, th);
        const float vr = f->barRepeat && th > 0 ? rect.height / th : 1.0f;
        draw(rect, texture, mirrored ? 1.0f : 0.0f, 0, mirrored ? 0.0f : 1.0f, vr);
    };
    // The texture of an unselected tab: the pressed look's where it has one.
    const auto pick = [&](bool tabSelected, int FrameSkin::*field) {
        // The fallback works field by field: a pressed look that lacks one texture borrows just
        // that one from the normal frame.
        return !tabSelected && d && d->*field >= 0 ? d->*field : f->*field;
    };

    if (flags & kPaneBackground) {
        const BackgroundSkin* bg = pane->backgrounds[s];
        if (!bg || bg->texture < 0)
            bg = pane->backgrounds[0];
        if (bg && bg->texture >= 0) {
            // Unselected tabs use the state 1 background if it has a texture, otherwise the same
            // one as the content area.
            const BackgroundSkin* other =
                pane->backgrounds[1] && pane->backgrounds[1]->texture >= 0 ? pane->backgrounds[1] : bg;
            const auto piece = [&](const UiRect& rect, const BackgroundSkin& skin) {
                float tw = 0, th = 0;
                TextureSize(skin.texture, tw, th);
                draw(rect, skin.texture, 0, 0, skin.repeatU && tw > 0 ? rect.width / tw : 1.0f,
                     skin.repeatV && th > 0 ? rect.height / th : 1.0f);
            };
            piece({r.x, H + rc, r.width, r.height - H - rc}, *bg);
            // The strip beside the rounded corners is filled separately, leaving the two corner
            // squares to the corner textures.
            if (flags & kPaneCorners)
                piece({rc, H, r.width - 2 * rc, rc}, *bg);
            for (size_t i = 0; i < tabs.size(); ++i) {
                const UiRect& tab = tabs[i];
                // The selected tab shares the content's background, so the two look like one
                // surface.
                const BackgroundSkin& skin = int(i) == selected ? *bg : *other;
                piece({tab.x, rc, tab.width, H - rc}, skin);
                if (flags & kPaneCorners)
                    piece({tab.x + rc, 0, tab.width - 2 * rc, rc}, skin);
            }
        }
    }
    // The background needs no frame, but everything below reads f. The texture state must still be
    // closed here.
    if (!f) {
        EndTexturedDraw();
        return;
    }
    if (flags & kPaneEdges) {
        if (f->bar_l >= 0) {
            // The side bars run from below the round corner to above the bottom one. With r.y 0,
            // row height 24, rc 6, c 16 and height 200 they start at 30 and are 154 high.
            const float top = r.y + H + rc, height = r.y + r.height - c - top;
            vertical({r.x, top, b, height}, f->bar_l, false);
            const UiRect right{r.x + r.width - b, top, b, height};
            // A skin may supply the left bar alone; the right one is then its mirror image.
            f->bar_r >= 0 ? vertical(right, f->bar_r, false) : vertical(right, f->bar_l, true);
        }
        if (f->bar_t >= 0) {
            const float y = r.y + H;
            if (!hasSelected) {
                horizontal({r.x + rc, y, r.width - rc, b}, f->bar_t, false);
            } else {
                const UiRect& tab = tabs[size_t(selected)];
                horizontal({r.x + rc, y, tab.x - j - rc, b}, f->bar_t, false);
                // The content's top edge is interrupted under the selected tab and resumes past
                // the right joint: a tab at 100, 80 wide, with j of 12 resumes at 192.
                const float from = tab.x + tab.width + j;
                horizontal({from, y, r.x + r.width - rc - from, b}, f->bar_t, false);
            }
            const UiRect bottom{r.x + c, r.y + r.height - b, r.width - 2 * c, b};
            f->bar_b >= 0 ? horizontal(bottom, f->bar_b, false) : horizontal(bottom, f->bar_t, true);
            for (size_t i = 0; i < tabs.size(); ++i) {
                const UiRect& tab = tabs[i];
                const bool isSelected = int(i) == selected;
                horizontal({tab.x + rc, tab.y, tab.width - 2 * rc, b}, pick(isSelected, &FrameSkin::bar_t), false);
                // The selected tab's sides stop j above its bottom to make room for the joints;
                // the others run to the bottom. With corners off, j is negative and the sides
                // reach down into the content's edge.
                const float bottomY = tab.y + tab.height - (isSelected ? j : 0);
                const UiRect left{tab.x, tab.y + rc, b, bottomY - tab.y - rc};
                vertical(left, pick(isSelected, &FrameSkin::bar_l), false);
                const UiRect right{tab.x + tab.width - b, tab.y + rc, b, bottomY - tab.y - rc};
                // The whole look is chosen here, not a single field, because the fallback needs
                // two. A pressed frame with only a left bar thus shows that bar mirrored, where
                // pick would have taken the normal frame's right bar.
                const FrameSkin& look = !isSelected && d && (d->bar_r >= 0 || d->bar_l >= 0) ? *d : *f;
                look.bar_r >= 0 ? vertical(right, look.bar_r, false) : vertical(right, look.bar_l, true);
            }
        }
    }
    if (flags & kPaneCorners) {
        if (f->tabbtn_corner_tr >= 0)
            draw({r.x + r.width - c, r.y, c, c}, f->tabbtn_corner_tr, 0, 0, 1, 1);
        else
            draw({r.x + r.width - rc, r.y + H, rc, rc}, f->tabbtn_corner_tl, 1, 0, 0, 1);
        draw({r.x, r.y + H, rc, rc}, f->tabbtn_corner_tl, 0, 0, 1, 1);
        draw({r.x, r.y + r.height - c, c, c}, f->corner_bl, 0, 0, 1, 1);
        const UiRect br{r.x + r.width - c, r.y + r.height - c, c, c};
        // Swapped u coordinates, 1 to 0, mirror the left corner for a skin without a right one.
        f->corner_br >= 0 ? draw(br, f->corner_br, 0, 0, 1, 1) : draw(br, f->corner_bl, 1, 0, 0, 1);
        for (size_t i = 0; i < tabs.size(); ++i) {
            const UiRect& tab = tabs[i];
            const bool isSelected = int(i) == selected;
            const int tl = pick(isSelected, &FrameSkin::tabbtn_corner_tl);
            // Unlike the right bar, a missing pressed right corner is first looked up in the
            // normal frame; the left corner is mirrored only if that has none either.
            const int tr = pick(isSelected, &FrameSkin::tabbtn_corner_tr);
            draw({tab.x, tab.y, rc, rc}, tl, 0, 0, 1, 1);
            const UiRect right{tab.x + tab.width - rc, tab.y, rc, rc};
            tr >= 0 ? draw(right, tr, 0, 0, 1, 1) : draw(right, tl, 1, 0, 0, 1);
        }
        if (hasSelected) {
            const UiRect& tab = tabs[size_t(selected)];
            // Each joint is a c square reaching j above the tab's bottom and u below it, filling
            // exactly what the shortened sides and the interrupted top edge left open.
            const float y = tab.y + tab.height - j;
            draw({tab.x - j, y, c, c}, f->tabbtn_corner_bl, 0, 0, 1, 1);
            const UiRect right{tab.x + tab.width - u, y, c, c};
            f->tabbtn_corner_br >= 0 ? draw(right, f->tabbtn_corner_br, 0, 0, 1, 1)
                                     : draw(right, f->tabbtn_corner_bl, 1, 0, 0, 1);
        }
    }
    EndTexturedDraw();
}

}  // namespace tkx
