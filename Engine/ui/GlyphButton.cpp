/*
 * Builds, sizes and draws a button whose picture and caption are centred as one block. Creation
 * either takes a row of the standard table or stores the caller's textures through SetGlyphs, and
 * both ways end in ButtonWnd::Create. The button holds a texture reference for each valid handle
 * it stores, so whatever replaces a glyph must also settle its reference. Draw and FitToText
 * measure the same caption in the same font, and Draw leaves everything to ButtonWnd while there
 * is no glyph.
 */
#include "Engine/ui/GlyphButton.h"

#include "Core/Assert.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/SchemaColours.h"
#include "Engine/ui/UiSkins.h"
#include "Engine/ui/WndServices.h"

#include <algorithm>
#include <iterator>

// The base is given as the address of its StaticClass function, so this record does not depend on
// the base's record being initialised first.
tkx::Class GlyphButton::s_class = {"GlyphButton", sizeof(GlyphButton), tkx::CreateInstanceOf<GlyphButton>,
                                   &ButtonWnd::StaticClass};

namespace {

constexpr float kFallbackGlyphSize = 15;
constexpr int kCaptionFormat = 1;

struct StandardButton {
    const char* glyph;
    const char* caption;
    int id;
};

// Indexed by the kind; the captions are string table ids.
const StandardButton kStandardButtons[] = {
    {"ok", "^ok^", 1},
    {"cancel", "^cancel^", 3},
    {"yes", "^yes^", 1},
    {"no", "^no^", 2},
};

}  // namespace

// The glyph size is read once here; a theme set later does not change it, only SetGlyphSize does.
GlyphButton::GlyphButton()
{
    IWndGfx* gfx = StationGfx();
    m_glyphSize = gfx ? gfx->GetGlyphHeight() : kFallbackGlyphSize;
}

GlyphButton::~GlyphButton() { ReleaseGlyphs(); }

// A member-wise copy would share the texture handles without adding references for them, so
// copying asserts and gives null.
Object* GlyphButton::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

void GlyphButton::ReleaseGlyphs()
{
    ReleaseUiTexture(m_glyph);
    ReleaseUiTexture(m_disabledGlyph);
}

const char* GlyphButton::GetStandardCaption(int kind)
{
    // The table has rows 0 to 3, so KIND_TAB (4) and negative kinds fall outside it and get the
    // empty caption.
    const bool known = kind >= 0 && kind < int(std::size(kStandardButtons));
    return known ? kStandardButtons[kind].caption : "";
}

bool GlyphButton::CreateStandard(const UiRect& rect, int kind)
{
    const bool known = kind >= 0 && kind < int(std::size(kStandardButtons));
    const StandardButton standard = known ? kStandardButtons[kind] : StandardButton {"", "", 0};
    ReleaseGlyphs();
    IWndGfx* gfx = StationGfx();
    m_glyph = gfx ? gfx->GetGlyphButtonTexture(standard.glyph) : -1;
    // Every negative answer is stored as -1, the one value that stands for no glyph.
    if (m_glyph < 0)
        m_glyph = -1;
    AddRefUiTexture(m_glyph);
    // The glyph is already replaced at this point, even when the window creation then fails.
    return ButtonWnd::Create(standard.caption, 0, rect, standard.id);
}

bool GlyphButton::Create(uint32_t style, const UiRect& rect, int kind, const CStr& caption, int id, int glyph,
                         int disabledGlyph)
{
    // For example, id -1, glyph 7, no caption and kind 2 make the "yes" button with id 1; the same
    // call with any other id makes a plain captioned button that shows glyph 7.
    if (id == -1 && glyph >= 0 && caption.IsEmpty() && kind != KIND_TAB) {
        if (!CreateStandard(rect, kind))
            return false;
        // CreateStandard takes no style and creates the window with 0, so the caller's style can
        // only be put in afterwards.
        if (style != 0)
            m_style = style;
        return true;
    }
    if (!ButtonWnd::Create(caption, style, rect, id))
        return false;
    // Reached only once the window exists; a failed creation leaves the old glyphs and their
    // references as they were.
    SetGlyphs(glyph, disabledGlyph);
    return true;
}

bool GlyphButton::CreateWithGlyphFiles(uint32_t style, const UiRect& rect, int kind, const CStr& caption, int id,
                                       const CStr& glyphFile, const CStr& disabledGlyphFile)
{
    int glyph = LoadUiTexture(glyphFile, tkx::kUncompressedTexture);
    int disabledGlyph = LoadUiTexture(disabledGlyphFile, tkx::kUncompressedTexture);
    const bool created = Create(style, rect, kind, caption, id, glyph, disabledGlyph);
    // The loads' own references are dropped whatever Create did: SetGlyphs has added the button's
    // references by now, and on the standard or failed path the loaded textures are not kept at
    // all.
    ReleaseUiTexture(glyph);
    ReleaseUiTexture(disabledGlyph);
    return created;
}

