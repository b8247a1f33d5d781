/*
 * Passes drawing, measuring, font and skin requests on to the GfxServer it refers to, adapting
 * argument types, argument order and units where the two sides differ. Textured rectangles without
 * a draw context go to the application's DrawUiRect instead and are dropped while APP0 is null.
 * Text calls that take a plain rectangle wrap it in a UiDrawContext whose four rectangles are
 * equal, so the client area is also the visible one. The object keeps no drawing state of its own:
 * a font selected through it stays selected in the server for later callers.
 */
#include "Engine/ui/GfxServerUi.h"

#include "Core/stringtkx.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/Font.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndStation.h"
#include "dxrender9/IDevice.h"

namespace tkx {

// Resolves ids by the same rule as GfxServer::GetTextExtent, so the font used for a height ratio
// is the one that was measured.
const Font* GfxServerUi::FontOf(int fontId) const
{
    return fontId == -1 ? m_server.GetCurrentFont() : m_server.GetFontById(fontId);
}

// Does nothing while no station is set; the constructor allows null and SetStation can supply one
// later.
void GfxServerUi::RenderWindows()
{
    if (m_station)
        m_station->Render();
}

int GfxServerUi::SelectFontByName(const char* face, float size, int option0, int option1, int option2)
{
    const int id = m_server.GetFont(CStr(face), size, option0 != 0, option1, unsigned(option2));
    // Both failures, -1 from GetFont and a refused selection, are reported as 0. On success the
    // font is also the current one, which calls with a font id of -1 then use.
    return id != -1 && m_server.SelectFont(id) ? id : 0;
}

int GfxServerUi::GetCurrentFontId() { return m_server.GetCurrentFontId(); }

void GfxServerUi::GetTextExtent(const CStr& text, float size[2], int fontId)
{
    const Font* font = FontOf(fontId);
    // Starts at zero because the server leaves the size untouched for non-empty text when there is
    // no font.
    CVector2 extent{};
    m_server.GetTextExtent(text, extent, fontId);
    // Turns the server's virtual units into pixels. A font 24 pixels and 16 virtual units high
    // gives 1.5, so an extent of 120 becomes 180. Without a font or a positive virtual height the
    // extent is passed on unscaled.
    const float ratio = font && font->GetHeightVirtual() > 0 ? font->GetHeight() / font->GetHeightVirtual() : 1.0f;
    size[0] = extent.x * ratio;
    size[1] = extent.y * ratio;
}

bool GfxServerUi::DrawText(float x, float y, uint32_t colour, const CStr& text, int flags, int fontId)
{
    // The server returns 4 per drawn glyph, so false means that not one was drawn, as with empty
    // text or no font.
    return m_server.DrawText(x, y, colour, text, flags, fontId) > 0;
}

void GfxServerUi::DrawString(const CStr& text, float x, float y, float width, float height, int fontId, int wrap,
                             int align)
{
    UiDrawContext context;
    context.rect = context.visibleRect = context.clientRect = context.visibleClientRect = {x, y, width, height};
    // The position is zero because the server adds the client area's origin itself. Passing x and
    // y here as well would count them twice: a box at 40 would start its text at 80.
    m_server.DrawString(context, {0, 0}, text, fontId, wrap, align);
}

void GfxServerUi::DrawTexturedRect(float x, float y, float width, float height, uint32_t colour)
{
    // Covers the whole texture, 0 to 1 both ways, and turns the size into a far corner: x 10 and
    // width 30 end at 40.
    if (APP0)
        APP0->DrawUiRect(x, y, 0, 0, x + width, y + height, 1, 1, colour);
}

void GfxServerUi::DrawUiRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                             uint32_t colour)
{
    if (APP0)
        APP0->DrawUiRect(x0, y0, u0, v0, x1, y1, u1, v1, colour);
}

void GfxServerUi::DrawSpriteRect(float x0, float y0, float x1, float y1, uint32_t colour)
{
    DrawSpriteRectUV(x0, y0, 0, 0, x1, y1, 1, 1, colour);
}

// Takes corners in pixels, unlike DrawUiRect. The texture coordinates need no conversion.
void GfxServerUi::DrawSpriteRectUV(float x0, float y0, float u0, float v0, float x1, float y1, float u1, float v1,
                                   uint32_t colour)
{
    IDevice* device = m_server.GetDevice();
    if (!APP0 || !device)
        return;
    // The interface quad maps back to the same pixels.
    device->ScreenToVirtual(x0, y0);
    device->ScreenToVirtual(x1, y1);
    APP0->DrawUiRect(x0, y0, u0, v0, x1, y1, u1, v1, colour);
}

