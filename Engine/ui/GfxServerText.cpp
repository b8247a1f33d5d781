// The UI server's text output: laid-out strings drawn glyph by glyph into the application's
// quad batch (one flush per texture page change), and the plain character drawer with a drop
// shadow that overlays use. Drawing runs where rendering is allowed (asserted).
#include "Core/math/CVector2.h"
#include "Engine/DeviceValues.h"
#include "Engine/ThreadChecks.h"
#include "Engine/renderHelpers.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/Font.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/TextLayout.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"

#include <algorithm>
#include <cmath>

namespace tkx {

namespace {

constexpr float kRhw = 0.5f;
constexpr uint32_t kGlyphShadowColour = 0xff000000u;
// Used by DrawText alone. The larger value lies farther away in Direct3D's usual depth range,
// putting the shadow behind its glyph; DrawTextLine writes depth 0.
constexpr float kShadowDepth = 0.9f, kGlyphDepth = 0.8f;

// Holds edges, not a size, so that clipping can move one side without touching the opposite one.
struct ScreenBox {
    float x0, y0, x1, y1;
};

// Cuts the quad to the box, moving the texture coordinates in proportion; false when nothing
// is left.
bool ClipQuad(const ScreenBox& clip, ScreenBox& quad, float& u0, float& v0, float& u1, float& v1)
{
    // The size and the texture span are taken before any cut, since each cut scales by the uncut
    // quad. A quad from 10 to 20 with u 0 to 1, clipped to 12 to 18, ends with u 0.2 to 0.8.
    const float w = quad.x1 - quad.x0, h = quad.y1 - quad.y0;
    // Quads that merely touch the box count as outside.
    if (quad.x1 <= clip.x0 || quad.x0 >= clip.x1 || quad.y1 <= clip.y0 || quad.y0 >= clip.y1)
        return false;
    const float du = u1 - u0, dv = v1 - v0;
    if (quad.x0 < clip.x0 && w > 0) {
        u0 += du * (clip.x0 - quad.x0) / w;
        quad.x0 = clip.x0;
    }
    if (quad.x1 > clip.x1 && w > 0) {
        u1 -= du * (quad.x1 - clip.x1) / w;
        quad.x1 = clip.x1;
    }
    if (quad.y0 < clip.y0 && h > 0) {
        v0 += dv * (clip.y0 - quad.y0) / h;
        quad.y0 = clip.y0;
    }
    if (quad.y1 > clip.y1 && h > 0) {
        v1 -= dv * (quad.y1 - clip.y1) / h;
        quad.y1 = clip.y1;
    }
    return true;
}

// Rectangles that only share an edge do not intersect, and out is left as it was whenever the
// result is false.
bool Intersect(const UiRect& a, const UiRect& b, UiRect& out)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0)
        return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

int GfxServer::GetTextExtent(const CStr& text, CVector2& size, int fontId, const TextFit* fit) const
{
    // An id of -1 means the current font. Without a font the fit strings are cleared, but size is
    // written only for empty text, so callers set it beforehand.
    const Font* font = fontId == -1 ? m_currentFont : GetFontById(fontId);
    if (!font) {
        if (fit && fit->textAfter)
            *fit->textAfter = CStr();
        if (fit && fit->textBefore)
            *fit->textBefore = CStr();
        if (text.IsEmpty())
            size = {0, 0};
        return 0;
    }
    return MeasureText(font, text, size, fit);
}

// Returns false for a glyph whose page index is out of range. Queued quads take the texture bound
// when they are flushed, so the batch has to go out before the page changes; otherwise earlier
// glyphs would be drawn from the new page.
bool GfxServer::BindGlyphPage(const Font& font, const Glyph& glyph)
{
    const Vector<TexHandle>& pages = font.GetTextures();
    if (glyph.texture < 0 || size_t(glyph.texture) >= pages.size())
        return false;
    const TexHandle page = pages[size_t(glyph.texture)];
    if (page != m_boundTexture) {
        if (APP0)
            APP0->FlushQuadBatchIfAny();
        m_device->SetTexture(0, page, -1.0);
        m_boundTexture = page;
    }
    return true;
}

void GfxServer::BeginTextDraw()
{
    if (!m_currentFont)
        return;
    // EndTextDraw resets stage 0 but keeps m_boundTexture. Binding it again makes the device agree
    // with the cached value; without this BindGlyphPage would take an unchanged page as bound and
    // skip it.
    m_device->SetTexture(0, m_boundTexture, -1.0);
    m_device->PushAndSetBlendMode(kBlendAlpha);
    m_device->SetAlphaTest(1, false);
    m_device->SetTextureOp(0, kColourChannel, kModulate);
    m_device->SetTextureOp(0, kAlphaChannel, kModulate);
    m_device->DisableTextureStage(1);
    m_device->PushAndSetCullMode(kCullCounterClockwise);
}

// Undoes the two pushes of BeginTextDraw. Both test m_currentFont, so the font must not go from
// null to set, or back, between the two calls.
void GfxServer::EndTextDraw()
{
    if (!m_currentFont)
        return;
    m_device->PopCullMode();
    m_device->PopBlendMode();
    m_device->ResetTexture(0);
}

// Queues one line; the caller must have set the text state and opened the screen quad batch, as
// DrawFormattedText does. False means no font, no application or a line wholly outside the visible
// client area.
bool GfxServer::DrawTextLine(const TextLine& line, const UiDrawContext& context)
{
    AssertRenderSide();
    const Font* font = m_currentFont;
    if (!font || !APP0)
        return false;
    CStr text = line.text;
    const bool justified = line.alignment == kAlignJustify;
    // Leading spaces of a justified line keep their glyph look; its trailing spaces go.
    int lastLeading = -1;
    int firstWord = 0;
    if (justified) {
        const int codeLength = 1 + kColourDigits;
        // A colour code at the very start does not count as text, so the leading spaces are looked
        // for behind it.
        const int start = text.Length() >= codeLength && text.c_str()[0] == kColourCode ? codeLength : 0;
        firstWord = start;
        while (firstWord < text.Length() && text.c_str()[firstWord] == ' ')
            ++firstWord;
        // For "  ab cd " without a colour code firstWord is 2 and lastLeading is 1, and the
        // trailing space is cut so that it takes no share of the stretching.
        lastLeading = firstWord > start ? firstWord - 1 : -1;
        int end = text.Length();
        while (end > firstWord && text.c_str()[end - 1] == ' ')
            --end;
        text = text.SubStr(0, end);
    }
    const int n = text.Length();
    CVector2 size{};
    MeasureText(font, text, size);
    // The alignment decides what line.x means: the centre, the right edge or the left edge. At x
    // 400, text 100 wide starts at 350, 300 or 400.
    const float originX = line.alignment == kAlignCentre  ? line.x - size.x / 2
                          : line.alignment == kAlignRight ? line.x - size.x
                                                          : line.x;
    UiRect box{originX, line.y, size.x, size.y};
    // A justified line will fill the client width, so visibility is tested against that width and
    // not the text's natural one.
    if (justified)
        box = {context.clientRect.x, line.y, context.clientRect.width, size.y};
    UiRect visible;
    if (!Intersect(box, context.visibleClientRect, visible))
        return false;
    const bool cut = visible.x != box.x || visible.y != box.y || visible.width != box.width ||
                     visible.height != box.height;
    // The characters strictly between before and after are drawn; these defaults cover the whole
    // text. For a cut line the fit narrows them, with its rectangle given relative to the text's
    // origin.
    int before = -1, after = n;
    if (cut) {
        TextFit fit;
        fit.rect = {visible.x - originX, visible.y - line.y, visible.width, visible.height};
        fit.indexBefore = &before;
        fit.indexAfter = &after;
        CVector2 unused{};
        MeasureText(font, text, unused, &fit);
    }
    uint32_t colour = line.colour;
    float pen = 0;
    if (before >= 0) {
        const CStr skipped = text.SubStr(0, before + 1);
        // A colour set in the skipped part still applies to the first drawn character. Zero means
        // no code was found and keeps the line's colour.
        if (const uint32_t last = GetLastColorCode(skipped))
            colour = last;
        CVector2 skippedSize{};
        MeasureText(font, skipped, skippedSize);
        // The measured width is virtual while glyph advances are in pixels. A width of 30 in a
        // font 20 pixels and 16 virtual units high gives 37.5.
        pen = skippedSize.x * (font->GetHeightVirtual() > 0 ? font->GetHeight() / font->GetHeightVirtual() : 1.0f);
    }

    float ox = originX, oy = line.y;
    m_device->VirtualToScreen(ox, oy);
    ScreenBox clip{visible.x, visible.y, visible.x + visible.width, visible.y + visible.height};
    m_device->VirtualToScreen(clip.x0, clip.y0);
    m_device->VirtualToScreen(clip.x1, clip.y1);

    const Glyph* spaceGlyph = font->GetGlyph(' ');
    float spaceAdvance = spaceGlyph ? spaceGlyph->advance : 0.0f;
    if (justified) {
        int spaces = 0;
        for (int i = firstWord; i < n; ++i)
            spaces += text.c_str()[i] == ' ' ? 1 : 0;
        // Without inner spaces the line stays left-aligned.
        if (spaces > 0) {
            float left = box.x, right = box.x + box.width, textLeft = box.x, textRight = box.x + size.x;
            float unusedY = 0;
            m_device->VirtualToScreen(left, unusedY);
            m_device->VirtualToScreen(right, unusedY);
            m_device->VirtualToScreen(textLeft, unusedY);
            m_device->VirtualToScreen(textRight, unusedY);
            // Shares the free width out among the inner spaces. Two spaces of 5 in a text 280 wide
            // and a box 300 wide become (10 + 20) / 2 = 15 each. All widths are in pixels here,
            // hence the conversion of the edges above.
            spaceAdvance = (float(spaces) * spaceAdvance + (right - left) - (textRight - textLeft)) / float(spaces);
        }
    }

    const char* s = text.c_str();
    // Drawing may start in mid-text, where the first character can belong to an escape that was
    // skipped.
    bool escaped = IsEscapedChar(text, before + 1);
    for (int i = before + 1; i < after && i < n; ++i) {
        // Unsigned, because character codes above 127 could otherwise be negative and pass for
        // control characters.
        const auto c = uint8_t(s[i]);
        if (c == 0)
            break;
        if (c < 32) {
            escaped = false;
            continue;
        }
        if (!escaped) {
            // The escape itself is not drawn; the character after it is taken literally, even if
            // it is a code sign or another escape.
            if (c == kEscape) {
                escaped = true;
                continue;
            }
            if (c == kSign || c == kCountBar)
                continue;
            if (c == kColourCode) {
                // A code cut short by the end of the text is skipped as when measuring.
                if (i + kColourDigits < n)
                    colour = ParseColourCode(s + i + 1);
                // Moves to the last digit, and the loop's increment then passes it. For a
                // shortened code this ends the loop.
                i += kColourDigits;
                continue;
            }
        }
        escaped = false;
        const Glyph* glyph = font->GetGlyph(c);
        if (!glyph)
            continue;
        // On lines that are not justified lastLeading is -1, so every space comes here with the
        // font's normal space advance.
        const bool stretchedSpace = c == ' ' && i > lastLeading;
        const float advance = stretchedSpace ? spaceAdvance : glyph->advance;
        const float bearing = stretchedSpace ? 0.0f : glyph->a;
        const float width = stretchedSpace ? spaceAdvance : glyph->width;
        ScreenBox quad;
        // Snaps the glyph to the pixel grid while pen keeps its fraction, so rounding does not add
        // up along the line. Bearing 1, origin 100.3 and pen 7.4 give 108.5.
        quad.x0 = std::trunc(bearing + ox + pen) + 0.5f;
        quad.y0 = std::trunc(oy) + 0.5f;
        quad.x1 = quad.x0 + width;
        quad.y1 = quad.y0 + glyph->height;
        // The pen moves before the tests below, so a clipped glyph or one without a page still
        // takes up its width.
        pen += advance;
        float u0 = glyph->u0, v0 = glyph->v0, u1 = glyph->u1, v1 = glyph->v1;
        if (cut && !ClipQuad(clip, quad, u0, v0, u1, v1))
            continue;
        if (!BindGlyphPage(*font, *glyph))
            continue;
        // Reserved only after the page is bound: binding may flush, and this quad must not go out
        // with the previous page's quads.
        ScreenVertex* vertices = APP0->ReserveScreenQuad();
        vertices[0] = {quad.x0, quad.y0, 0.0f, kRhw, colour, u0, v0};
        vertices[1] = {quad.x1, quad.y0, 0.0f, kRhw, colour, u1, v0};
        vertices[2] = {quad.x1, quad.y1, 0.0f, kRhw, colour, u1, v1};
        vertices[3] = {quad.x0, quad.y1, 0.0f, kRhw, colour, u0, v1};
    }
    return true;
}

// Opens the text state and the batch around all lines. The result says only that an application
// exists, not that anything was visible.
bool GfxServer::DrawFormattedText(const CVector2& pen, const CStr& text, const UiDrawContext& context, int wrap,
                                  int align)
{
    AssertRenderSide();
    if (!APP0)
        return false;
    BeginTextDraw();
    APP0->BeginQuadBatch(QuadBatch::kScreenKind);
    if (wrap != kWrapNone) {
        Vector<TextLine> lines;
        BuildTextLines(m_currentFont, lines, pen, text, context, wrap, align);
        // The last line of a justified paragraph keeps its natural spacing. A single line without
        // wrapping is still stretched.
        if (align == kAlignJustify && !lines.empty())
            lines.back().alignment = kAlignLeft;
        for (const TextLine& line : lines)
            DrawTextLine(line, context);
    } else {
        TextLine line;
        line.x = pen.x;
        line.y = pen.y;
        line.text = text;
        line.alignment = align;
        DrawTextLine(line, context);
    }
    // Must come before EndTextDraw, which restores the blend mode and resets the texture the
    // queued quads still need.
    APP0->FlushQuadBatchIfAny();
    EndTextDraw();
    return true;
}

bool GfxServer::DrawString(const UiDrawContext& context, const CVector2& position, const CStr& text, int fontId,
                           int wrap, int format)
{
    SelectFont(fontId);
    // The position is relative to the client area's origin.
    const CVector2 pen{position.x + context.clientRect.x, position.y + context.clientRect.y};
    return DrawFormattedText(pen, text, context, wrap, format);
}

// Draws each glyph at once, outside the quad batch, without clipping and without handling escapes
// or colour codes. Bit 0 of flags centres the text on the point. The result is 4 per drawn glyph,
// its triangle count, and 0 when there is no font or text.
int GfxServer::DrawText(float x, float y, uint32_t colour, const CStr& text, int flags, int fontId)
{
    if (fontId != -1 && !SelectFont(fontId))
        return 0;
    const Font* font = m_currentFont;
    if (!font || text.IsEmpty())
        return 0;
    if (flags & 1) {
        CVector2 size{};
        MeasureText(font, text, size);
        x -= size.x / 2;
        y -= size.y / 2;
    }
    BeginTextDraw();
    const int buffer = m_device->GetVbStreaming(VERTEX_XYZWCT1);
    const float lineStart = x;
    int drawn = 0;
    const char* s = text.c_str();
    for (int i = 0; i < text.Length(); ++i) {
        x = std::round(x);
        y = std::round(y);
        const auto c = uint8_t(s[i]);
        // Each new line starts below the last one.
        if (c == '\n') {
            x = lineStart;
            y += font->GetHeight();
            continue;
        }
        if (c < 32)
            continue;
        const Glyph* glyph = font->GetGlyph(c);
        if (!glyph || buffer < 0)
            continue;
        BindGlyphPage(*font, *glyph);
        int start = 0;
        bool wrapped = false;
        // Twelve vertices hold two quads of six, the shadow and the glyph. A failed lock ends the
        // loop, but the text state is still restored below.
        auto* v = static_cast<ScreenVertex*>(m_device->LockVertexBufferStreaming(buffer, 12, &start, &wrapped));
        if (!v)
            break;
        const auto quad = [&](ScreenVertex* q, float x0, float y0, float depth, uint32_t argb) {
            const float x1 = x0 + glyph->width, y1 = y0 + glyph->height;
            q[0] = {x0, y0, depth, kRhw, argb, glyph->u0, glyph->v0};
            q[1] = {x1, y0, depth, kRhw, argb, glyph->u1, glyph->v0};
            q[2] = {x1, y1, depth, kRhw, argb, glyph->u1, glyph->v1};
            // The list is not indexed, so the second triangle repeats the first and third corners.
            q[3] = {x0, y0, depth, kRhw, argb, glyph->u0, glyph->v0};
            q[4] = {x1, y1, depth, kRhw, argb, glyph->u1, glyph->v1};
            q[5] = {x0, y1, depth, kRhw, argb, glyph->u0, glyph->v1};
        };
        // The shadow goes first so that the glyph covers it, a tenth of the glyph's height lower:
        // 2 pixels for a height of 20. The half pixel lines texels up with Direct3D 9 pixel
        // centres.
        quad(v, x - 0.5f + glyph->a, y - 0.5f + glyph->height / 10, kShadowDepth, kGlyphShadowColour);
        quad(v + 6, x - 0.5f, y - 0.5f, kGlyphDepth, colour);
        m_device->UnlockVertexBuffer(buffer);
        m_device->SetVertexBuffer(buffer);
        m_device->DrawPrimitive(PRIMITIVE_TRIANGLE_LIST, start, 4);
        x += glyph->advance;
        ++drawn;
    }
    EndTextDraw();
    return 4 * drawn;
}

}  // namespace tkx