void GlyphButton::SetGlyphs(int glyph, int disabledGlyph)
{
    // The new references are taken before the old ones are released, so passing the handle already
    // held cannot drop its last reference in between.
    AddRefUiTexture(glyph);
    AddRefUiTexture(disabledGlyph);
    ReleaseGlyphs();
    m_glyph = glyph < 0 ? -1 : glyph;
    m_disabledGlyph = disabledGlyph < 0 ? -1 : disabledGlyph;
}

bool GlyphButton::SetGlyphFiles(const CStr& glyphFile, const CStr& disabledGlyphFile)
{
    // The wait has to stay ahead of the release, which may give up the last reference to a
    // texture.
    tkx::WaitForRenderThread();
    ReleaseGlyphs();
    m_glyph = LoadUiTexture(glyphFile, tkx::kUncompressedTexture);
    m_disabledGlyph = LoadUiTexture(disabledGlyphFile, tkx::kUncompressedTexture);
    return m_glyph >= 0;
}

bool GlyphButton::Draw(const UiDrawContext& context)
{
    if (m_glyph < 0)
        return ButtonWnd::Draw(context);
    const bool drawnDisabled = (m_style & (WS_DISABLED | WS_DISABLED_LOOK)) != 0;
    if (!(m_style & WS_NOPANE))
        ButtonWnd::DrawPane(context, drawnDisabled ? kDisabledColour : m_wndColor);
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return true;
    // The bare caption is measured; the colour prefix is joined on only for drawing, so it takes
    // no part in the centring.
    const CVector2 text = gfx->GetTextExtent(m_caption, m_font, m_wrap, m_rect.width);
    const float gap = text.x == 0 ? 0 : m_glyphGap;
    const float clientWidth = context.clientRect.width, clientHeight = context.clientRect.height;
    // With a client area of 100 x 30, a glyph of 15, a gap of 5 and a caption of 40 x 12, the
    // glyph goes to (20, 7.5) and the caption to (40, 9). Without a caption the gap is 0 and the
    // glyph stands alone in the middle.
    const float x0 = (clientWidth - (m_glyphSize + gap + text.x)) / 2;
    const float y0 = (clientHeight - m_glyphSize) / 2;

    // The glyph is placed and clipped in client coordinates.
    UiDrawContext client = context;
    client.rect = context.clientRect;
    client.visibleRect = context.visibleClientRect;
    int texture = m_glyph;
    uint32_t colour = m_wndColor;
    if (drawnDisabled) {
        if (m_disabledGlyph >= 0)
            texture = m_disabledGlyph;
        else
            colour = kDisabledColour;
    }
    gfx->DrawTexture(client, {x0, y0, m_glyphSize, m_glyphSize}, colour, texture);
    const CStr& prefix = drawnDisabled ? m_textColorDisabledPrefix : m_textColorPrefix;
    gfx->DrawString(context, {x0 + m_glyphSize + gap, (clientHeight - text.y) / 2}, prefix + m_caption, m_font,
                    m_wrap, kCaptionFormat);
    return true;
}

void GlyphButton::FitToText(float maxWidth)
{
    IWndGfx* gfx = StationGfx();
    const CVector2 text = gfx ? gfx->GetTextExtent(m_caption, m_font, m_wrap, maxWidth) : CVector2 {0, 0};
    float frame = 0;
    if (!(m_style & WS_NOPANE) && gfx)
        if (const tkx::PaneSkin* pane = gfx->GetPane(m_paneName); pane && pane->frames[0])
            frame = static_cast<float>(pane->frames[0]->barUsedWidth);
    const bool hasGlyph = m_glyph >= 0;
    const float glyph = hasGlyph ? m_glyphSize : 0, gap = hasGlyph ? m_glyphGap : 0;
    // With client edges of 4, a frame of 3, a gap of 5, a glyph of 15 and a caption of 40 x 12,
    // the width is 4 + 6 + 5 + 15 + 40 + 4 = 74 and the height 4 + 6 + 4 + 15 = 29.
    const float width = m_clientEdges[0] + 2 * frame + gap + glyph + text.x + m_clientEdges[2];
    const float height =
        m_clientEdges[1] + 2 * frame + m_clientEdges[3] + (hasGlyph ? std::max(text.y, m_glyphSize) : text.y);
    // Half the growth is taken off the origin before the size is overwritten: x 100 and width 50
    // becoming 74 gives x 88, and the centre stays at 125.
    m_rect.x -= (width - m_rect.width) / 2;
    m_rect.y -= (height - m_rect.height) / 2;
    m_rect.width = width;
    m_rect.height = height;
}