// Unlike the overload that fills an array, this one applies no pixel ratio and returns the extent
// as measured. The width matters only when wrapping; a single line goes through the server.
CVector2 GfxServerUi::GetTextExtent(const CStr& text, int fontId, int wrap, float width)
{
    CVector2 size{};
    const Font* font = FontOf(fontId);
    if (wrap == kWrapNone)
        m_server.GetTextExtent(text, size, fontId);
    else
        GetWrappedTextExtent(font, text, size, width, wrap);
    return size;
}

bool GfxServerUi::BuildTextLines(Vector<TextLine>& lines, const CVector2& pen, const CStr& text, const UiRect& area,
                                 int fontId, int wrap, int align)
{
    UiDrawContext context;
    context.rect = context.visibleRect = context.clientRect = context.visibleClientRect = area;
    // The qualifier is needed: inside the class the plain name finds this member and hides the
    // free function.
    return tkx::BuildTextLines(FontOf(fontId), lines, pen, text, context, wrap, align);
}

float GfxServerUi::GetCornerSize() { return float(m_server.GetCornerSize()); }

float GfxServerUi::GetPaneFrameSize(const CStr& paneName)
{
    const PaneSkin* pane = m_server.GetPane(paneName);
    // Reads the frame of state 0 whatever state is being drawn, and gives 0 for a pane that is not
    // found or has no such frame.
    return pane && pane->frames[0] ? float(pane->frames[0]->barUsedWidth) : 0.0f;
}

uint32_t GfxServerUi::GetColor(uint32_t colour) { return m_server.GetColor(colour); }

int GfxServerUi::GetFont(const CStr& face, float size, int byName, int style, int codePage)
{
    return m_server.GetFont(face, size, byName != 0, style, unsigned(codePage));
}

void GfxServerUi::FillRect(const UiDrawContext& context, const UiRect& rect, uint32_t colour)
{
    m_server.FillRect(context, rect, colour);
}

void GfxServerUi::DrawTexture(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture)
{
    m_server.DrawTexture(context, rect, colour, texture);
}

void GfxServerUi::DrawTextureEx(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture,
                                float u0, float v0, float u1, float v1)
{
    m_server.DrawTextureEx(context, rect, colour, texture, u0, v0, u1, v1);
}

void GfxServerUi::DrawPane(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int flags,
                           const CStr& paneName, int state)
{
    m_server.DrawPane(context, rect, colour, flags, paneName, state);
}

void GfxServerUi::DrawTabButtons(const UiDrawContext& context, const UiRect& rect, uint32_t colour, float rowHeight,
                                 const Vector<UiRect>& tabs, int selected, int flags, const CStr& paneName, int state)
{
    m_server.DrawTabButtons(context, rect, colour, rowHeight, tabs, selected, flags, paneName, state);
}

void GfxServerUi::DrawTabImages(const UiDrawContext& context, const UiRect& rect, uint32_t colour, float rowHeight,
                                const Vector<UiRect>& tabs, const Vector<int>& textures, int selected, int flags,
                                const CStr& paneName, int state)
{
    m_server.DrawTabImages(context, rect, colour, rowHeight, tabs, textures, selected, flags, paneName, state);
}

// Here the caller's context is kept, so the visible area may be smaller than the client area,
// unlike in the overload that takes a box.
void GfxServerUi::DrawString(const UiDrawContext& context, const CVector2& position, const CStr& text, int fontId,
                             int wrap, int format)
{
    m_server.DrawString(context, position, text, fontId, wrap, format);
}

void GfxServerUi::OnDrawWindow(Wnd* window) { m_server.OnDrawWindow(window); }

// The result can be null and has to be tested, as GetPaneFrameSize does.
PaneSkin* GfxServerUi::GetPane(const CStr& name) const { return m_server.GetPane(name); }

ScrollSkin* GfxServerUi::GetScroll(const CStr& name) const { return m_server.GetScroll(name); }

int GfxServerUi::GetGlyphButtonTexture(const CStr& name) const { return m_server.GetGlyphButtonTexture(name); }

float GfxServerUi::GetGlyphHeight() const { return m_server.GetGlyphHeight(); }

int GfxServerUi::GetSliderTexture(int slot) const { return m_server.GetSliderTexture(slot); }

float GfxServerUi::GetSliderHeight() const { return float(m_server.GetSliderHeight()); }

float GfxServerUi::GetSliderNotchWidthRatio() const { return m_server.GetSliderNotchWidthRatio(); }

float GfxServerUi::GetTabBtnMinWidth() const { return m_server.GetTabBtnMinWidth(); }

float GfxServerUi::GetTabBtnMaxWidth() const { return m_server.GetTabBtnMaxWidth(); }

float GfxServerUi::GetTabBtnHeight() const { return m_server.GetTabBtnHeight(); }

float GfxServerUi::GetTabBtnSpace() const { return m_server.GetTabBtnSpace(); }
int GfxServerUi::GetBtnWidth() const { return m_server.GetBtnWidth(); }
int GfxServerUi::GetBtnHeight() const { return m_server.GetBtnHeight(); }

}  // namespace tkx
