// What the windows use of the interface server: measuring text, the pane frames and metrics of
// the themes, colour lookup, fonts and the drawing primitives. The window station holds the
// server (WndStation::SetGfx); while it has none, windows draw nothing, measure every text as
// 0 x 0 and see no frames.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector2.h"
#include "Engine/ui/UiTypes.h"

#include <cstdint>

class CStr;

namespace tkx {
struct PaneSkin;
struct ScrollSkin;
struct TextLine;
}  // namespace tkx

class IWndGfx {
public:
    // Width and height of the text in the font, wrapped to width unless wrap is 0.
    virtual CVector2 GetTextExtent(const CStr& text, int fontId, int wrap, float width) = 0;
    // The text laid out into lines from the pen within the area (TextLayout.h); false without
    // the font.
    virtual bool BuildTextLines(tkx::Vector<tkx::TextLine>& lines, const CVector2& pen, const CStr& text,
                                const UiRect& area, int fontId, int wrap, int align) = 0;
    virtual float GetCornerSize() = 0;
    // Frame thickness of the named pane; 0 when the pane or its frame is missing.
    virtual float GetPaneFrameSize(const CStr& paneName) = 0;
    // A colour below 255 with a zero alpha byte is a schema index; anything else is ARGB.
    virtual uint32_t GetColor(uint32_t colour) = 0;
    // -1 when no font can be made.
    virtual int GetFont(const CStr& face, float size, int byName, int style, int codePage) = 0;

    virtual void FillRect(const UiDrawContext& context, const UiRect& rect, uint32_t colour) = 0;
    virtual void DrawTexture(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture) = 0;
    virtual void DrawPane(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int flags,
                          const CStr& paneName, int state) = 0;
    virtual void DrawString(const UiDrawContext& context, const CVector2& position, const CStr& text, int fontId,
                            int wrap, int format) = 0;
    // After each window is drawn.
    virtual void OnDrawWindow(Wnd* window) = 0;

    // What the widgets look up in the themes and the schema: the named pane (null when the
    // themes lack it), the scroll-bar skin, the glyph texture of the name (-1 when missing) and the side of a glyph.
    virtual tkx::PaneSkin* GetPane(const CStr& name) const = 0;
    // The scroll-bar skin of the name, else the skin "Scroll1", else null.
    virtual tkx::ScrollSkin* GetScroll(const CStr& name) const = 0;
    virtual int GetGlyphButtonTexture(const CStr& name) const = 0;
    virtual float GetGlyphHeight() const = 0;

protected:
    ~IWndGfx() = default;
};
