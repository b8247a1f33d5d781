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

// A width no line of interface text reaches: GetTextExtent measures a text with it unwrapped.
inline constexpr float kUnlimitedWidth = 100000;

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
    // The texture's part (u0, v0) .. (u1, v1) over the rectangle; coordinates past 1 repeat it
    // where the texture wraps.
    virtual void DrawTextureEx(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int texture,
                               float u0, float v0, float u1, float v1) = 0;
    virtual void DrawPane(const UiDrawContext& context, const UiRect& rect, uint32_t colour, int flags,
                          const CStr& paneName, int state) = 0;
    // Tab strips in the control's rectangle: the tab row rowHeight high above the content area,
    // the tabs drawn as panes (selected -1 for none) or as one texture each (selected must name a
    // tab).
    virtual void DrawTabButtons(const UiDrawContext& context, const UiRect& rect, uint32_t colour, float rowHeight,
                                const tkx::Vector<UiRect>& tabs, int selected, int flags, const CStr& paneName,
                                int state) = 0;
    virtual void DrawTabImages(const UiDrawContext& context, const UiRect& rect, uint32_t colour, float rowHeight,
                               const tkx::Vector<UiRect>& tabs, const tkx::Vector<int>& textures, int selected,
                               int flags, const CStr& paneName, int state) = 0;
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

    // The slider's textures (slots of GfxServer: body, thumb, left and right cap; -1 when
    // missing), its default height and its thumb's width per unit of height; the default tab
    // button sizes and the gap between tabs.
    virtual int GetSliderTexture(int slot) const = 0;
    virtual float GetSliderHeight() const = 0;
    virtual float GetSliderNotchWidthRatio() const = 0;
    virtual float GetTabBtnMinWidth() const = 0;
    virtual float GetTabBtnMaxWidth() const = 0;
    virtual float GetTabBtnHeight() const = 0;
    virtual float GetTabBtnSpace() const = 0;
    // The schema's size of a dialog's answer button.
    virtual int GetBtnWidth() const = 0;
    virtual int GetBtnHeight() const = 0;

protected:
    ~IWndGfx() = default;
};
