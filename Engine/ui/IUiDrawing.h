// The interface toolkit's drawing services that the application frame, the console and the
// loading screen draw through: the window tree, fonts, one-line text, formatted text boxes and
// screen rectangles. The interface server installs its implementation on the application
// (tkxApplication::SetUiDrawing) once it is up; until then the application has none, draws no
// text and no rectangles, and measures every text as empty.
//
// Coordinates: DrawText, GetTextExtent, DrawSpriteRect and DrawSpriteRectUV work in pixels; the
// textured rectangle, DrawUiRect and DrawString in the 1024 x 768 interface screen. Every call
// draws with the device states in force at the call (bound texture, blend and depth modes).
#pragma once
#include <cstdint>

class CStr;

namespace tkx {

class IUiDrawing {
public:
    virtual ~IUiDrawing() = default;

    // Every window, then the cursor.
    virtual void RenderWindows() = 0;

    // Finds or creates the font, makes it the current one and returns its id (0 when the font
    // manager has none).
    virtual int SelectFontByName(const char* face, float size, int option0, int option1, int option2) = 0;
    virtual int GetCurrentFontId() = 0;
    // Width and height of the one-line text in the font (-1: the current one).
    virtual void GetTextExtent(const CStr& text, float size[2], int fontId) = 0;
    virtual bool DrawText(float x, float y, uint32_t colour, const CStr& text, int flags, int fontId) = 0;
    // A text that may begin with "@" and a colour, laid out into the box.
    virtual void DrawString(const CStr& text, float x, float y, float width, float height, int format0,
                            int format1, int format2) = 0;

    // The bound texture at (x, y) with the size, in interface units.
    virtual void DrawTexturedRect(float x, float y, float width, float height, uint32_t colour) = 0;
    // Corners in interface units, mapped to pixels by the device scaling.
    virtual void DrawUiRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                            uint32_t colour) = 0;
    // The whole bound texture between the two corners.
    virtual void DrawSpriteRect(float x0, float y0, float x1, float y1, uint32_t colour) = 0;
    virtual void DrawSpriteRectUV(float x0, float y0, float u0, float v0, float x1, float y1, float u1, float v1,
                                  uint32_t colour) = 0;
};

}  // namespace tkx
